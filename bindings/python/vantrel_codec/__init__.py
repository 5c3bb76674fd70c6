"""VantrelCodec from Python: texts to armoured cipher text and back, through the shared library.

    import vantrel_codec
    cipher = vantrel_codec.encrypt("some text")          # bytes, armoured
    plain = vantrel_codec.decrypt(cipher, "mole52KWD")    # b"some text"

    ciphers = vantrel_codec.encrypt_many(["one", "two"])  # a list, item for item
    plains = vantrel_codec.decrypt_many(ciphers, "mole52KWD")

The library is found through the environment variable VANTREL_CODEC_LIBRARY (the path of the file);
else, for a package installed by `cmake --install`, where that install put it; else next to this
package. It is loaded on first use, once per process.

This is a compatibility codec, not modern encryption: see the project's README.
"""
import ctypes
import os
import sys
import threading

__all__ = ["encrypt", "decrypt", "encrypt_many", "decrypt_many", "LibraryNotFoundError", "LIBRARY_VARIABLE"]

LIBRARY_VARIABLE = "VANTREL_CODEC_LIBRARY"

if sys.platform == "win32":
    _LIBRARY_NAMES = ("VantrelCodec.dll",)
else:
    _LIBRARY_NAMES = ("libVantrelCodec.so", "libVantrelCodec.so.1")

# The armour is text in code page 936: its three symbols are the characters U+6C15, U+6C18 and
# U+6C1A, and everything else is ASCII. Python's gbk codec is that code page.
_ARMOUR_ENCODING = "gbk"


class LibraryNotFoundError(OSError):
    """The shared library could not be loaded from any of the places tried."""


_lock = threading.Lock()
_loaded = None


def _candidates():
    configured = os.environ.get(LIBRARY_VARIABLE)
    if configured:
        # Someone who names a library wants that one, not another found by chance.
        return [(configured, f"{LIBRARY_VARIABLE}={configured}")]
    here = os.path.dirname(os.path.abspath(__file__))
    paths = [os.path.join(here, name) for name in _LIBRARY_NAMES]
    try:
        # Written by `cmake --install`: the library's path relative to this folder, so that the
        # install prefix may be chosen at install time or the tree moved.
        from . import _installed
    except ImportError:
        pass
    else:
        paths.insert(0, os.path.normpath(os.path.join(here, _installed.LIBRARY)))
    return [(path, path) for path in paths]


class _Result(ctypes.c_char_p):
    """A result buffer of the library. A plain c_char_p result is copied into bytes and its pointer
    lost, so the buffer could never go back to FreeResult; a subclass is returned as itself, whose
    .value reads the bytes without a further foreign call (as string_at would make)."""


def _open(path):
    lib = ctypes.CDLL(path)
    for function in (lib.Encrypt, lib.Decrypt):
        function.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        function.restype = _Result
    lib.FreeResult.argtypes = [_Result]
    lib.FreeResult.restype = None
    return lib


def _library():
    global _loaded
    if _loaded is not None:
        return _loaded
    with _lock:
        if _loaded is None:
            tried = []
            for path, shown in _candidates():
                try:
                    _loaded = _open(path)
                    break
                except (OSError, AttributeError) as error:
                    tried.append(f"  {shown}: {error}")
            else:
                raise LibraryNotFoundError(
                    "cannot load the VantrelCodec library; tried:\n" + "\n".join(tried) +
                    f"\nSet {LIBRARY_VARIABLE} to the path of {_LIBRARY_NAMES[0]}, or put it next to {__file__}.")
        return _loaded


def _as_bytes(value, what, encoding):
    if isinstance(value, str):
        return value.encode(encoding)
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    raise TypeError(f"{what} must be bytes or str, not {type(value).__name__}")


def _refuse_zero_byte(data, what):
    # The C interface reads up to the first zero byte: the rest would be dropped without a word.
    offset = data.find(b"\0")
    if offset >= 0:
        raise ValueError(f"{what} holds a zero byte at offset {offset}; the library's C interface would cut it there")


def _call(function, *args):
    lib = _library()
    result = getattr(lib, function)(*args)
    if not result:
        raise MemoryError(f"VantrelCodec's {function} returned NULL: the library ran out of memory")
    try:
        return result.value
    finally:
        lib.FreeResult(result)


def encrypt(text):
    """Enciphers `text` (bytes, or str taken as UTF-8) under the library's built-in key.

    Returns the armoured cipher text as bytes: ASCII, with the symbols as the two-byte code page 936
    characters (decode it with "gbk" for a str). b"" for an empty text. Raises ValueError when the text
    holds a zero byte, MemoryError when the library runs out of memory.
    """
    plain = _as_bytes(text, "text", "utf-8")
    _refuse_zero_byte(plain, "the text")
    return _call("Encrypt", plain, None)


def decrypt(cipher, key):
    """Deciphers `cipher` under `key` and returns the text as bytes, cut at its first zero byte.

    `cipher` is bytes as encrypt() returns them, or a str in which the symbols appear as the characters
    U+6C15, U+6C18 and U+6C1A. `key` is bytes, or str taken as UTF-8; only a key that matches the
    built-in one ("mole52KW" in the low seven bits of its first eight bytes) gives the text back, and a
    wrong key is not detected. Returns b"" when the cipher text does not decipher (empty, not whole
    blocks) or the key is empty. Raises ValueError on a zero byte in either argument, MemoryError when
    the library runs out of memory.
    """
    armoured = _as_bytes(cipher, "cipher", _ARMOUR_ENCODING)
    key_bytes = _as_bytes(key, "key", "utf-8")
    _refuse_zero_byte(armoured, "the cipher text")
    _refuse_zero_byte(key_bytes, "the key")
    return _call("Decrypt", armoured, key_bytes)


def _batch(function, items, argument, what, encoding, key=None):
    # One library look-up and one key for the whole batch; per item only what a single call cannot
    # share: the conversion, the zero-byte check, the call and the release of its result.
    lib = _library()
    call, free = getattr(lib, function), lib.FreeResult
    results = []
    append = results.append
    for index, item in enumerate(items):
        if type(item) is not bytes:
            try:
                item = _as_bytes(item, argument, encoding)
            except TypeError as error:
                raise TypeError(f"item {index}: {error}") from error
            except ValueError as error:  # a str cipher text outside code page 936
                raise ValueError(f"item {index}: {error}") from error
        if b"\0" in item:
            offset = item.find(b"\0")
            raise ValueError(f"item {index}: {what} holds a zero byte at offset {offset}; "
                             "the library's C interface would cut it there")
        result = call(item, key)
        if not result:
            raise MemoryError(f"item {index}: VantrelCodec's {function} returned NULL: the library ran out of memory")
        try:
            append(result.value)
        finally:
            free(result)
    return results


def encrypt_many(texts):
    """encrypt() of every item of `texts`, any iterable (a list, a generator, a pandas Series, a NumPy
    array of bytes or str), as a list in the same order.

    Raises as encrypt() does, naming the item's index; items before it are then lost.
    """
    return _batch("Encrypt", texts, "text", "the text", "utf-8")


def decrypt_many(ciphers, key):
    """decrypt(cipher, key) of every item of `ciphers`, any iterable, under one key, as a list in the
    same order.

    Raises as decrypt() does, naming the item's index; items before it are then lost.
    """
    key_bytes = _as_bytes(key, "key", "utf-8")
    _refuse_zero_byte(key_bytes, "the key")
    return _batch("Decrypt", ciphers, "cipher", "the cipher text", _ARMOUR_ENCODING, key_bytes)
