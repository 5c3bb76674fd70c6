"""Inspecting and repairing damaged cipher texts: inspect and repair over VantrelInspect and
VantrelRepair."""
import ctypes
import json

from . import _as_bytes, _counted_result, _library

# The statuses by the library's codes: 0 clean, 1 repairable, 2 damaged. The same words as the
# "status" of inspect()'s report.
STATUSES = ("clean", "repairable", "damaged")


def _damaged_bytes(cipher):
    if isinstance(cipher, str):
        raise TypeError("cipher must be bytes as stored, not str: decoding it has already changed or hidden "
                        "the damage to inspect (see inspect())")
    if isinstance(cipher, (bytes, bytearray, memoryview)):
        return bytes(cipher)
    raise TypeError(f"cipher must be bytes, not {type(cipher).__name__}")


def _key_bytes(key):
    return b"" if key is None else _as_bytes(key, "key", "utf-8")


def inspect(cipher, key=None):
    """What damage the stored cipher text `cipher` shows, as a dict: {"status": "clean", "repairable" or
    "damaged", "changes": whether a repair changes what the text deciphers to, "problems": [{"kind": ...,
    "offset": ..., and for some kinds "length" or "candidates"}, ...]}. The kinds are those of
    VantrelInspect in the library's header; offsets count bytes of `cipher` (for "bad-padding", of the
    deciphered bytes).

    `cipher` is bytes (or bytearray, memoryview) exactly as stored: zero bytes and bytes of any value
    are part of what is inspected. A str raises TypeError, because it no longer holds the damage: the
    decoding that made it has already replaced bytes it could not read and merged others into
    characters, and the UTF-8 rule that decrypt() applies to a str repairs some kinds of damage on its
    own and drops others unseen. To inspect what a UTF-8 page or file holds, pass its bytes, or
    text.encode("utf-8", "surrogateescape") for a str read with errors="surrogateescape".

    `key` (bytes, or str taken as UTF-8; zero bytes are key bytes) is optional. With a key, lost symbols
    are restored where exactly one choice deciphers to text, and the padding is checked. Raises
    MemoryError when the library runs out of memory.
    """
    text, key_bytes = _damaged_bytes(cipher), _key_bytes(key)
    report = _counted_result(_library(), "VantrelInspect", text, len(text), key_bytes, len(key_bytes))
    return json.loads(report)


def repair(cipher, key=None):
    """The pair (text, status): the stored cipher text `cipher` repaired when its status is "repairable"
    (every problem has a certain repair), else `cipher` itself as bytes, unchanged; and its status,
    "clean", "repairable" or "damaged", as inspect() reports it.

    `cipher` and `key` are taken as inspect() takes them, and a str cipher raises TypeError for the same
    reason. Raises MemoryError when the library runs out of memory.
    """
    text, key_bytes = _damaged_bytes(cipher), _key_bytes(key)
    lib = _library()
    length, status = ctypes.c_size_t(), ctypes.c_int()
    result = lib.VantrelRepair(text, len(text), key_bytes, len(key_bytes), ctypes.byref(length),
                               ctypes.byref(status))
    if not result:
        raise MemoryError("VantrelCodec's VantrelRepair returned NULL: the library ran out of memory")
    try:
        return ctypes.string_at(result, length.value), STATUSES[status.value]
    finally:
        lib.FreeResult(result)
