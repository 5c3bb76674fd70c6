"""Many texts in one library call: encrypt_many and decrypt_many over VantrelEncryptMany and
VantrelDecryptMany.

A column goes to the library as Apache Arrow lays out a binary column: one buffer and count + 1
offsets. What costs time at a million short texts is the work per item in Python, so each step is a
loop that runs in C: the buffer and the offsets are written in one pass over the items, and the results
are read off one buffer by their lengths.
"""
import array
import ctypes
import io
import itertools
import operator
from bisect import bisect_right

from . import (_ERROR_MEMORY, _Result, _as_bytes, _cipher_bytes, _counted_result, _library, _refuse_zero_byte,
               _utf8_of_cipher)

# The array type code whose items are size_t, so that the offsets pass to the library without a copy.
_OFFSET_CODE = next(code for code in "QLI" if array.array(code).itemsize == ctypes.sizeof(ctypes.c_size_t))

# What stands between the items of a str column that goes through the UTF-8 rule in one call. No item
# holds it (a U+0000 is refused), the rule keeps it as a zero byte, and no UTF-8 sequence runs across
# it, so that each item converts as it would alone.
_SEPARATOR = "\0"

# From this mean length of a result item on, each item is copied straight out of the library's buffer.
# Below it, the buffer is copied once and cut by a reader, which costs less per item and more per byte.
_LONG_ITEM_BYTES = 256


def _listed(items):
    """`items` as a sequence. NumPy arrays and pandas Series give their items as Python objects through
    tolist(), in one loop in C; iterating them would make a NumPy scalar of each."""
    if isinstance(items, (list, tuple)):
        return items
    if type(items).__module__.partition(".")[0] in ("numpy", "pandas"):
        listed = items.tolist()
        if isinstance(listed, list):
            return listed
    return list(items)


def _converted(items, convert):
    """Every item as bytes by `convert`, item by item, with the index of the item that it refuses."""
    converted = []
    append = converted.append
    for index, item in enumerate(items):
        if type(item) is bytes:
            append(item)
            continue
        try:
            append(convert(item))
        except TypeError as error:
            raise TypeError(f"item {index}: {error}") from error
        except ValueError as error:  # a str text with a lone surrogate, which has no UTF-8 form
            raise ValueError(f"item {index}: {error}") from error
    return converted


def _texts(items):
    """The bytes of each text: bytes as they are, str as UTF-8."""
    kinds = set(map(type, items))
    if kinds <= {bytes}:
        return items
    if kinds == {str}:
        try:
            return list(map(str.encode, items))
        except UnicodeEncodeError:
            pass  # found again below, with its index
    return _converted(items, lambda text: _as_bytes(text, "text", "utf-8"))


def _stored_ciphers(lib, items):
    """The stored bytes of each cipher text: bytes as they are, str by the library's UTF-8 rule. A column
    of str goes through the rule in one call, its items joined by _SEPARATOR."""
    kinds = set(map(type, items))
    if kinds <= {bytes}:
        return items
    if kinds == {str}:
        joined = _SEPARATOR.join(items)
        if joined.count(_SEPARATOR) == len(items) - 1:
            if joined.isascii():
                # ASCII stays as it is under the rule.
                return joined.encode("ascii").split(_SEPARATOR.encode())
            utf8 = _utf8_of_cipher(joined)
            return _counted_result(lib, "VantrelUtf8ToStored", utf8, len(utf8)).split(_SEPARATOR.encode())
        # An item holds U+0000: converted alone, so that the refusal names its offset in stored bytes.
    return _converted(items, lambda cipher: _cipher_bytes(lib, cipher, "cipher"))


def _column(items, what):
    """The column of the bytes objects `items`: their bytes one after another and len(items) + 1
    offsets, written in one pass. Raises ValueError, naming the item, for a zero byte."""
    buffer = io.BytesIO()
    offsets = array.array(_OFFSET_CODE, itertools.accumulate(map(buffer.write, items), initial=0))
    data = buffer.getvalue()
    at = data.find(b"\0")
    if at >= 0:
        index = bisect_right(offsets, at) - 1
        raise ValueError(f"item {index}: {what} holds a zero byte at offset {at - offsets[index]}; "
                         "the library's C interface would cut it there")
    return data, offsets


def _foreign(pointer, length):
    """A view of the `length` bytes of the library's memory at `pointer`, without a copy: valid until
    the memory goes back to FreeResult."""
    address = ctypes.cast(pointer, ctypes.c_void_p).value
    return memoryview((ctypes.c_char * length).from_address(address)).cast("B")


def _items(view, ends):
    """The items of a result column, view[ends[i]:ends[i + 1]] for each i, as bytes."""
    if len(view) >= _LONG_ITEM_BYTES * (len(ends) - 1):
        return [view[start:end].tobytes() for start, end in zip(ends, ends[1:])]
    return list(map(io.BytesIO(view.tobytes()).read, map(operator.sub, ends[1:], ends)))


def _call_column(lib, function, data, offsets, *args):
    """The items of the column that `function` makes of (data, offsets, count, *args), as a list of
    bytes. Both result buffers go back to FreeResult in every case."""
    count = len(offsets) - 1
    result_data, result_offsets = _Result(), _Result()
    code = getattr(lib, function)(data, offsets.buffer_info()[0], count, *args, ctypes.byref(result_data),
                                  ctypes.byref(result_offsets))
    if code == _ERROR_MEMORY:
        raise MemoryError(f"VantrelCodec's {function} ran out of memory")
    if code != 0:
        raise RuntimeError(f"VantrelCodec's {function} failed: {lib.VantrelErrorName(code).decode()}")
    try:
        with _foreign(result_offsets, (count + 1) * offsets.itemsize).cast(_OFFSET_CODE) as ends, \
                _foreign(result_data, ends[-1]) as view:
            return _items(view, ends)
    finally:
        lib.FreeResult(result_data)
        lib.FreeResult(result_offsets)


def encrypt_many(texts):
    """encrypt() of every item of `texts`, any iterable (a list, a generator, a pandas Series, a NumPy
    array of bytes or str), as a list in the same order.

    The whole column goes to the library in one call, whose cipher works on the blocks of all the texts
    together. Raises as encrypt() does, naming the item's index, before anything is enciphered.
    """
    lib = _library()
    data, offsets = _column(_texts(_listed(texts)), "the text")
    return _call_column(lib, "VantrelEncryptMany", data, offsets)


def decrypt_many(ciphers, key):
    """decrypt(cipher, key) of every item of `ciphers`, any iterable, under one key, as a list in the
    same order.

    The whole column goes to the library in one call (a column of str first through the library's UTF-8
    rule, also in one call). Raises as decrypt() does, naming the item's index, before anything is
    deciphered.
    """
    lib = _library()
    key_bytes = _as_bytes(key, "key", "utf-8")
    _refuse_zero_byte(key_bytes, "the key")
    data, offsets = _column(_stored_ciphers(lib, _listed(ciphers)), "the cipher text")
    return _call_column(lib, "VantrelDecryptMany", data, offsets, key_bytes, len(key_bytes))
