"""vantrel-codec run as real processes: pipes, files, keys, exit statuses and messages.

The tool's path comes from VANTREL_CODEC_TOOL. Expected cipher texts come from the library's known
answers ("a" enciphers to Base64 IR+xsIPoB/4=) or from the tool's own raw output, converted here with
Python's codecs, so the two sides do not share code.
"""
import base64
import fcntl
import json
import os
import pty
import select
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

TOOL = os.environ["VANTREL_CODEC_TOOL"]
# The UTF-8 form's cases that the library's tests and every host's share.
UTF8_FORM_CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "armour", "utf8-form-cases.tsv")
KEY = "mole52KWD"
CIPHER_OF_A = b"IR\xeb\xadxsIPoB\xeb\xae4\xeb\xb0"


def run(*args, data=b"", env=None, key_env=None):
    environment = {k: v for k, v in os.environ.items() if k != "VANTREL_KEY"}
    if key_env is not None:
        environment["VANTREL_KEY"] = key_env
    environment.update(env or {})
    return subprocess.run([TOOL, *args], input=data, capture_output=True, env=environment, timeout=60)


def ok(*args, data=b"", **kw):
    result = run(*args, data=data, **kw)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


class RoundTripTest(unittest.TestCase):
    def test_known_answer(self):
        self.assertEqual(ok("encrypt", data=b"a"), CIPHER_OF_A + b"\n")

    def test_round_trips_through_a_pipe(self):
        texts = [
            (b"a", "one byte, all three symbols"),
            (b"12345678", "exactly one block"),
            (b"hello\nworld\n", "line ends are part of the text"),
            ("\u4f60\u597d, world".encode("gbk"), "high bytes of another code page"),
            (b"x" * 100000, "many blocks"),
            (b"tab\tcr\r\n", "a CR before the last LF stays in a whole text"),
        ]
        for text, why in texts:
            with self.subTest(why):
                encrypt = subprocess.Popen([TOOL, "encrypt"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                decrypt = subprocess.Popen([TOOL, "decrypt", "-k", KEY], stdin=encrypt.stdout,
                                           stdout=subprocess.PIPE)
                encrypt.stdout.close()
                encrypt.stdin.write(text)
                encrypt.stdin.close()
                plain, _ = decrypt.communicate(timeout=60)
                self.assertEqual((encrypt.wait(), decrypt.returncode), (0, 0))
                self.assertEqual(plain, text)

    def test_file_argument_and_dash_read_like_standard_input(self):
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(b"from a file\n")
        try:
            expected = ok("encrypt", data=b"from a file\n")
            self.assertEqual(ok("encrypt", f.name), expected)
            self.assertEqual(ok("encrypt", "-", data=b"from a file\n"), expected)
            cipher_file = f.name + ".cipher"
            with open(cipher_file, "wb") as c:
                c.write(expected)
            self.assertEqual(ok("decrypt", "-k", KEY, cipher_file), b"from a file\n")
            os.unlink(cipher_file)
        finally:
            os.unlink(f.name)

    def test_empty_input_gives_empty_output(self):
        self.assertEqual(ok("encrypt"), b"")
        self.assertEqual(ok("decrypt", "-k", KEY), b"")
        self.assertEqual(ok("decrypt", "-k", KEY, data=b"\n"), b"", "a lone line end is no cipher text")

    def test_cipher_text_with_crlf_decrypts(self):
        self.assertEqual(ok("decrypt", "-k", KEY, data=CIPHER_OF_A + b"\r\n"), b"a")


class KeyTest(unittest.TestCase):
    def test_each_key_source(self):
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(KEY.encode() + b"\r\n")
        try:
            sources = [
                (("-k", KEY), None, "-k"),
                ((f"--key={KEY}",), None, "--key="),
                (("--key-file", f.name), None, "key file, its CRLF dropped"),
                ((), KEY, "VANTREL_KEY"),
                (("-k", KEY), "wrong key", "-k before VANTREL_KEY"),
                (("--key-file", f.name), "wrong key", "--key-file before VANTREL_KEY"),
            ]
            for args, env_key, why in sources:
                with self.subTest(why):
                    self.assertEqual(ok("decrypt", *args, data=CIPHER_OF_A, key_env=env_key), b"a")
        finally:
            os.unlink(f.name)

    def test_encrypt_ignores_every_key(self):
        for args, env_key in [(("-k", "other"), None), (("--key-file", "/nonexistent"), None), ((), "other")]:
            with self.subTest(args=args, env_key=env_key):
                self.assertEqual(ok("encrypt", *args, data=b"a", key_env=env_key), CIPHER_OF_A + b"\n")

    def test_a_wrong_key_gives_other_bytes_without_an_error(self):
        plain = ok("decrypt", "-k", "another!", data=ok("encrypt", data=b"some longer text"))
        self.assertNotEqual(plain, b"some longer text")

    def test_empty_environment_key_counts_as_none(self):
        result = run("decrypt", data=CIPHER_OF_A, key_env="")
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"decrypt needs a key", result.stderr)


class LinesTest(unittest.TestCase):
    def test_two_threads_keep_input_order(self):
        lines = [f"record {i:05d} {'x' * (i % 37)}".encode() for i in range(3000)]
        lines[7] = b""
        text = b"\n".join(lines) + b"\n"
        encrypted = ok("encrypt", "--lines", "-j", "2", data=text)
        self.assertEqual(encrypted, ok("encrypt", "--lines", data=text))
        out_lines = encrypted.split(b"\n")
        self.assertEqual(len(out_lines), 3001)
        self.assertEqual(out_lines[7], b"", "an empty line stays empty")
        for i in (0, 1, 1500, 2999):
            self.assertEqual(out_lines[i] + b"\n", ok("encrypt", data=lines[i]), f"line {i + 1}")
        self.assertEqual(ok("decrypt", "--lines", "-j", "2", "-k", KEY, data=encrypted), text)

    def test_crlf_lines_lose_their_cr(self):
        out = ok("encrypt", "--lines", data=b"a\r\nb\r\n")
        self.assertEqual(out.split(b"\n")[0], CIPHER_OF_A)
        self.assertEqual(ok("decrypt", "--lines", "-k", KEY, data=out), b"a\nb\n")

    def test_last_line_without_line_end(self):
        self.assertEqual(ok("encrypt", "--lines", data=b"a\n\na"), CIPHER_OF_A + b"\n\n" + CIPHER_OF_A + b"\n")

    def test_bad_lines_are_reported_and_keep_their_places(self):
        cipher = ok("encrypt", "--lines", data=b"one\ntwo\n").split(b"\n")
        data = cipher[0] + b"\nnot a cipher text\n" + cipher[1] + b"\n"
        result = run("decrypt", "--lines", "-j", "2", "-k", KEY, data=data)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"one\n\ntwo\n")
        self.assertEqual(result.stderr, b"vantrel-codec: line 2: the cipher text deciphers to nothing\n")

    def test_a_deciphered_line_break_would_shift_later_lines(self):
        cipher = ok("encrypt", data=b"two\nlines")[:-1]
        result = run("decrypt", "--lines", "-k", KEY, data=cipher + b"\n" + CIPHER_OF_A + b"\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"\na\n")
        self.assertEqual(result.stderr, b"vantrel-codec: line 1: deciphers to a text holding a line break\n")


class FormsTest(unittest.TestCase):
    def test_utf8_writes_the_three_characters(self):
        raw = ok("encrypt", data=b"a")
        utf8 = ok("encrypt", "--utf8", data=b"a")
        self.assertEqual(utf8, raw.decode("gbk").encode("utf-8"))
        self.assertEqual(utf8.decode("utf-8"), "IR\u6c15xsIPoB\u6c184\u6c1a\n")

    def test_utf8_round_trips_whole_and_by_lines(self):
        text = b"+/= and more text: " + bytes(range(1, 256))
        self.assertEqual(ok("decrypt", "--utf8", "-k", KEY, data=ok("encrypt", "--utf8", data=text)), text)
        lines = b"first\nsecond line\n"
        cipher = ok("encrypt", "--lines", "--utf8", data=lines)
        cipher.decode("utf-8")
        self.assertEqual(ok("decrypt", "--lines", "--utf8", "-k", KEY, data=cipher), lines)

    def test_pasted_utf8_without_the_option_is_flagged(self):
        pasted = ok("encrypt", "--utf8", data=b"a")
        result = run("decrypt", "-k", KEY, data=pasted)
        self.assertIn(b"use --utf8", result.stderr)
        self.assertNotEqual(result.stdout, b"a", "the reason for the warning")
        self.assertEqual(run("decrypt", "--utf8", "-k", KEY, data=pasted).stderr, b"")
        self.assertEqual(run("decrypt", "-k", KEY, data=pasted.decode("utf-8").encode("gbk")).stderr, b"")

    def test_utf8_input_reads_as_the_shared_table_says(self):
        """A pasted cipher text with a case of the table inserted deciphers as the stored text with the
        case's stored bytes inserted: whole and by lines, between blocks and at the very end. A case goes
        in 32 times over, so that whatever it keeps makes whole blocks that decipher."""
        chars = ok("encrypt", data=b"the shared table, read by the tool, in 48 bytes.")[:-1].decode("gbk")
        self.assertEqual(len(chars), 64, "no padding, which would stop the reading")
        cases = utf8_form_cases()
        self.assertGreater(len(cases), 10)
        for why, utf8, stored in cases:
            for at in (32, len(chars)):
                pasted = chars[:at].encode("utf-8") + utf8 * 32 + chars[at:].encode("utf-8")
                kept = chars[:at].encode("gbk") + stored * 32 + chars[at:].encode("gbk")
                for lines in ((), ("--lines",)):
                    with self.subTest(why, at=at, lines=lines):
                        self.assertEqual(outcome(run("decrypt", "--utf8", *lines, "-k", KEY, data=pasted)),
                                         outcome(run("decrypt", *lines, "-k", KEY, data=kept)))

    def test_a_character_that_is_no_symbol_stands_for_nothing(self):
        cipher = ok("encrypt", data=b"some text")[:-1].decode("gbk")
        for character in ("\u4e2d", "\u20ac", "\U0001f600", "\ufffd", "\u00e9"):
            pasted = (cipher[:5] + character + cipher[5:]).encode("utf-8") + b"\n"
            with self.subTest(character=character):
                self.assertEqual(ok("decrypt", "--utf8", "-k", KEY, data=pasted), b"some text")
                self.assertEqual(ok("decrypt", "--utf8", "--lines", "-k", KEY, data=pasted), b"some text\n")

    def test_hex_round_trips_and_reads_wrapped_upper_case(self):
        raw = ok("encrypt", data=b"a")[:-1]
        self.assertEqual(ok("encrypt", "--hex", data=b"a"), raw.hex().encode() + b"\n")
        wrapped = raw.hex().upper()
        wrapped = (wrapped[:10] + "\n" + wrapped[10:]).encode()
        self.assertEqual(ok("decrypt", "--hex", "-k", KEY, data=wrapped), b"a")
        lines = b"one\ntwo\n"
        self.assertEqual(ok("decrypt", "--hex", "--lines", "-k", KEY,
                            data=ok("encrypt", "--hex", "--lines", data=lines)), lines)


class ErrorTest(unittest.TestCase):
    def test_errors(self):
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(b"mole\0KWD")
        self.addCleanup(os.unlink, f.name)
        cases = [
            ((), b"", 2, "missing command: encrypt or decrypt", "no command"),
            (("scramble",), b"", 2, "unknown command 'scramble'", "unknown command"),
            (("encrypt", "--fast"), b"", 2, "unknown option '--fast'", "unknown option"),
            (("decrypt",), b"x", 2, "decrypt needs a key: -k KEY, --key-file FILE or VANTREL_KEY", "no key"),
            (("decrypt", "-k"), b"", 2, "option '-k' needs a value", "-k without its value"),
            (("decrypt", "-k", ""), b"x", 2, "the key is empty", "an empty key would decipher nothing"),
            (("decrypt", "-k", "k", "--key-file", f.name), b"", 2, "give the key once", "two key sources"),
            (("decrypt", "--key-file", f.name), b"", 2,
             f"key file '{f.name}' holds a zero byte at offset 4", "the C interface would cut the key"),
            (("decrypt", "--key-file", "/nonexistent/key"), b"", 2, "cannot read '/nonexistent/key'",
             "unreadable key file"),
            (("encrypt", "/nonexistent/in"), b"", 2, "cannot read '/nonexistent/in'", "unreadable FILE"),
            (("encrypt", "a", "b"), b"", 2, "more than one FILE", "a second FILE"),
            (("encrypt", "--lines", "-j", "0"), b"", 2, "-j needs a number of threads from 1 to 256, not '0'",
             "no threads"),
            (("encrypt", "--lines", "-j", "2x"), b"", 2, "-j needs a number of threads from 1 to 256, not '2x'",
             "trailing junk"),
            (("encrypt", ""), b"x", 2, "FILE is empty", "an empty name is not standard input"),
            (("decrypt", "-key", KEY), CIPHER_OF_A, 2, "unknown option '-key': one dash takes one letter; "
             "did you mean '--key'?", "not -k with the key 'ey' and FILE mole52KWD"),
            (("encrypt", "--utf8", "--hex"), b"", 2, "--utf8 and --hex cannot be used together", "two forms"),
            (("encrypt",), b"abc\0def", 1,
             "the text holds a zero byte at offset 3, where the library's C interface would cut it",
             "zero byte in the text"),
            (("decrypt", "-k", KEY), CIPHER_OF_A + b"\0", 1, "the cipher text holds a zero byte at offset 15",
             "zero byte after a cipher text"),
            (("decrypt", "--hex", "-k", KEY), b"4900", 1, "the decoded cipher text holds a zero byte at offset 1",
             "zero byte spelled in hexadecimal"),
            (("decrypt", "-k", KEY), b"QUJD", 1, "the cipher text deciphers to nothing", "3 bytes: not a block"),
            (("decrypt", "--hex", "-k", KEY), b"49 5g", 1, "not hexadecimal at offset 4", "bad hexadecimal"),
            (("decrypt", "--hex", "-k", KEY), b"495", 1, "odd number of hexadecimal digits", "half a byte"),
        ]
        for args, data, status, message, why in cases:
            with self.subTest(why):
                result = run(*args, data=data)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.startswith(b"vantrel-codec: " + message.encode()), result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 1, "one line")

    def test_zero_byte_in_a_line_names_the_line(self):
        result = run("encrypt", "--lines", data=b"a\nb\0c\na\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, CIPHER_OF_A + b"\n\n" + CIPHER_OF_A + b"\n")
        self.assertEqual(result.stderr, b"vantrel-codec: line 2: the text holds a zero byte at offset 1, "
                                        b"where the library's C interface would cut it\n")


# "some text" enciphers to these stored bytes; each damaged line below is made from them as another
# system would damage them.
SOME_TEXT_STORED = bytes.fromhex("705070EBAE4D76EBAD6EEBAD6E496AEBAE4F364733744C75EBAE41EBB0EBB0")
SYMBOLS = {b"+": b"\xeb\xad", b"/": b"\xeb\xae", b"=": b"\xeb\xb0"}


def armoured(raw):
    text = base64.b64encode(raw)
    for char, symbol in SYMBOLS.items():
        text = text.replace(char, symbol)
    return text


def some_text_blocks():
    text = SOME_TEXT_STORED
    for char, symbol in SYMBOLS.items():
        text = text.replace(symbol, char)
    return base64.b64decode(text)


def damaged_export():
    """(line, kinds without a key, kinds with the key, status without, status with), in line order."""
    stored = SOME_TEXT_STORED
    as_utf8 = stored.decode("gbk").encode()
    blocks = some_text_blocks()
    return [
        (stored, [], [], "clean", "clean"),
        (as_utf8, ["utf8-symbols"], ["utf8-symbols"], "repairable", "repairable"),
        (stored.decode("cp1252").encode(), ["latin1-symbols"], ["latin1-symbols"], "repairable", "repairable"),
        (stored.replace(b"\xeb\xad", b"?", 1), ["lost-symbols"], ["lost-symbols"], "damaged", "repairable"),
        (stored.replace(b"\xeb\xae", "\ufffd".encode(), 1), ["lost-symbols"], ["lost-symbols"], "damaged",
         "repairable"),
        (stored[:6] + b"\xa1\xa1" + stored[6:] + b" ", ["stray-bytes"], ["stray-bytes"], "repairable", "repairable"),
        (stored + b"QUJD", ["early-stop"], ["early-stop"], "damaged", "damaged"),
        (stored[:15], ["partial-block"], ["partial-block"], "damaged", "damaged"),
        # The two cipher blocks swapped: "t" and seven zero bytes before "some tex".
        (armoured(blocks[8:] + blocks[:8]), [], ["bad-padding"], "clean", "damaged"),
        (stored, [], [], "clean", "clean"),
        # The "/" before "A==" lost: "+" deciphers to text as well, so even the key cannot choose.
        (stored[:24] + b"?" + stored[26:], ["lost-symbols"], ["lost-symbols"], "damaged", "damaged"),
    ]


class InspectRepairTest(unittest.TestCase):
    def export(self):
        return b"".join(line + b"\n" for line, *_ in damaged_export())

    def test_the_summary_counts_statuses_and_kinds_and_names_the_lines(self):
        without_key = run("inspect", "--lines", data=self.export())
        self.assertEqual(without_key.returncode, 1, "damaged texts remain")
        self.assertEqual(without_key.stdout.decode(), (
            "11 texts: 3 clean, 3 repairable, 5 damaged\n"
            "clean: lines 1, 9, 10\n"
            "repairable: lines 2, 3, 6\n"
            "damaged: lines 4, 5, 7, 8, 11\n"
            "utf8-symbols: 1 text, line 2\n"
            "latin1-symbols: 1 text, line 3\n"
            "lost-symbols: 3 texts, lines 4, 5, 11\n"
            "stray-bytes: 1 text, line 6\n"
            "early-stop: 1 text, line 7\n"
            "partial-block: 1 text, line 8\n"))
        with_key = run("inspect", "--lines", "-k", KEY, data=self.export())
        self.assertEqual(with_key.returncode, 1)
        self.assertIn(b"11 texts: 2 clean, 5 repairable, 4 damaged\n", with_key.stdout)
        self.assertIn(b"damaged: lines 7, 8, 9, 11\n", with_key.stdout)
        self.assertIn(b"bad-padding: 1 text, line 9\n", with_key.stdout)

    def test_json_lines_carry_the_line_and_the_librarys_fields(self):
        for key_args, kinds_at, status_at in ((), 1, 3), (("-k", KEY), 2, 4):
            with self.subTest(key=bool(key_args)):
                result = run("inspect", "--lines", "--json", *key_args, data=self.export())
                self.assertEqual(result.returncode, 1)
                objects = [json.loads(line) for line in result.stdout.decode().splitlines()]
                self.assertEqual([list(o) for o in objects], [["line", "status", "changes", "problems"]] * 11)
                self.assertEqual([o["line"] for o in objects], list(range(1, 12)))
                expected = damaged_export()
                self.assertEqual([o["status"] for o in objects], [e[status_at] for e in expected])
                self.assertEqual([sorted({p["kind"] for p in o["problems"]}) for o in objects],
                                 [e[kinds_at] for e in expected])

    def test_repair_restores_the_stored_bytes_and_names_what_it_left(self):
        expected = damaged_export()
        for key_args, status_at in ((), 3), (("-k", KEY), 4):
            with self.subTest(key=bool(key_args)):
                result = run("repair", "--lines", *key_args, data=self.export())
                self.assertEqual(result.returncode, 1)
                lines = result.stdout.split(b"\n")
                self.assertEqual(lines[-1], b"")
                self.assertEqual(len(lines) - 1, len(expected))
                reported = []
                for number, (line, (original, *_)) in enumerate(zip(lines, expected), start=1):
                    status = expected[number - 1][status_at]
                    if status == "repairable":
                        self.assertEqual(line, SOME_TEXT_STORED, f"line {number} is restored exactly")
                    else:
                        self.assertEqual(line, original, f"line {number} is left as it was")
                    if status == "damaged":
                        reported.append(number)
                self.assertEqual([l.split(b":")[1].strip() for l in result.stderr.splitlines()],
                                 [f"line {n}".encode() for n in reported])
        self.assertIn(b"line 4: left as it was: lost-symbols\n", run("repair", "--lines", data=self.export()).stderr)
        with_key = run("repair", "--lines", "-k", KEY, data=self.export()).stderr
        self.assertIn(b"line 9: left as it was: bad-padding\n", with_key)
        self.assertIn(b"line 11: left as it was: lost-symbols (more than one choice for a lost symbol)\n", with_key)

    def test_a_repaired_export_deciphers_and_inspects_clean(self):
        repaired = run("repair", "--lines", "-k", KEY, data=self.export()).stdout
        usable = b"".join(line + b"\n" for line, (_, _, _, _, status) in zip(repaired.split(b"\n"), damaged_export())
                          if status != "damaged")
        self.assertEqual(ok("decrypt", "--lines", "-k", KEY, data=usable), b"some text\n" * 7)
        self.assertEqual(ok("inspect", "--lines", data=usable), b"7 texts: 7 clean, 0 repairable, 0 damaged\n"
                                                                b"clean: lines 1, 2, 3, 4, 5, 6, 7\n")

    def test_clean_texts_come_out_unchanged_with_status_0(self):
        export = SOME_TEXT_STORED + b"\r\n" + CIPHER_OF_A + b"\n\n" + CIPHER_OF_A
        self.assertEqual(ok("repair", "--lines", data=export),
                         SOME_TEXT_STORED + b"\n" + CIPHER_OF_A + b"\n\n" + CIPHER_OF_A + b"\n")
        self.assertEqual(ok("inspect", "--lines", data=export), b"4 texts: 4 clean, 0 repairable, 0 damaged\n"
                                                                b"clean: lines 1, 2, 3, 4\n")
        self.assertEqual(ok("repair", "--utf8", data=SOME_TEXT_STORED + b"\n"),
                         "pPp\u6c18Mv\u6c15n\u6c15nIj\u6c18O6G3tLu\u6c18A\u6c1a\u6c1a\n".encode())

    def test_without_lines_the_whole_input_is_line_1(self):
        as_utf8 = SOME_TEXT_STORED.decode("gbk").encode()
        self.assertEqual(ok("repair", data=as_utf8 + b"\r\n"), SOME_TEXT_STORED + b"\r\n", "its line end kept")
        self.assertEqual(ok("repair", data=as_utf8), SOME_TEXT_STORED)
        self.assertEqual(ok("inspect", "--json", data=as_utf8 + b"\n").splitlines()[0][:44],
                         b'{"line":1,"status":"repairable","changes":tr')
        wrapped = SOME_TEXT_STORED[:20] + b"\n" + SOME_TEXT_STORED[20:] + b"\n"
        self.assertEqual(ok("repair", data=wrapped), SOME_TEXT_STORED + b"\n", "a wrapped text is joined")

    def test_threads_and_small_pieces_keep_the_order_and_the_counts(self):
        export = self.export() * 300
        expected = {args: outcome(run(*args, "--lines", "-k", KEY, data=export))
                    for args in (("inspect",), ("inspect", "--json"), ("repair",))}
        self.assertIn(b"damaged: lines 7, 8, 9, 11, 18, 19, 20, 22, 29, 30 and 1190 more\n",
                      expected[("inspect",)][1])
        self.assertTrue(expected[("repair",)][2].endswith(
            b"line 3298: left as it was: bad-padding\n"
            b"vantrel-codec: line 3300: left as it was: lost-symbols (more than one choice for a lost symbol)\n"))
        for args, whole in expected.items():
            with self.subTest(args):
                result = run(*args, "--lines", "-k", KEY, "-j", "3", data=export,
                             env={"VANTREL_CODEC_PIECE_BYTES": "100"})
                self.assertEqual(outcome(result), whole)

    def test_options_that_do_not_apply_are_refused(self):
        for args, message in ((("repair", "--json"), "--json is for inspect only"),
                              (("inspect", "--hex"), "--hex is for encrypt and decrypt only"),
                              (("repair", "--hex"), "--hex is for encrypt and decrypt only"),
                              (("inspect", "--utf8"), "--utf8 is for encrypt, decrypt and repair"),
                              (("encrypt", "--json"), "--json is for inspect only")):
            with self.subTest(args):
                result = run(*args, data=SOME_TEXT_STORED)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message.encode(), result.stderr)


