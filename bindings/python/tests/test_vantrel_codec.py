"""The vantrel_codec module over the real shared library (VANTREL_CODEC_LIBRARY), plus a stand-in
library where only one can show the fault (a NULL result)."""
import ctypes.util
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

import vantrel_codec

KEY = "mole52KWD"
CIPHER_OF_A = b"IR\xeb\xadxsIPoB\xeb\xae4\xeb\xb0"
PACKAGE_DIR = os.path.dirname(os.path.abspath(vantrel_codec.__file__))


class RoundTripTest(unittest.TestCase):
    def test_known_answer(self):
        self.assertEqual(vantrel_codec.encrypt(b"a"), CIPHER_OF_A)
        self.assertEqual(vantrel_codec.decrypt(CIPHER_OF_A, KEY), b"a")

    def test_argument_types(self):
        text = "caf\u00e9 \u4f60\u597d"
        cipher = vantrel_codec.encrypt(text)
        cases = [
            (vantrel_codec.encrypt(text.encode("utf-8")), cipher, "str text is its UTF-8 bytes"),
            (vantrel_codec.encrypt(bytearray(b"a")), CIPHER_OF_A, "bytearray text"),
            (vantrel_codec.decrypt(cipher, KEY), text.encode("utf-8"), "str key"),
            (vantrel_codec.decrypt(cipher, KEY.encode()), text.encode("utf-8"), "bytes key"),
            (vantrel_codec.decrypt(CIPHER_OF_A.decode("gbk"), KEY), b"a", "str cipher from code page 936"),
            (vantrel_codec.decrypt("IR\u6c15xsIPoB\u6c184\u6c1a", KEY), b"a", "symbols as Unicode characters"),
            (vantrel_codec.decrypt("IR+xsIPoB/4=", KEY), b"a", "plain Base64 characters are read alike"),
        ]
        for got, expected, why in cases:
            with self.subTest(why):
                self.assertEqual(got, expected)

    def test_empty_and_undecipherable(self):
        self.assertEqual(vantrel_codec.encrypt(""), b"")
        self.assertEqual(vantrel_codec.decrypt(b"", KEY), b"")
        self.assertEqual(vantrel_codec.decrypt(b"QUJD", KEY), b"", "three bytes are not a block")
        self.assertEqual(vantrel_codec.decrypt(CIPHER_OF_A, ""), b"", "an empty key deciphers nothing")

    def test_zero_bytes_are_refused_with_their_offset(self):
        cases = [
            (lambda: vantrel_codec.encrypt(b"ab\0c"), "the text holds a zero byte at offset 2"),
            (lambda: vantrel_codec.encrypt("\0"), "the text holds a zero byte at offset 0"),
            (lambda: vantrel_codec.decrypt(CIPHER_OF_A + b"\0", KEY), "the cipher text holds a zero byte at offset 15"),
            (lambda: vantrel_codec.decrypt(CIPHER_OF_A, "mole\0"), "the key holds a zero byte at offset 4"),
        ]
        for call, message in cases:
            with self.subTest(message):
                with self.assertRaises(ValueError) as caught:
                    call()
                self.assertIn(message, str(caught.exception))

    def test_other_types_are_refused(self):
        for call in (lambda: vantrel_codec.encrypt(None), lambda: vantrel_codec.decrypt(CIPHER_OF_A, 42)):
            with self.assertRaises(TypeError):
                call()

    def test_str_characters_other_than_the_symbols_read_as_nothing(self):
        # Characters outside code page 936 were refused once; by the UTF-8 rule every character outside
        # ASCII other than the three symbols stands for nothing, wherever it stands.
        cases = [
            ("IR\U0001F600\u6c15xsIPoB\u6c184\u6c1a", b"a", "an emoji, outside code page 936"),
            ("IR\u6c15xs\u4e2dIPoB\u6c184\u6c1a", b"a", "a CJK character that is no symbol"),
            ("\u20acIR\u6c15xsIPoB\u6c184\u6c1a\u00e9", b"a", "the euro sign and a Latin-1 letter"),
            ("IR\ud800\u6c15xsIPoB\u6c184\u6c1a", b"a", "a lone surrogate that stands for no byte"),
            ("IR\udceb\udcadxsIPoB\u6c184\u6c1a", b"a", "surrogate escapes of a stored symbol are that symbol"),
            ("IR\u6c15\udce4xsIPoB\u6c184\u6c1a", b"", "an escaped lone byte is kept, and pairs with the x"),
        ]
        for cipher, expected, why in cases:
            with self.subTest(why):
                self.assertEqual(vantrel_codec.decrypt(cipher, KEY), expected)
                self.assertEqual(vantrel_codec.decrypt_many([cipher], KEY), [expected])


