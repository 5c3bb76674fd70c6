// The UTF-8 form of a cipher text: its stored bytes as a UTF-8 page, terminal or string type carries
// them. The three symbols are the characters U+6C15, U+6C18 and U+6C1A there. Every other character
// outside ASCII is read as a host that stores texts in code page 936 reads it: as a two-byte pair
// that stands for nothing, which the lenient reading drops. This is the one rule for every host (the
// tool, the bindings), so that a damaged text reads the same everywhere.
//
// Both directions work on pieces split anywhere: a sequence that a piece leaves unfinished waits in
// Utf8FormCarry for the next one, and the pieces' outputs, joined, equal the output of the whole.
#pragma once

#include <cstddef>

namespace vantrel {

// The stored pair that every character other than ASCII and the three symbols becomes. It matches no
// symbol, so the lenient reading drops it, as it drops any other pair.
inline constexpr unsigned char kNothingPair[2] = {0xA1, 0xA1};

// What a piece left unfinished: up to three bytes of a UTF-8 sequence, or the first byte of a pair.
struct Utf8FormCarry {
    unsigned char bytes[3] = {};
    unsigned count = 0;
};

// Room for the output of a piece of `length` bytes in either direction, the carried bytes included.
constexpr std::size_t Utf8FormRoom(std::size_t length) { return 2 * length + 8; }

// Stored bytes to UTF-8: a symbol becomes its character's three bytes, any other pair (a byte of 0x80
// or more and the byte after it, as the reading pairs them) the replacement character U+FFFD, and an
// ASCII byte stays. With `last` false, a first byte of a pair at the end waits in `carry`; with
// `last` true it pairs with nothing and becomes U+FFFD. Writes to `out`, which holds
// Utf8FormRoom(length) bytes, and returns how many it wrote.
std::size_t StoredToUtf8(Utf8FormCarry& carry, const unsigned char* in, std::size_t length, bool last, char* out);

// UTF-8 to stored bytes: U+6C15, U+6C18 and U+6C1A become their symbols, every other well-formed
// character outside ASCII becomes kNothingPair, and ASCII stays. A byte that starts no well-formed
// sequence is copied as it is, so stored bytes (raw symbols among them) pass unchanged. With `last`
// false, a sequence that the next piece may complete waits in `carry`. Writes to `out`, which holds
// Utf8FormRoom(length) bytes, and returns how many it wrote.
std::size_t Utf8ToStored(Utf8FormCarry& carry, const unsigned char* in, std::size_t length, bool last, char* out);

}  // namespace vantrel