def outcome(result):
    return result.returncode, result.stdout, result.stderr


def utf8_form_cases():
    """(why, UTF-8 bytes, stored bytes) of each case of the shared table."""
    cases = []
    with open(UTF8_FORM_CASES, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            why, utf8, stored, _ = line.rstrip("\n").split("\t")
            cases.append((why, bytes.fromhex(utf8), bytes.fromhex(stored)))
    return cases


def instrumented():
    """Sanitizer builds hold freed memory back on purpose, so their peak says nothing about the tool's."""
    with open(TOOL, "rb") as tool:
        image = tool.read()
    return b"__asan_init" in image or b"__tsan_init" in image


def peak_resident_mib(args, data_parts):
    """Runs the tool with the parts fed to its standard input; returns its exit status and peak RSS.

    GNU time starts it from a small process: a child forked from this large one would count this
    one's memory as its own.
    """
    with tempfile.NamedTemporaryFile("r") as report:
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report.name, TOOL, *args],
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for part in data_parts:
            process.stdin.write(part)
        process.stdin.close()
        status = process.wait(timeout=120)
        return status, int(report.read().split()[-1]) / 1024


class StreamTest(unittest.TestCase):
    def test_pieces_and_threads_change_no_byte(self):
        # No zero byte, and no "\r" that --lines would drop before a "\n".
        text = bytes(b % 255 + 1 for b in os.urandom(30000)).replace(b"\r", b"\x0e") + b"\nlast line\n"
        for form in ((), ("--utf8",), ("--hex",)):
            for lines in ((), ("--lines",)):
                with self.subTest(form=form, lines=lines):
                    args = (*form, *lines)
                    cipher = ok("encrypt", *args, data=text)
                    tiny = {"VANTREL_CODEC_PIECE_BYTES": "50"}
                    self.assertEqual(ok("encrypt", "-j", "3", *args, data=text, env=tiny), cipher)
                    self.assertEqual(ok("decrypt", "-k", KEY, *args, data=cipher), text)
                    self.assertEqual(ok("decrypt", "-k", KEY, "-j", "3", *args, data=cipher, env=tiny), text)

    def test_long_lines_spool_in_tmpdir_and_leave_nothing(self):
        long_line = bytes(range(32, 127)) * 4000  # longer than a read, so that each line streams
        text = b"short\n" + long_line + b"\r\n" + long_line + b"\0\n" + long_line
        held = run("encrypt", "--lines", data=text)
        with tempfile.TemporaryDirectory() as folder:
            streamed = {"VANTREL_CODEC_LONG_LINE_BYTES": "16", "TMPDIR": folder}
            result = run("encrypt", "--lines", "-j", "2", data=text, env=streamed)
            self.assertEqual((result.returncode, result.stdout, result.stderr), (1, held.stdout, held.stderr))
            back = ok("decrypt", "--lines", "-k", KEY, data=result.stdout, env=streamed)
            self.assertEqual(back, b"short\n" + long_line + b"\n\n" + long_line + b"\n")
            self.assertEqual(os.listdir(folder), [], "a temporary file was left behind")
            missing = {"VANTREL_CODEC_LONG_LINE_BYTES": "16", "TMPDIR": os.path.join(folder, "gone")}
            result = run("encrypt", "--lines", data=b"short\n" + long_line, env=missing)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, held.stdout.split(b"\n")[0] + b"\n", "the line before it, then a stop")
            self.assertEqual(result.stderr, b"vantrel-codec: cannot make a temporary file: No such file or directory\n")

    def test_a_full_disk_is_named(self):
        for size, why in ((10, "found when the output is flushed"), (3 << 20, "found part way")):
            with self.subTest(why), open("/dev/full", "wb") as full:
                result = subprocess.run([TOOL, "encrypt"], input=b"x" * size, stdout=full, stderr=subprocess.PIPE,
                                        timeout=60)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, b"vantrel-codec: cannot write the output: No space left on device\n")

    def test_a_closed_pipe_is_a_quiet_stop(self):
        with tempfile.NamedTemporaryFile() as big:
            big.write(b"y" * (16 << 20))
            big.flush()
            process = subprocess.Popen([TOOL, "encrypt", big.name], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            self.assertEqual(len(process.stdout.read(10)), 10)
            process.stdout.close()  # as head -c 10 does
            self.assertEqual(process.wait(timeout=60), 1)
            with process.stderr:
                self.assertEqual(process.stderr.read(), b"")

    @unittest.skipUnless(hasattr(fcntl, "F_GETPIPE_SZ"), "pipes of one size")
    def test_pipes_are_widened_to_a_mib(self):
        # With 64 KiB pipes, the tool and the program at the other end trade places every 64 KiB, and
        # at -j 2 on two busy cores each trade waits for the scheduler.
        with open("/proc/sys/fs/pipe-max-size") as limit:
            if int(limit.read()) < 1 << 20:
                self.skipTest("this system allows no 1 MiB pipe")
        read_in, write_in = os.pipe()
        read_out, write_out = os.pipe()
        try:
            process = subprocess.Popen([TOOL, "encrypt"], stdin=read_in, stdout=write_out, stderr=subprocess.DEVNULL)
            os.close(write_out)
            write_out = None
            os.write(write_in, b"x" * 100)
            os.close(write_in)
            write_in = None
            with os.fdopen(read_out, "rb") as cipher:
                read_out = None
                self.assertEqual(cipher.read(), ok("encrypt", data=b"x" * 100))
                self.assertEqual(process.wait(timeout=60), 0)
                self.assertEqual(fcntl.fcntl(read_in, fcntl.F_GETPIPE_SZ), 1 << 20, "standard input")
                self.assertEqual(fcntl.fcntl(cipher.fileno(), fcntl.F_GETPIPE_SZ), 1 << 20, "standard output")
        finally:
            for descriptor in (read_in, write_in, read_out, write_out):
                if descriptor is not None:
                    os.close(descriptor)

    def test_a_directory_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run("encrypt", folder)
            self.assertEqual(result.returncode, 2)
            self.assertTrue(result.stderr.startswith(f"vantrel-codec: cannot read '{folder}': ".encode()))

    @unittest.skipIf(instrumented(), "a sanitizer build")
    def test_memory_stays_bounded_whatever_the_input_size(self):
        part = bytes(range(1, 256)) * 4096  # about 1 MiB
        parts = [part] * 64
        with tempfile.NamedTemporaryFile() as cipher:
            subprocess.run([TOOL, "encrypt", "--lines"], input=b"".join(parts)[:(8 << 20)], stdout=cipher, check=True)
            for args in (("encrypt",), ("encrypt", "-j", "2"), ("encrypt", "--lines", "-j", "2"), ("encrypt", "--hex")):
                with self.subTest(args=args):
                    status, peak = peak_resident_mib(args, parts)
                    self.assertEqual(status, 0)
                    self.assertLess(peak, 40, "64 MiB of input was held, or most of it")
            whole = ok("encrypt", data=b"".join(parts))
            for args in (("decrypt", "-k", KEY, "-j", "2"), ("decrypt", "--lines", "-k", KEY)):
                with self.subTest(args=args):
                    cipher.seek(0)
                    data = whole if "--lines" not in args else cipher.read()
                    status, peak = peak_resident_mib(args, [data[i:i + (1 << 20)] for i in range(0, len(data), 1 << 20)])
                    self.assertEqual(status, 0)
                    self.assertLess(peak, 40, "the cipher text was held, or most of it")
            # One line as large as the whole input, as `base64 -w0` writes: streamed, not held.
            one_line = [p.replace(b"\n", b"\r") for p in parts]
            one_cipher = ok("encrypt", data=b"".join(one_line))
            for args, data in ((("encrypt", "--lines", "-j", "2"), one_line),
                               (("decrypt", "--lines", "-k", KEY, "-j", "2"),
                                [one_cipher[i:i + (1 << 20)] for i in range(0, len(one_cipher), 1 << 20)])):
                with self.subTest(args=args, one_line=True):
                    status, peak = peak_resident_mib(args, data)
                    self.assertEqual(status, 0)
                    self.assertLess(peak, 40, "the one long line was held, or most of it")


class WorkersTest(unittest.TestCase):
    def test_one_and_four_workers_give_the_same_bytes_on_a_large_input(self):
        text = bytes(b % 255 + 1 for b in os.urandom(1 << 20)) * 6
        cipher = ok("encrypt", data=text)[:-1]
        half = len(cipher) // 2
        inputs = [
            (("encrypt",), text, "a text"),
            (("encrypt", "--utf8"), text, "a text, its cipher text in UTF-8"),
            (("encrypt",), text[:5 << 20] + b"\0" + text, "a zero byte late in the text"),
            (("decrypt", "-k", KEY), cipher, "a cipher text"),
            (("decrypt", "-k", KEY), cipher[:half] + b"\xc4\xe3" * 3 + cipher[half:], "pairs that stand for nothing"),
            (("decrypt", "-k", KEY), cipher[:half] + b"\xc4" + cipher[half:], "a lone high byte"),
            (("decrypt", "-k", KEY), cipher[:half] + b"=" + cipher[half:], "a stop"),
            (("decrypt", "-k", KEY), cipher + b"QU", "not whole blocks"),
            (("decrypt", "-k", KEY), cipher[:half] + b"\0" + cipher[half:], "a zero byte"),
            (("decrypt", "--hex", "-k", KEY), cipher[:half].hex().encode() + b"x", "bad hexadecimal"),
        ]
        for args, data, why in inputs:
            with self.subTest(why):
                one = outcome(run(*args, "-j", "1", data=data))
                self.assertEqual(outcome(run(*args, "-j", "4", data=data)), one)
                if data is cipher:
                    self.assertEqual(one, (0, text, b""))


class OutputFileTest(unittest.TestCase):
    """-o FILE: the file appears, or is replaced, only when the run has written its whole output."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.out = os.path.join(self.folder, "out")

    def left(self):
        return sorted(os.listdir(self.folder))

    def test_a_successful_run_writes_the_file_and_nothing_else(self):
        self.assertEqual(outcome(run("encrypt", "-o", self.out, data=b"a")), (0, b"", b""))
        with open(self.out, "rb") as f:
            self.assertEqual(f.read(), CIPHER_OF_A + b"\n")
        self.assertEqual(outcome(run("decrypt", "-k", KEY, "--output", self.out, self.out)), (0, b"", b""),
                         "reads the file that it replaces")
        with open(self.out, "rb") as f:
            self.assertEqual(f.read(), b"a")
        self.assertEqual(self.left(), ["out"])
        self.assertEqual(outcome(run("encrypt", "-o", "-", data=b"a")), (0, CIPHER_OF_A + b"\n", b""),
                         "- is standard output")

    def test_a_failed_run_leaves_no_file_and_an_existing_one_as_it_was(self):
        text = bytes(b % 255 + 1 for b in os.urandom(1 << 20)) * 3
        cipher = ok("encrypt", data=text)[:-1]
        cases = [
            (("decrypt", "-k", KEY), cipher[:-100] + b"\0" + cipher[-100:], 1,
             b"vantrel-codec: the cipher text holds a zero byte at offset ", "a zero byte late in a cipher text"),
            (("decrypt", "-k", KEY), cipher + b"QU", 1, b"vantrel-codec: the cipher text deciphers to nothing\n",
             "not whole blocks"),
            (("encrypt",), text + b"\0", 1, b"vantrel-codec: the text holds a zero byte at offset 3145728",
             "a zero byte at the end of a text"),
            (("encrypt", self.folder), b"", 2, f"vantrel-codec: cannot read '{self.folder}': ".encode(),
             "an input that cannot be read"),
        ]
        for args, data, status, message, why in cases:
            for existing in (None, b"kept as it was\n"):
                with self.subTest(why, existing=existing):
                    if existing is not None:
                        with open(self.out, "wb") as f:
                            f.write(existing)
                        os.chmod(self.out, 0o640)
                    result = run(*args, "-o", self.out, data=data)
                    self.assertEqual((result.returncode, result.stdout), (status, b""))
                    self.assertTrue(result.stderr.startswith(message), result.stderr)
                    if existing is None:
                        self.assertEqual(self.left(), [])
                    else:
                        self.assertEqual(self.left(), ["out"])
                        with open(self.out, "rb") as f:
                            self.assertEqual(f.read(), existing)
                        self.assertEqual(stat.S_IMODE(os.stat(self.out).st_mode), 0o640)
                        os.unlink(self.out)
            if status == 1:
                self.assertTrue(run(*args, data=data).stdout, f"{why}: standard output gets the pieces before it")

    def test_bad_lines_do_not_stop_the_run_so_the_file_is_written(self):
        data = CIPHER_OF_A + b"\nnot a cipher text\n"
        result = run("decrypt", "--lines", "-k", KEY, "-o", self.out, data=data)
        self.assertEqual(outcome(result), (1, b"", b"vantrel-codec: line 2: the cipher text deciphers to nothing\n"))
        with open(self.out, "rb") as f:
            self.assertEqual(f.read(), b"a\n\n")

    def test_permissions_of_a_new_file_and_of_a_replaced_one(self):
        mask = os.umask(0o027)
        try:
            ok("encrypt", "-o", self.out, data=b"a")
            self.assertEqual(stat.S_IMODE(os.stat(self.out).st_mode), 0o640, "as the shell makes a file")
            os.chmod(self.out, 0o604)
            ok("encrypt", "-o", self.out, data=b"b")
            self.assertEqual(stat.S_IMODE(os.stat(self.out).st_mode), 0o604, "as the file replaced was")
        finally:
            os.umask(mask)

    def test_a_symbolic_link_leads_to_the_file_replaced(self):
        target = os.path.join(self.folder, "target")
        with open(target, "wb") as f:
            f.write(b"old")
        os.symlink("target", self.out)
        ok("encrypt", "-o", self.out, data=b"a")
        self.assertTrue(os.path.islink(self.out))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), CIPHER_OF_A + b"\n")
        self.assertEqual(self.left(), ["out", "target"])

    def test_names_that_cannot_be_written(self):
        cases = [
            (self.folder, f"cannot write '{self.folder}': Is a directory", "a folder"),
            (os.path.join(self.folder, "no", "out"), f"cannot write '{self.folder}/no/out': No such file or directory",
             "a folder that is not there"),
        ]
        for path, message, why in cases:
            with self.subTest(why):
                result = run("encrypt", "-o", path, data=b"a")
                expected = f"vantrel-codec: {message} (see vantrel-codec --help)\n".encode()
                self.assertEqual(outcome(result), (2, b"", expected))
                self.assertEqual(self.left(), [])

    def test_devices_and_pipes_are_written_directly(self):
        result = run("encrypt", "-o", "/dev/full", data=b"a")
        expected = b"vantrel-codec: cannot write '/dev/full': No space left on device\n"
        self.assertEqual(outcome(result), (1, b"", expected))
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))
        os.mkfifo(self.out)
        process = subprocess.Popen([TOOL, "encrypt", "-o", self.out], stdin=subprocess.PIPE)
        process.stdin.write(b"a")
        process.stdin.close()
        with open(self.out, "rb") as fifo:
            self.assertEqual(fifo.read(), CIPHER_OF_A + b"\n")
        self.assertEqual(process.wait(timeout=60), 0)
        self.assertTrue(stat.S_ISFIFO(os.stat(self.out).st_mode))

    def test_a_run_ended_by_a_signal_leaves_no_temporary_file(self):
        for sent in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sent):
                process = subprocess.Popen([TOOL, "encrypt", "-o", self.out], stdin=subprocess.PIPE)
                process.stdin.write(b"x" * 100000)
                process.stdin.flush()
                deadline = time.monotonic() + 30
                while not self.left() and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertEqual(len(self.left()), 1, "the temporary file, beside FILE")
                process.send_signal(sent)
                self.assertEqual(process.wait(timeout=60), -sent)
                process.stdin.close()
                self.assertEqual(self.left(), [])


class HelpTest(unittest.TestCase):
    def test_help_and_version_go_to_standard_output(self):
        for args in (("--help",), ("-h",), ("decrypt", "--help"), ("--version",)):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertTrue(result.stdout)
        help_text = run("--help").stdout.decode()
        self.assertIn("encrypt always uses the library's built-in key: it ignores -k", help_text)
        self.assertRegex(run("--version").stdout.decode(), r"^vantrel-codec \d+\.\d+\.\d+\n$")


class ProgressTest(unittest.TestCase):
    def run_with_terminal_stderr(self, parts, pause):
        """Feeds `parts` to encrypt with `pause` seconds between them, standard error on a terminal."""
        master, slave = pty.openpty()
        try:
            process = subprocess.Popen([TOOL, "encrypt", "--lines"], stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=slave)
            os.close(slave)
            for i, part in enumerate(parts):
                if i:
                    time.sleep(pause)
                process.stdin.write(part)
                process.stdin.flush()
            process.stdin.close()
            process.wait(timeout=60)
            shown = b""
            while select.select([master], [], [], 0.5)[0]:
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                shown += chunk
            return process.returncode, shown
        finally:
            os.close(master)

    def test_a_long_run_shows_bytes_read_on_a_terminal(self):
        part = b"line\n" * 200000
        status, shown = self.run_with_terminal_stderr([part, part], pause=1.5)
        self.assertEqual(status, 0)
        self.assertRegex(shown, rb"^\rvantrel-codec: [0-9.]+ MiB, [0-9.]+ MiB/s")
        self.assertIn(b"\rvantrel-codec: 1.9 MiB, ", shown, "the last line counts every byte")
        self.assertTrue(shown.endswith(b"\n"), "the line is ended for what follows")

    def test_a_short_run_shows_none(self):
        self.assertEqual(self.run_with_terminal_stderr([b"line\n" * 100000], pause=0)[1], b"")

    def test_never_into_a_pipe(self):
        process = subprocess.Popen([TOOL, "encrypt"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        process.stdin.write(b"x" * 1000)
        process.stdin.flush()
        time.sleep(1.5)
        _, err = process.communicate(b"y" * 1000, timeout=60)
        self.assertEqual((process.returncode, err), (0, b""))


if __name__ == "__main__":
    unittest.main()