class BatchTest(unittest.TestCase):
    # Each item with the reason it is there; the batch must give what the single call gives.
    TEXTS = [
        (b"a", "the known answer"),
        ("caf\u00e9 \u4f60\u597d", "str, taken as UTF-8"),
        (bytearray(b"12345678"), "bytearray; exactly one block"),
        (b"", "empty: an empty result"),
        (bytes(range(1, 256)) * 40, "every non-zero byte, many blocks"),
    ]
    CIPHERS = [
        (CIPHER_OF_A, "bytes as stored"),
        ("IR\u6c15xsIPoB\u6c184\u6c1a", "str with the symbols as characters"),
        ("IR+xsIPoB/4=", "plain Base64 characters"),
        (b"QUJD", "not whole blocks: empty"),
        (b"", "empty"),
        (memoryview(CIPHER_OF_A), "memoryview"),
    ]

    def test_encrypt_many_equals_the_single_calls(self):
        texts = [text for text, _ in self.TEXTS]
        expected = [vantrel_codec.encrypt(text) for text in texts]
        for name, items in (("list", texts), ("generator", (text for text in texts))):
            with self.subTest(name):
                self.assertEqual(vantrel_codec.encrypt_many(items), expected)

    def test_decrypt_many_equals_the_single_calls(self):
        ciphers = [cipher for cipher, _ in self.CIPHERS]
        for key in (KEY, KEY.encode(), "wrong key"):
            expected = [vantrel_codec.decrypt(cipher, key) for cipher in ciphers]
            with self.subTest(key=key):
                self.assertEqual(vantrel_codec.decrypt_many(iter(ciphers), key), expected)

    def test_round_trip_keeps_order(self):
        texts = [f"row {i}".encode() * (i % 7 + 1) for i in range(300)]
        self.assertEqual(vantrel_codec.decrypt_many(vantrel_codec.encrypt_many(texts), KEY), texts)

    def test_nothing_in_nothing_out(self):
        self.assertEqual(vantrel_codec.encrypt_many([]), [])
        self.assertEqual(vantrel_codec.decrypt_many(iter(()), KEY), [])

    def test_errors_name_the_item(self):
        cases = [
            (lambda: vantrel_codec.encrypt_many([b"a", b"b", b"c\0d"]), ValueError,
             "item 2: the text holds a zero byte at offset 1"),
            (lambda: vantrel_codec.encrypt_many([b"ab", b"", b"\0"]), ValueError,
             "item 2: the text holds a zero byte at offset 0"),
            (lambda: vantrel_codec.encrypt_many(["ok", "a\ud800"]), ValueError, "item 1: 'utf-8' codec can't encode"),
            (lambda: vantrel_codec.encrypt_many(["a", None]), TypeError, "item 1: text must be bytes or str"),
            (lambda: vantrel_codec.decrypt_many([CIPHER_OF_A + b"\0"], KEY), ValueError,
             "item 0: the cipher text holds a zero byte at offset 15"),
            (lambda: vantrel_codec.decrypt_many(["ok", "IR\U0001F600\0"], KEY), ValueError,
             "item 1: the cipher text holds a zero byte at offset 4"),
            (lambda: vantrel_codec.decrypt_many([], "mole\0"), ValueError, "the key holds a zero byte at offset 4"),
        ]
        for call, error, message in cases:
            with self.subTest(message):
                with self.assertRaises(error) as caught:
                    call()
                self.assertIn(message, str(caught.exception))

    @unittest.skipUnless(importlib.util.find_spec("pandas"), "needs pandas (python3-pandas)")
    def test_numpy_array_and_pandas_series(self):
        import numpy
        import pandas
        texts = [b"a", b"several blocks of text", b""]
        ciphers = vantrel_codec.encrypt_many(texts)
        cases = [
            (numpy.array(texts, dtype=object), "object array of bytes"),
            (numpy.array(texts), "fixed-width bytes array (numpy.bytes_ items)"),
            (pandas.Series(texts, index=[7, 3, 5]), "Series with its own index"),
        ]
        for items, why in cases:
            with self.subTest(why):
                self.assertEqual(vantrel_codec.encrypt_many(items), ciphers)
        column = pandas.Series([c.decode("gbk") for c in ciphers], index=[7, 3, 5])
        self.assertEqual(vantrel_codec.decrypt_many(column, KEY), texts)
        self.assertEqual(vantrel_codec.decrypt_many(numpy.array(column.tolist()), KEY), texts,
                         "fixed-width str array (numpy.str_ items)")

    def test_a_column_is_one_library_call(self):
        symbols = CIPHER_OF_A.decode("gbk")
        cases = [
            (lambda: vantrel_codec.encrypt_many([b"a", b"", b"bc" * 99]), ["VantrelEncryptMany"], "bytes texts"),
            (lambda: vantrel_codec.encrypt_many(["a", "caf\u00e9"]), ["VantrelEncryptMany"], "str texts"),
            (lambda: vantrel_codec.decrypt_many([CIPHER_OF_A] * 3, KEY), ["VantrelDecryptMany"], "bytes"),
            (lambda: vantrel_codec.decrypt_many(["IR+xsIPoB/4="] * 3, KEY), ["VantrelDecryptMany"],
             "ASCII str: nothing to convert"),
            (lambda: vantrel_codec.decrypt_many([symbols, "", symbols], KEY),
             ["VantrelUtf8ToStored", "VantrelDecryptMany"], "str with the symbols: one conversion for the column"),
        ]
        for call, calls, why in cases:
            with self.subTest(why):
                recorder = RecordingLibrary(vantrel_codec._library())
                with mock.patch.object(vantrel_codec, "_loaded", recorder):
                    call()
                self.assertEqual(recorder.calls, calls)

    def test_a_str_column_reads_as_its_items_one_by_one(self):
        # Converted as one text, the items' ill-formed edges would meet: E6 B0 | 95 makes U+6C15, a symbol,
        # and F0 9F | 98 80 an emoji, which stands for nothing.
        edges = [b"IR\xe6\xb0", b"\x95xsIPoB", b"\xe6", b"\xb0\x95", "\u6c15".encode() + b"\xf0\x9f", b"\x98\x80"]
        items = [edge.decode("utf-8", "surrogateescape") for edge in edges]
        items += ["IR\ud800", "\udc00\u6c15xsIPoB\u6c184\u6c1a", "\ufffd", ""]
        items += [utf8.decode("utf-8", "surrogateescape") for _, utf8, _ in utf8_form_cases()]
        lib = vantrel_codec._library()
        one_by_one = [vantrel_codec._cipher_bytes(lib, item, "cipher") for item in items]
        self.assertNotEqual(vantrel_codec._cipher_bytes(lib, items[0] + items[1], "cipher"),
                            one_by_one[0] + one_by_one[1], "the fixture's edges would make a symbol")
        self.assertEqual(vantrel_codec._columns._stored_ciphers(lib, items), one_by_one)
        ciphers = [item + CIPHER_OF_A.decode("gbk") for item in items]
        self.assertEqual(vantrel_codec.decrypt_many(ciphers, KEY), [vantrel_codec.decrypt(c, KEY) for c in ciphers])

    def test_mixed_lengths_and_kinds(self):
        # Short items beside long ones are read off the library's buffer one way, a column of short ones
        # another: both must give each item whole.
        megabyte = bytes(range(1, 256)) * 4112
        columns = [
            ([b"sixteen bytes!!!", megabyte, b"", "caf\u00e9", b"sixteen bytes!!!"], "16 B beside 1 MiB"),
            ([b"%d" % i * (i % 40) for i in range(500)], "short texts, some empty"),
            ([megabyte[:300 + i] for i in range(20)], "texts of a few hundred bytes"),
        ]
        for texts, why in columns:
            with self.subTest(why):
                ciphers = vantrel_codec.encrypt_many(texts)
                self.assertEqual(ciphers, [vantrel_codec.encrypt(text) for text in texts])
                expected = [vantrel_codec.decrypt(cipher, KEY) for cipher in ciphers]
                self.assertEqual(vantrel_codec.decrypt_many(ciphers, KEY), expected)
                mixed = [cipher.decode("gbk") if i % 2 else cipher for i, cipher in enumerate(ciphers)]
                self.assertEqual(vantrel_codec.decrypt_many(mixed, KEY), expected, "bytes and str in one column")


