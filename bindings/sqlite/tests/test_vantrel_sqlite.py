"""The SQLite extension vantrel_sqlite, loaded as its users load it: by Python's sqlite3 module and by the
sqlite3 shell, each from the module's path without its suffix.

VANTREL_SQLITE_MODULE names the built module (vantrel_sqlite.so) and VANTREL_CODEC_LIBRARY the library,
whose VantrelEncryptBytes, called through ctypes, tells what the stored bytes of each text must be.
"""
import ctypes
import os
import sqlite3
import subprocess
import unittest

MODULE = os.path.splitext(os.environ["VANTREL_SQLITE_MODULE"])[0]
SHELL = os.environ.get("VANTREL_SQLITE_SHELL", "/usr/bin/sqlite3")
KEY = "mole52KWD"

SOME_TEXT_STORED = bytes.fromhex("705070EBAE4D76EBAD6EEBAD6E496AEBAE4F364733744C75EBAE41EBB0EBB0")
SOME_TEXT_UTF8_FORM = "pPp氘Mv氕n氕nIj氘O6G3tLu氘A氚氚"

# Texts of the UTF-8 form tests: through both forms they must agree.
TEXTS = ["", "a", "some text", "12345678", "Größe, élan", "中文的文本", "a 😀 b", "the same line again " * 200]
# Bytes that only the BLOB form carries: zero bytes and bytes that are no UTF-8.
BYTES = [b"\x00", b"A\x00BC", b"AB\x00", bytes(range(256)), b"\xd6\xd0\xce\xc4"]


def _library():
    library = ctypes.CDLL(os.environ["VANTREL_CODEC_LIBRARY"])
    library.VantrelEncryptBytes.restype = ctypes.c_void_p
    library.VantrelEncryptBytes.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)]
    library.FreeResult.argtypes = [ctypes.c_void_p]
    return library


LIBRARY = _library()


def stored_bytes(plain):
    """VantrelEncryptBytes of `plain`, called directly."""
    length = ctypes.c_size_t()
    result = LIBRARY.VantrelEncryptBytes(plain, len(plain), ctypes.byref(length))
    try:
        return ctypes.string_at(result, length.value)
    finally:
        LIBRARY.FreeResult(result)


def up_to_first_zero(plain):
    return plain.split(b"\x00", 1)[0]


def connect():
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(MODULE)
    connection.enable_load_extension(False)
    return connection


