"""Enciphering and deciphering in pieces: Encryptor, Decryptor and the file functions over them."""
import ctypes
import threading
import weakref

from . import _ERROR_MEMORY, _ERROR_PARTIAL_BLOCK, _as_bytes, _library

# The size of the pieces that the file functions read: large enough that the calls cost nothing next to
# the cipher work, small enough that neither input nor output is ever held whole.
_FILE_PIECE = 1 << 20


class AlreadyFinalized(ValueError):
    """update() or finalize() on an Encryptor or Decryptor that was finalized or closed already."""


def _piece(data):
    """`data` as the library takes it, with its length: bytes as they are, a writable contiguous buffer
    without a copy, any other bytes-like object copied."""
    if isinstance(data, bytes):
        return data, len(data)
    if isinstance(data, str):
        raise TypeError("data must be a bytes-like object, not str: encode it first")
    view = memoryview(data)
    if view.readonly or not view.c_contiguous:
        copy = view.tobytes()
        return copy, len(copy)
    view = view.cast("B")
    return (ctypes.c_char * view.nbytes).from_buffer(view), view.nbytes


class _Stream:
    """One native stream, released by finalize(), close(), the end of a with block, or the collector.

    A lock keeps two threads out of the native stream at once, which would corrupt it, and keeps
    close() from releasing it under a call that is still running.
    """

    def __init__(self, lib, handle, constructor):
        if not handle:
            raise MemoryError(f"VantrelCodec's {constructor} returned NULL: the library ran out of memory")
        self._lib = lib
        self._handle = handle
        self._lock = threading.Lock()
        self._release = weakref.finalize(self, lib.VantrelStreamFree, handle)

    def update(self, data):
        """Converts the next piece `data` (any bytes-like object) and returns the output that it made
        final, possibly b"". Raises AlreadyFinalized after finalize() or close(), TypeError for a str,
        MemoryError when the library runs out of memory.
        """
        piece, length = _piece(data)
        with self._lock:
            handle = self._live()
            room = ctypes.c_size_t(self._lib.VantrelStreamBound(handle, length))
            out = ctypes.create_string_buffer(room.value)
            self._check(self._lib.VantrelStreamUpdate(handle, piece, length, out, ctypes.byref(room)), "Update")
            return ctypes.string_at(out, room.value)

    def finalize(self):
        """Returns the rest of the output and releases the native stream. Afterwards update() and
        finalize() raise AlreadyFinalized. Raises MemoryError when the library runs out of memory.
        """
        with self._lock:
            handle = self._live()
            room = ctypes.c_size_t(self._lib.VantrelStreamBound(handle, 0))
            out = ctypes.create_string_buffer(room.value)
            code = self._lib.VantrelStreamFinish(handle, out, ctypes.byref(room))
            self._close()
            self._check(code, "Finish")
            return ctypes.string_at(out, room.value)

    def close(self):
        """Releases the native stream without finishing it; nothing happens if it was released already.
        Afterwards update() and finalize() raise AlreadyFinalized."""
        with self._lock:
            self._close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _close(self):
        self._handle = None
        self._release()

    def _live(self):
        if self._handle is None:
            raise AlreadyFinalized(f"this {type(self).__name__} was finalized or closed already")
        return self._handle

    def _check(self, code, function):
        if code == 0:
            return
        if code == _ERROR_MEMORY:
            raise MemoryError(f"VantrelCodec's VantrelStream{function} ran out of memory")
        if code == _ERROR_PARTIAL_BLOCK:
            raise ValueError("the cipher text does not make whole blocks, so it deciphers to nothing: "
                             "discard the output of every update()")
        raise RuntimeError(f"VantrelCodec's VantrelStream{function} failed: "
                           f"{self._lib.VantrelErrorName(code).decode()}")


class Encryptor(_Stream):
    """Enciphers a text that arrives in pieces, split anywhere, under the library's built-in key.

        with vantrel_codec.Encryptor() as encryptor:
            cipher = b"".join(encryptor.update(piece) for piece in pieces) + encryptor.finalize()

    The outputs of update() and finalize(), joined, are encrypt_bytes() of the joined pieces: zero bytes
    are enciphered like any other. update() after finalize() or close(), and a second finalize(), raise
    AlreadyFinalized (a ValueError).
    """

    def __init__(self):
        lib = _library()
        super().__init__(lib, lib.VantrelEncryptStream(), "VantrelEncryptStream")


class Decryptor(_Stream):
    """Deciphers an armoured cipher text that arrives in pieces, split anywhere, under `key` (bytes, or
    str taken as UTF-8; zero bytes in it are ordinary bytes).

    The pieces are bytes-like objects holding the stored cipher text. The outputs of update() and
    finalize(), joined, are decrypt_bytes() of the joined pieces, the zero padding of the last block
    kept. finalize() raises ValueError when the cipher text does not make whole blocks: its one-shot
    result is then empty, and what update() returned must be discarded. update() after finalize() or
    close(), and a second finalize(), raise AlreadyFinalized (a ValueError).
    """

    def __init__(self, key):
        lib = _library()
        key_bytes = _as_bytes(key, "key", "utf-8")
        super().__init__(lib, lib.VantrelDecryptStream(key_bytes, len(key_bytes)), "VantrelDecryptStream")


def _write_all(dst, data):
    view = memoryview(data)
    while view:
        written = dst.write(view)
        if written is None:
            raise BlockingIOError("dst took nothing: give a blocking file")
        view = view[written:]


def _convert_file(stream, src, dst):
    total = 0
    with stream:
        while True:
            piece = src.read(_FILE_PIECE)
            if piece is None:
                raise BlockingIOError("src had nothing to read: give a blocking file")
            if not piece:
                break
            out = stream.update(piece)
            _write_all(dst, out)
            total += len(out)
        out = stream.finalize()
        _write_all(dst, out)
        return total + len(out)


def encrypt_file(src, dst):
    """Enciphers everything that the binary file object `src` holds from where it stands and writes the
    cipher text to the binary file object `dst`, a megabyte at a time: the result is encrypt_bytes() of
    the whole input, zero bytes included. Returns the number of bytes written.
    """
    return _convert_file(Encryptor(), src, dst)


def decrypt_file(src, dst, key):
    """Deciphers the stored cipher text that the binary file object `src` holds from where it stands
    under `key` (as Decryptor takes it), and writes the text to the binary file object `dst`, a megabyte
    at a time: the result is decrypt_bytes() of the whole input, the zero padding kept. Returns the
    number of bytes written.

    Raises ValueError when the cipher text does not make whole blocks: what was written to `dst` is then
    no text, and must be discarded.
    """
    return _convert_file(Decryptor(key), src, dst)