class ByteFunctionsTest(unittest.TestCase):
    def test_zero_bytes_are_enciphered_and_come_back_with_the_padding(self):
        cases = [
            (b"\0", "one zero byte"),
            (b"a\0b\0\0c", "zero bytes inside"),
            (b"12345678\0", "a zero byte that starts a second block"),
            (bytes(range(256)) * 3, "every byte value"),
        ]
        for text, why in cases:
            with self.subTest(why):
                cipher = vantrel_codec.encrypt_bytes(text)
                self.assertNotIn(b"\0", cipher)
                padded = text + b"\0" * (-len(text) % 8)
                self.assertEqual(vantrel_codec.decrypt_bytes(cipher, KEY), padded)
                self.assertEqual(vantrel_codec.decrypt(cipher, KEY), text.split(b"\0")[0],
                                 "decrypt() is decrypt_bytes() cut at the first zero byte")

    def test_texts_without_zero_bytes_give_what_encrypt_gives(self):
        for text in (b"a", "caf\u00e9 \u4f60\u597d", b"", bytes(range(1, 256)) * 9):
            with self.subTest(text=text[:16]):
                cipher = vantrel_codec.encrypt(text)
                self.assertEqual(vantrel_codec.encrypt_bytes(text), cipher)
                self.assertEqual(vantrel_codec.decrypt_bytes(cipher, KEY).rstrip(b"\0"),
                                 vantrel_codec.decrypt(cipher, KEY))

    def test_a_zero_byte_in_the_key_is_a_key_byte(self):
        cipher = vantrel_codec.encrypt_bytes(b"text")
        self.assertEqual(vantrel_codec.decrypt_bytes(cipher, b"mole52KW\0after the eighth byte"), b"text\0\0\0\0")
        self.assertNotEqual(vantrel_codec.decrypt_bytes(cipher, b"mo\0e52KW"),
                            vantrel_codec.decrypt_bytes(cipher, b"mo"),
                            "a key cut at its zero byte would decipher alike")

    def test_a_zero_byte_in_the_cipher_text_ends_it_as_any_character_outside_base64(self):
        text = b"twenty-four bytes long!!"
        cipher = vantrel_codec.encrypt_bytes(text)
        self.assertNotIn(b"\xeb\xb0", cipher, "no padding character, which would end the reading first")
        for end in (b"\0", b"!"):
            with self.subTest(end=end):
                self.assertEqual(vantrel_codec.decrypt_bytes(cipher + end + b"QUJD", KEY), text)

    def test_empty_and_undecipherable(self):
        self.assertEqual(vantrel_codec.encrypt_bytes(b""), b"")
        self.assertEqual(vantrel_codec.decrypt_bytes(b"", KEY), b"")
        self.assertEqual(vantrel_codec.decrypt_bytes(b"QUJD", KEY), b"", "three bytes are not a block")
        self.assertEqual(vantrel_codec.decrypt_bytes(CIPHER_OF_A, b""), b"", "an empty key deciphers nothing")