class PythonModuleTest(unittest.TestCase):
    def setUp(self):
        self.db = connect()
        self.addCleanup(self.db.close)

    def one(self, sql, *parameters):
        return self.db.execute(sql, parameters).fetchone()

    def test_known_answers(self):
        self.assertEqual(self.one("SELECT vantrel_encrypt(?)", b"some text"), (SOME_TEXT_STORED,))
        self.assertEqual(self.one("SELECT vantrel_encrypt('some text')"), (SOME_TEXT_UTF8_FORM,))
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", SOME_TEXT_STORED, KEY), (b"some text",))
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", SOME_TEXT_UTF8_FORM, KEY), ("some text",))

    def test_a_blob_gives_the_stored_bytes_and_a_text_their_utf8_form(self):
        # Python's GBK codec (code page 936) turns the three symbols into U+6C15, U+6C18 and U+6C1A.
        for text in TEXTS:
            with self.subTest(text=text[:20]):
                stored = stored_bytes(text.encode())
                self.assertEqual(self.one("SELECT vantrel_encrypt(?), typeof(vantrel_encrypt(?))",
                                          text.encode(), text.encode()), (stored, "blob"))
                self.assertEqual(self.one("SELECT vantrel_encrypt(?), typeof(vantrel_encrypt(?))", text, text),
                                 (stored.decode("gbk"), "text"))
                self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", stored, KEY), (text.encode(),))
                self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", stored.decode("gbk"), KEY), (text,))

    def test_blobs_carry_any_bytes_and_decipher_up_to_the_first_zero(self):
        for plain in BYTES:
            with self.subTest(plain=plain[:8]):
                (cipher,) = self.one("SELECT vantrel_encrypt(?)", plain)
                self.assertEqual(cipher, stored_bytes(plain))
                self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", cipher, KEY), (up_to_first_zero(plain),))

    def test_null_gives_null(self):
        self.assertEqual(self.one("SELECT vantrel_encrypt(NULL), vantrel_decrypt(NULL, ?), vantrel_decrypt(?, NULL)",
                                  KEY, SOME_TEXT_STORED), (None, None, None))

    def test_numbers_are_enciphered_as_their_text(self):
        self.assertEqual(self.one("SELECT vantrel_encrypt(42) = vantrel_encrypt('42'), typeof(vantrel_encrypt(42)),"
                                  " vantrel_encrypt(1.5) = vantrel_encrypt('1.5')"), (1, "text", 1))

    def test_a_key_is_its_bytes_whether_text_or_blob(self):
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", SOME_TEXT_STORED, KEY.encode()), (b"some text",))
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", SOME_TEXT_UTF8_FORM, b"mole52KW"), ("some text",))
        (other,) = self.one("SELECT vantrel_decrypt(?, 'mole52KV')", SOME_TEXT_STORED)
        self.assertNotEqual(other, b"some text")
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, '')", SOME_TEXT_STORED), (b"",))

    def test_text_reads_as_a_host_in_code_page_936_does(self):
        stored_as_text = "CAST(X'{}' AS TEXT)".format(SOME_TEXT_STORED.hex())
        cases = {
            "characters that stand for nothing": "pPp氘中Mv€氕n氕nIj😀氘O6G3t\ufffdLu氘A氚氚",
            "plain +, / and =": "pPp/Mv+n+nIj/O6G3tLu/A==",
        }
        for name, cipher in cases.items():
            with self.subTest(name):
                self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", cipher, KEY), ("some text",))
        # Stored bytes in a TEXT, as a host that writes code page 936 leaves them, are no UTF-8 and pass.
        self.assertEqual(self.one(f"SELECT vantrel_decrypt({stored_as_text}, ?)", KEY), ("some text",))

    def test_a_cipher_text_that_does_not_decipher_gives_an_empty_result(self):
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", SOME_TEXT_STORED[:15], KEY), (b"",))
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", "pPp氘Mv氕n氕nIj", KEY), ("",))
        self.assertEqual(self.one("SELECT vantrel_decrypt('', ?), vantrel_decrypt(X'', ?)", KEY, KEY), ("", b""))

    def test_deciphered_bytes_that_are_no_utf8_make_an_error_for_text(self):
        (gbk_stored,) = self.one("SELECT vantrel_encrypt(?)", "中文".encode("gbk"))
        with self.assertRaisesRegex(sqlite3.OperationalError, "not UTF-8.*BLOB"):
            self.one("SELECT vantrel_decrypt(?, ?)", gbk_stored.decode("gbk"), KEY)
        self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", gbk_stored, KEY), ("中文".encode("gbk"),))
        with self.assertRaisesRegex(sqlite3.OperationalError, "not UTF-8"):
            self.one("SELECT vantrel_decrypt(?, 'wrong key')", SOME_TEXT_UTF8_FORM)

    def test_text_results_are_well_formed_utf8(self):
        # Python's strict UTF-8 decoder is the oracle: no overlong form, surrogate or code point above U+10FFFF.
        cases = ["é", "中", "😀", "\U0010ffff", "\ufffd", "\x7f"]
        cases = [c.encode() for c in cases] + [
            b"\xc0\xaf", b"\xc1\xbf", b"\xe0\x9f\xbf", b"\xed\xa0\x80", b"\xf0\x8f\xbf\xbf", b"\xf4\x90\x80\x80",
            b"\xf5\x80\x80\x80", b"\x80", b"\xbf", b"\xe6\xb0", b"\xf0\x9f\x98", b"a\xe6b", b"\xff", b"\xfe",
        ]
        for plain in cases:
            with self.subTest(plain=plain):
                cipher = stored_bytes(plain).decode("gbk")
                try:
                    expected = plain.decode("utf-8")
                except UnicodeDecodeError:
                    with self.assertRaisesRegex(sqlite3.OperationalError, "not UTF-8"):
                        self.one("SELECT vantrel_decrypt(?, ?)", cipher, KEY)
                else:
                    self.assertEqual(self.one("SELECT vantrel_decrypt(?, ?)", cipher, KEY), (expected,))

    def test_deterministic_and_innocuous(self):
        # Deterministic: allowed in generated columns and indexes on expressions.
        self.db.execute("CREATE TABLE t (plain TEXT, cipher TEXT AS (vantrel_encrypt(plain)))")
        self.db.execute("CREATE INDEX t_by_plain ON t (vantrel_decrypt(cipher, 'mole52KWD'))")
        self.db.execute("INSERT INTO t (plain) VALUES ('some text'), ('a')")
        self.assertEqual(self.one("SELECT cipher FROM t WHERE vantrel_decrypt(cipher, 'mole52KWD') = 'some text'"),
                         (SOME_TEXT_UTF8_FORM,))
        # Innocuous: allowed in the schema's views when the schema is not trusted.
        self.db.execute("CREATE VIEW v AS SELECT vantrel_decrypt(cipher, 'mole52KWD') AS plain FROM t")
        self.db.execute("PRAGMA trusted_schema = OFF")
        self.assertEqual(sorted(self.db.execute("SELECT plain FROM v")), [("a",), ("some text",)])

    def test_update_of_a_table(self):
        rows = 20000
        self.db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, plain BLOB, cipher BLOB, back BLOB)")
        self.db.executemany("INSERT INTO t (id, plain) VALUES (?, ?)",
                            ((i, b"row %d %s" % (i, b"." * (i % 23))) for i in range(rows)))
        self.db.execute("UPDATE t SET cipher = vantrel_encrypt(plain)")
        self.db.execute("UPDATE t SET back = vantrel_decrypt(cipher, ?)", (KEY,))
        for i, plain, cipher, back in self.db.execute("SELECT id, plain, cipher, back FROM t ORDER BY id"):
            self.assertEqual((cipher, back), (stored_bytes(plain), plain), f"row {i}")


