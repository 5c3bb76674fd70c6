"""VantrelCodec from Python: texts to armoured cipher text and back, through the shared library.

    import vantrel_codec
    cipher = vantrel_codec.encrypt("some text")          # bytes, armoured
    plain = vantrel_codec.decrypt(cipher, "mole52KWD")    # b"some text"

    ciphers = vantrel_codec.encrypt_many(["one", "two"])  # a list, item for item, in one library call
    plains = vantrel_codec.decrypt_many(ciphers, "mole52KWD")

    vantrel_codec.inspect(b"IR+xsIPoB/4=\\r\\n")        # {"status": "repairable", "problems": [...], ...}
    repaired, status = vantrel_codec.repair(b"IR+xsIPoB/4=\\r\\n")  # (b"IR+xsIPoB/4=", "repairable")

    padded = vantrel_codec.decrypt_bytes(vantrel_codec.encrypt_bytes(b"a\0b"), "mole52KWD")  # b"a\0b\0\0\0\0\0"

    with vantrel_codec.Encryptor() as encryptor:        # in pieces, as they arrive
        cipher = encryptor.update(b"some ") + encryptor.update(b"text") + encryptor.finalize()
    with open("text", "rb") as src, open("text.vc", "wb") as dst:
        vantrel_codec.encrypt_file(src, dst)              # a megabyte at a time

Zero bytes: encrypt() and decrypt() refuse them, because they go through the library's zero-terminated
interface, and so do the *_many functions, which give what those give item for item. encrypt_bytes(),
decrypt_bytes(), Encryptor, Decryptor and the file functions take them as ordinary bytes in texts and
keys; in a cipher text a zero byte ends the text, as any other character outside Base64 does.

A cipher text given as str is in its UTF-8 form, as UTF-8 pages, terminals and string types carry it: the
library turns it into the stored bytes by one rule that every host shares. The symbols are the characters
U+6C15, U+6C18 and U+6C1A; ASCII stays; every other character stands for nothing and is skipped. A str
that Python decoded with errors="surrogateescape" (file names, sys.argv, a file opened so) gives back the
bytes it was decoded from; any other lone surrogate stands for nothing. Cipher texts given as bytes are
taken as stored, unconverted. inspect() and repair() take bytes only: see inspect().

The library is found through the environment variable VANTREL_CODEC_LIBRARY (the path of the file);
else, for a package installed by `cmake --install`, where that install put it; else next to this
package. It is loaded on first use, once per process.

This is a compatibility codec, not modern encryption: see the project's README.
"""
import ctypes
import os
import re
import sys
import threading

__all__ = ["encrypt", "decrypt", "encrypt_bytes", "decrypt_bytes", "encrypt_many", "decrypt_many", "inspect",
           "repair", "STATUSES", "Encryptor", "Decryptor", "encrypt_file", "decrypt_file", "AlreadyFinalized",
           "LibraryNotFoundError", "LIBRARY_VARIABLE"]

LIBRARY_VARIABLE = "VANTREL_CODEC_LIBRARY"

# Error codes of the library's int functions that the binding tells apart.
_ERROR_MEMORY = -3
_ERROR_PARTIAL_BLOCK = -5

if sys.platform == "win32":
    _LIBRARY_NAMES = ("VantrelCodec.dll",)
else:
    _LIBRARY_NAMES = ("libVantrelCodec.so", "libVantrelCodec.so.1")

# Lone surrogates that surrogateescape cannot turn back into a byte: they have no UTF-8 form, so they
# are read as U+FFFD, a character that stands for nothing, as a UTF-16 host's conversion does.
_UNESCAPED_SURROGATE = re.compile("[\ud800-\udc7f\udd00-\udfff]")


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
    size, size_p = ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)
    for function in (lib.Encrypt, lib.Decrypt):
        function.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        function.restype = _Result
    lib.FreeResult.argtypes = [_Result]
    lib.FreeResult.restype = None
    for function in (lib.VantrelEncryptBytes, lib.VantrelUtf8ToStored):
        function.argtypes = [ctypes.c_char_p, size, size_p]
        function.restype = _Result
    lib.VantrelDecryptBytes.argtypes = [ctypes.c_char_p, size, ctypes.c_char_p, size, size_p]
    lib.VantrelDecryptBytes.restype = _Result
    # Streams are handled as plain addresses: an int, or None for NULL.
    lib.VantrelEncryptStream.argtypes = []
    lib.VantrelDecryptStream.argtypes = [ctypes.c_char_p, size]
    for function in (lib.VantrelEncryptStream, lib.VantrelDecryptStream):
        function.restype = ctypes.c_void_p
    lib.VantrelStreamBound.argtypes = [ctypes.c_void_p, size]
    lib.VantrelStreamBound.restype = size
    lib.VantrelStreamUpdate.argtypes = [ctypes.c_void_p, ctypes.c_void_p, size, ctypes.c_void_p, size_p]
    lib.VantrelStreamFinish.argtypes = [ctypes.c_void_p, ctypes.c_void_p, size_p]
    for function in (lib.VantrelStreamUpdate, lib.VantrelStreamFinish):
        function.restype = ctypes.c_int
    lib.VantrelStreamFree.argtypes = [ctypes.c_void_p]
    lib.VantrelStreamFree.restype = None
    lib.VantrelErrorName.argtypes = [ctypes.c_int]
    lib.VantrelErrorName.restype = ctypes.c_char_p
    # Columns: the offsets go as the address of an array of size_t; both results come back as _Result.
    result_p = ctypes.POINTER(_Result)
    lib.VantrelEncryptMany.argtypes = [ctypes.c_char_p, ctypes.c_void_p, size, result_p, result_p]
    lib.VantrelDecryptMany.argtypes = [ctypes.c_char_p, ctypes.c_void_p, size, ctypes.c_char_p, size, result_p,
                                       result_p]
    for function in (lib.VantrelEncryptMany, lib.VantrelDecryptMany):
        function.restype = ctypes.c_int
    lib.VantrelInspect.argtypes = [ctypes.c_char_p, size, ctypes.c_char_p, size, size_p]
    lib.VantrelRepair.argtypes = [ctypes.c_char_p, size, ctypes.c_char_p, size, size_p, ctypes.POINTER(ctypes.c_int)]
    for function in (lib.VantrelInspect, lib.VantrelRepair):
        function.restype = _Result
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