# "some text" as stored: pPp/Mv+n+nIj/O6G3tLu/A== with its symbols.
STORED = bytes.fromhex("705070EBAE4D76EBAD6EEBAD6E496AEBAE4F364733744C75EBAE41EBB0EBB0")


class InspectionTest(unittest.TestCase):
    # The library's own tests hold a fixture for every kind; these show what the binding adds: the
    # report parsed, the key passed or not, the status named, counted lengths, and str refused.
    CASES = [
        ("clean", STORED, KEY, {"status": "clean", "changes": False, "problems": []}, STORED),
        ("a line end after the text", STORED + b"\r\n", None,
         {"status": "repairable", "changes": False,
          "problems": [{"kind": "stray-bytes", "offset": 31, "length": 2}]}, STORED),
        ("a lost symbol, without a key", STORED[:7] + b"?" + STORED[9:], None,
         {"status": "damaged", "changes": False, "problems": [{"kind": "lost-symbols", "offset": 7, "length": 1}]},
         STORED[:7] + b"?" + STORED[9:]),
        ("a lost symbol, with the key as str", STORED[:7] + b"?" + STORED[9:], KEY,
         {"status": "repairable", "changes": True, "problems": [{"kind": "lost-symbols", "offset": 7, "length": 1}]},
         STORED),
        ("a lost symbol, with the key's eight bytes and a zero byte", bytearray(STORED[:7] + b"?" + STORED[9:]),
         b"mole52KW\0", {"status": "repairable", "changes": True,
                          "problems": [{"kind": "lost-symbols", "offset": 7, "length": 1}]}, STORED),
        ("a zero byte and a second text after the first: counted, not cut", memoryview(STORED + b"\0QUJD"), None,
         {"status": "damaged", "changes": False, "problems": [{"kind": "early-stop", "offset": 27, "length": 9}]},
         STORED + b"\0QUJD"),
        ("empty", b"", None, {"status": "clean", "changes": False, "problems": []}, b""),
    ]

    def test_reports_and_repairs(self):
        for why, cipher, key, report, repaired in self.CASES:
            with self.subTest(why):
                self.assertEqual(vantrel_codec.inspect(cipher, key), report)
                self.assertEqual(vantrel_codec.repair(cipher, key), (repaired, report["status"]))

    def test_str_is_refused(self):
        for call in (vantrel_codec.inspect, vantrel_codec.repair):
            for cipher in (STORED.decode("gbk"), "IR+xsIPoB/4="):
                with self.subTest(call=call.__name__, cipher=cipher):
                    with self.assertRaisesRegex(TypeError, "not str"):
                        call(cipher)
        with self.assertRaises(TypeError):
            vantrel_codec.inspect(None)
        with self.assertRaises(TypeError):
            vantrel_codec.repair(STORED, 52)

    def test_a_repair_deciphers_to_the_text(self):
        utf8_form = STORED.decode("gbk").encode("utf-8")
        self.assertEqual(vantrel_codec.inspect(utf8_form)["status"], "repairable")
        repaired, status = vantrel_codec.repair(utf8_form)
        self.assertEqual((repaired, status), (STORED, "repairable"))
        self.assertEqual(vantrel_codec.decrypt(repaired, KEY), b"some text")