@unittest.skipUnless(os.path.exists(SHELL), f"no sqlite3 shell at {SHELL} (Debian's sqlite3)")
class ShellTest(unittest.TestCase):
    """The sqlite3 shell: .load and load_extension() by the module's path without its suffix."""

    def run_shell(self, script):
        return subprocess.run([SHELL, "-bail", ":memory:"], input=script, capture_output=True, text=True,
                              timeout=60)

    def test_load_and_call(self):
        result = self.run_shell(f"""
.load {MODULE}
.nullvalue NULL
SELECT hex(vantrel_encrypt(X'736f6d652074657874')), typeof(vantrel_encrypt(X'736f6d652074657874'));
SELECT vantrel_encrypt('some text'), typeof(vantrel_encrypt('some text'));
SELECT vantrel_decrypt(X'{SOME_TEXT_STORED.hex()}', 'mole52KWD') = CAST('some text' AS BLOB);
SELECT vantrel_decrypt('{SOME_TEXT_UTF8_FORM}', 'mole52KWD');
SELECT hex(vantrel_decrypt(vantrel_encrypt(X'41004243'), 'mole52KWD'));
SELECT vantrel_encrypt(NULL), vantrel_decrypt(NULL, 'k'), vantrel_decrypt('k', NULL);
""")
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.stdout.splitlines(), [
            SOME_TEXT_STORED.hex().upper() + "|blob",
            SOME_TEXT_UTF8_FORM + "|text",
            "1",
            "some text",
            "41",
            "NULL|NULL|NULL",
        ])

    def test_load_extension_function(self):
        result = self.run_shell(f"SELECT load_extension('{MODULE}');\n"
                                "SELECT vantrel_decrypt('IR氕xsIPoB氘4氚', 'mole52KWD');\n")
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.stdout.splitlines(), ["", "a"])

    def test_an_error_stops_the_script(self):
        result = self.run_shell(f".load {MODULE}\nSELECT vantrel_decrypt(vantrel_encrypt('some text'), 'wrong key');\n"
                                "SELECT 'not reached';\n")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("vantrel_decrypt: the deciphered bytes are not UTF-8", result.stderr)
        self.assertNotIn("not reached", result.stdout)


if __name__ == "__main__":
    unittest.main()