def _utf8_of_cipher(text):
    """The UTF-8 bytes of a str cipher text, with its lone surrogates read as described in the module's
    documentation: never an error, since every character of a damaged text must read as something."""
    try:
        return text.encode("utf-8", "surrogateescape")
    except UnicodeEncodeError:
        return _UNESCAPED_SURROGATE.sub("\ufffd", text).encode("utf-8", "surrogateescape")


def _cipher_bytes(lib, cipher, what):
    """The stored bytes of a cipher text: a str converted by the library's UTF-8 rule, bytes-likes as
    they are. Raises TypeError for other types."""
    if not isinstance(cipher, str):
        return _as_bytes(cipher, what, None)
    if cipher.isascii():
        # ASCII stays as it is under the rule: this spares a plain Base64 column a call per item.
        return cipher.encode("ascii")
    utf8 = _utf8_of_cipher(cipher)
    return _counted_result(lib, "VantrelUtf8ToStored", utf8, len(utf8))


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


def _counted_result(lib, function, *args):
    """The bytes of a result whose length `function` reports through its last argument, zero bytes
    included, given back to FreeResult in every case."""
    length = ctypes.c_size_t()
    result = getattr(lib, function)(*args, ctypes.byref(length))
    if not result:
        raise MemoryError(f"VantrelCodec's {function} returned NULL: the library ran out of memory")
    try:
        return ctypes.string_at(result, length.value)
    finally:
        lib.FreeResult(result)


def encrypt(text):
    """Enciphers `text` (bytes, or str taken as UTF-8) under the library's built-in key.

    Returns the armoured cipher text as bytes: ASCII, with the symbols as the two-byte code page 936
    characters (decode it with "gbk" for a str). b"" for an empty text. Raises ValueError when the text
    holds a zero byte (encrypt_bytes() takes it), MemoryError when the library runs out of memory.
    """
    plain = _as_bytes(text, "text", "utf-8")
    _refuse_zero_byte(plain, "the text")
    return _call("Encrypt", plain, None)


def decrypt(cipher, key):
    """Deciphers `cipher` under `key` and returns the text as bytes, cut at its first zero byte.

    `cipher` is bytes as encrypt() returns them, or a str in its UTF-8 form (see the module's
    documentation): the symbols as the characters U+6C15, U+6C18 and U+6C1A, every other character
    outside ASCII read as nothing. `key` is bytes, or str taken as UTF-8; only a key that matches the
    built-in one ("mole52KW" in the low seven bits of its first eight bytes) gives the text back, and a
    wrong key is not detected. Returns b"" when the cipher text does not decipher (empty, not whole
    blocks) or the key is empty. Raises ValueError on a zero byte in either argument (decrypt_bytes()
    takes them), MemoryError when the library runs out of memory.
    """
    lib = _library()
    armoured = _cipher_bytes(lib, cipher, "cipher")
    key_bytes = _as_bytes(key, "key", "utf-8")
    _refuse_zero_byte(armoured, "the cipher text")
    _refuse_zero_byte(key_bytes, "the key")
    return _call("Decrypt", armoured, key_bytes)


def encrypt_bytes(text):
    """encrypt() for texts of any bytes: zero bytes in `text` (bytes, or str taken as UTF-8) are
    enciphered like any other. Equal to encrypt() for a text without them.

    Raises MemoryError when the library runs out of memory.
    """
    plain = _as_bytes(text, "text", "utf-8")
    return _counted_result(_library(), "VantrelEncryptBytes", plain, len(plain))


def decrypt_bytes(cipher, key):
    """Every deciphered byte of `cipher` under `key`, the zero padding of the last block kept: decrypt()
    is this cut at its first zero byte. Zero bytes are ordinary bytes in the key; a zero byte in the
    cipher text ends it, as any other character outside Base64 does.

    `cipher` and `key` are taken as decrypt() takes them. Returns b"" when the cipher text does not
    decipher (empty, not whole blocks) or the key is empty. Raises MemoryError when the library runs
    out of memory.
    """
    lib = _library()
    armoured = _cipher_bytes(lib, cipher, "cipher")
    key_bytes = _as_bytes(key, "key", "utf-8")
    return _counted_result(lib, "VantrelDecryptBytes", armoured, len(armoured), key_bytes, len(key_bytes))


# Last, because these modules load the library through _library() above.
from ._columns import decrypt_many, encrypt_many  # noqa: E402
from ._inspection import STATUSES, inspect, repair  # noqa: E402
from ._streams import AlreadyFinalized, Decryptor, Encryptor, decrypt_file, encrypt_file  # noqa: E402