def utf8_form_cases():
    """The table of UTF-8 form cases that the library's tests and every host's share: (why, UTF-8
    bytes, stored bytes)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "armour",
                        "utf8-form-cases.tsv")
    cases = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                why, utf8, stored, _ = line.split("\t")
                cases.append((why, bytes.fromhex(utf8), bytes.fromhex(stored)))
    return cases


class Utf8FormTest(unittest.TestCase):
    # A str holding the UTF-8 bytes of each case, as Python reads them: ill-formed bytes as the
    # surrogate escapes of a file opened with errors="surrogateescape".
    def test_shared_cases_as_str(self):
        cases = utf8_form_cases()
        self.assertGreater(len(cases), 5)
        lib = vantrel_codec._library()
        for why, utf8, stored in cases:
            text = utf8.decode("utf-8", "surrogateescape")
            with self.subTest(why):
                self.assertEqual(vantrel_codec._cipher_bytes(lib, text, "cipher").hex(), stored.hex())
                # Inside a cipher text, the case means to decrypt what its stored bytes mean.
                inside = "IR" + text + "\u6c15xsIPoB\u6c184\u6c1a"
                self.assertEqual(vantrel_codec.decrypt_bytes(inside, KEY),
                                 vantrel_codec.decrypt_bytes(b"IR" + stored + CIPHER_OF_A[2:], KEY))

    def test_stored_bytes_decoded_with_surrogate_escapes_read_as_stored(self):
        cipher = vantrel_codec.encrypt_bytes(bytes(range(256)))
        self.assertEqual(vantrel_codec.decrypt_bytes(cipher.decode("utf-8", "surrogateescape"), KEY),
                         vantrel_codec.decrypt_bytes(cipher, KEY))


class RecordingLibrary:
    """Passes calls on to a library and notes every function called that makes a result, every result
    pointer (a column's two among them) and every FreeResult, every stream made and every stream freed."""

    RESULT_FUNCTIONS = ("Encrypt", "Decrypt", "VantrelEncryptBytes", "VantrelDecryptBytes", "VantrelUtf8ToStored",
                        "VantrelInspect", "VantrelRepair")
    COLUMN_FUNCTIONS = ("VantrelEncryptMany", "VantrelDecryptMany")
    STREAM_CONSTRUCTORS = ("VantrelEncryptStream", "VantrelDecryptStream")
    ERROR_MEMORY = -3

    def __init__(self, inner, null_results=False):
        self.inner, self.null_results = inner, null_results
        self.calls = []
        self.results, self.freed = [], []
        self.streams, self.streams_freed = [], []

    def _wrap(self, name, made):
        def call(*args):
            self.calls.append(name)
            result = None if self.null_results else getattr(self.inner, name)(*args)
            made.append(result)
            return result
        return call

    def _wrap_column(self, name):
        def call(*args):
            self.calls.append(name)
            if self.null_results:
                return self.ERROR_MEMORY
            code = getattr(self.inner, name)(*args)
            self.results.extend(out._obj for out in args[-2:])  # the byref() of each result pointer
            return code
        return call

    def __getattr__(self, name):
        if name in self.RESULT_FUNCTIONS:
            return self._wrap(name, self.results)
        if name in self.COLUMN_FUNCTIONS:
            return self._wrap_column(name)
        if name in self.STREAM_CONSTRUCTORS:
            return self._wrap(name, self.streams)
        return getattr(self.inner, name)

    def FreeResult(self, pointer):
        self.freed.append(pointer)
        self.inner.FreeResult(pointer)

    def VantrelStreamFree(self, stream):
        self.streams_freed.append(stream)
        self.inner.VantrelStreamFree(stream)


class ResultOwnershipTest(unittest.TestCase):
    def test_every_result_goes_back_to_free_result(self):
        recorder = RecordingLibrary(vantrel_codec._library())
        with mock.patch.object(vantrel_codec, "_loaded", recorder):
            cipher = vantrel_codec.encrypt(b"some text")
            vantrel_codec.decrypt(cipher, KEY)
            vantrel_codec.encrypt(b"")
        self.assertEqual(len(recorder.results), 3)
        self.assertEqual(recorder.freed, recorder.results)

    def test_every_batch_result_goes_back_to_free_result(self):
        recorder = RecordingLibrary(vantrel_codec._library())
        with mock.patch.object(vantrel_codec, "_loaded", recorder):
            ciphers = vantrel_codec.encrypt_many([b"one", b"", b"three"])
            vantrel_codec.decrypt_many(ciphers, KEY)
        # One call for each column, each with two results: the items and their offsets.
        self.assertEqual(recorder.calls, ["VantrelEncryptMany", "VantrelDecryptMany"])
        self.assertEqual(len(recorder.results), 4)
        self.assertEqual(recorder.freed, recorder.results)

    def test_results_of_the_byte_functions_and_str_conversions_go_back_to_free_result(self):
        recorder = RecordingLibrary(vantrel_codec._library())
        with mock.patch.object(vantrel_codec, "_loaded", recorder):
            cipher = vantrel_codec.encrypt_bytes(b"a\0b")
            vantrel_codec.decrypt_bytes(cipher, KEY)
            vantrel_codec.decrypt("IR\u6c15xsIPoB\u6c184\u6c1a", KEY)
            vantrel_codec.decrypt_many(["IR\u6c15xsIPoB\u6c184\u6c1a"], KEY)
        # decrypt_many: the column's conversion, then the column's items and their offsets.
        self.assertEqual(len(recorder.results), 7)
        self.assertEqual(recorder.freed, recorder.results)

    def test_results_of_inspection_go_back_to_free_result(self):
        recorder = RecordingLibrary(vantrel_codec._library())
        with mock.patch.object(vantrel_codec, "_loaded", recorder):
            vantrel_codec.inspect(CIPHER_OF_A + b"\r\n")
            vantrel_codec.repair(CIPHER_OF_A + b"\r\n", KEY)
        self.assertEqual(recorder.calls, ["VantrelInspect", "VantrelRepair"])
        self.assertEqual(recorder.freed, recorder.results)

    def test_null_result_is_memory_error(self):
        recorder = RecordingLibrary(vantrel_codec._library(), null_results=True)
        with mock.patch.object(vantrel_codec, "_loaded", recorder):
            for call in (lambda: vantrel_codec.encrypt(b"a"), lambda: vantrel_codec.decrypt(CIPHER_OF_A, KEY),
                         lambda: vantrel_codec.encrypt_many([b"a"]),
                         lambda: vantrel_codec.decrypt_many([CIPHER_OF_A], KEY),
                         lambda: vantrel_codec.encrypt_bytes(b"a"),
                         lambda: vantrel_codec.decrypt_bytes(CIPHER_OF_A, KEY),
                         lambda: vantrel_codec.decrypt("IR\u6c15xsIPoB\u6c184\u6c1a", KEY),
                         lambda: vantrel_codec.decrypt_many(["IR\u6c15xsIPoB\u6c184\u6c1a"], KEY),
                         lambda: vantrel_codec.inspect(CIPHER_OF_A), lambda: vantrel_codec.repair(CIPHER_OF_A),
                         lambda: vantrel_codec.Encryptor(), lambda: vantrel_codec.Decryptor(KEY)):
                with self.assertRaises(MemoryError):
                    call()
        self.assertEqual(recorder.freed, [], "nothing to free")


def import_in_fresh_python(package_parent, library_variable):
    """Imports the package from `package_parent` in a new interpreter and enciphers "a"."""
    env = {k: v for k, v in os.environ.items() if k != vantrel_codec.LIBRARY_VARIABLE}
    if library_variable is not None:
        env[vantrel_codec.LIBRARY_VARIABLE] = library_variable
    env["PYTHONPATH"] = package_parent
    code = "import sys, vantrel_codec; sys.stdout.buffer.write(vantrel_codec.encrypt(b'a'))"
    return subprocess.run([sys.executable, "-c", code], capture_output=True, env=env, timeout=60)


class FindingTheLibraryTest(unittest.TestCase):
    def setUp(self):
        # The variable's library, or the one inside the package where a wheel installed it.
        self.library = vantrel_codec._library()._name
        self.parent = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.parent)
        self.package = os.path.join(self.parent, "vantrel_codec")
        # The modules alone: an installed package also holds its library or the path to it.
        shutil.copytree(PACKAGE_DIR, self.package, ignore=shutil.ignore_patterns(
            "__pycache__", "*.so", "*.so.*", "*.dll", "_installed.py"))

    def test_next_to_the_package(self):
        name = "VantrelCodec.dll" if sys.platform == "win32" else "libVantrelCodec.so"
        shutil.copy(self.library, os.path.join(self.package, name))
        result = import_in_fresh_python(self.parent, None)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, CIPHER_OF_A)

    def test_the_variable_wins_over_the_copy_next_to_the_package(self):
        with open(os.path.join(self.package, "libVantrelCodec.so"), "wb") as f:
            f.write(b"not a library")
        result = import_in_fresh_python(self.parent, self.library)
        self.assertEqual((result.returncode, result.stdout), (0, CIPHER_OF_A), result.stderr)

    def test_failure_says_what_was_tried(self):
        missing = os.path.join(self.parent, "nowhere", "libVantrelCodec.so")
        cases = [
            (missing, [f"VANTREL_CODEC_LIBRARY={missing}"], "the variable names a missing file"),
            (None, [os.path.join(self.package, "libVantrelCodec.so"), "Set VANTREL_CODEC_LIBRARY"],
             "nothing next to the package"),
        ]
        for variable, expected, why in cases:
            with self.subTest(why):
                result = import_in_fresh_python(self.parent, variable)
                self.assertNotEqual(result.returncode, 0)
                stderr = result.stderr.decode()
                self.assertIn("LibraryNotFoundError: cannot load the VantrelCodec library; tried:", stderr)
                for text in expected:
                    self.assertIn(text, stderr)

    def test_a_library_without_the_exports_is_not_taken(self):
        libc = ctypes.util.find_library("c")
        self.assertIsNotNone(libc)
        result = import_in_fresh_python(self.parent, libc)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("undefined symbol: Encrypt", result.stderr.decode())


if __name__ == "__main__":
    unittest.main()
