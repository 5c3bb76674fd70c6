"""The shared library from Python through ctypes, as a foreign host uses it.

Results are taken as c_void_p and read with string_at, then released with FreeResult: a c_char_p
result would be copied into a Python bytes object and the buffer itself leaked.
"""
import ctypes
import os
import threading
import unittest

LIBRARY = os.environ["VANTREL_CODEC_LIBRARY"]
MATCHING_KEY = b"mole52KW"


def load():
    lib = ctypes.CDLL(LIBRARY)
    for name in ("Encrypt", "Decrypt"):
        fn = getattr(lib, name)
        fn.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        fn.restype = ctypes.c_void_p
    lib.FreeResult.argtypes = [ctypes.c_void_p]
    lib.FreeResult.restype = None
    return lib


def call(lib, fn, a, b):
    ptr = fn(a, b)
    if not ptr:
        raise MemoryError("the library returned NULL")
    try:
        return ctypes.string_at(ptr)
    finally:
        lib.FreeResult(ptr)


class CtypesHostTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lib = load()

    def test_known_answer_with_symbols(self):
        cipher = call(self.lib, self.lib.Encrypt, b"a", b"")
        self.assertEqual(cipher, b"IR\xeb\xadxsIPoB\xeb\xae4\xeb\xb0")
        self.assertEqual(call(self.lib, self.lib.Decrypt, cipher, MATCHING_KEY), b"a")

    def test_round_trip_of_text_in_another_code_page(self):
        plain = "\u4f60\u597d, world".encode("gbk")
        cipher = call(self.lib, self.lib.Encrypt, plain, None)
        self.assertNotIn(b"\0", cipher)
        self.assertEqual(call(self.lib, self.lib.Decrypt, cipher, MATCHING_KEY), plain)

    def test_none_arguments_give_empty_results(self):
        self.assertEqual(call(self.lib, self.lib.Encrypt, None, None), b"")
        self.assertEqual(call(self.lib, self.lib.Decrypt, None, MATCHING_KEY), b"")
        self.lib.FreeResult(None)

    def test_threads(self):
        errors = []

        def work(n):
            for i in range(100):
                plain = f"thread {n} message {i}".encode()
                cipher = call(self.lib, self.lib.Encrypt, plain, b"")
                if call(self.lib, self.lib.Decrypt, cipher, MATCHING_KEY) != plain:
                    errors.append((n, i))

        threads = [threading.Thread(target=work, args=(n,)) for n in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(errors, [])


if __name__ == "__main__":
    unittest.main()
