// The armour's reader as pieces that a vector codec can interleave with its own chunks: the lenient
// rules byte by byte (eight bytes a step where the text allows), characters handed over as 6-bit
// values, and the end of the reading. ReadArmoured in ArmourCodec.h is these pieces run over the whole
// text; the rules are Base64Decode's (ReferenceArmour.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// A reading in progress. The bytes written so far never exceed three for every four characters
// taken, and each character took at least one byte of text, which is what keeps every store of these
// pieces within ReadArmouredBound of the text.
struct ReadState {
    std::uint8_t* out;    // where the next byte goes
    std::uint64_t group;  // the 6-bit values of the characters taken since the last whole group
    unsigned have;        // how many: 0 to 3
    bool stopped;         // reading has ended for good ("=" or another byte outside the alphabet)
};

// Reads the `length` bytes at `bytes` under the lenient rules from `p`, which must start an element
// (a byte below 0x80, or the first byte of a pair), until the next element would start at or after
// `until` (at most `length`), or reading stops. Returns the position after the last element read:
// `until`, or one past it when a pair starts at `until` - 1; where reading stopped, whatever.
std::size_t ReadLenient(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                        ReadState& state);

// Takes `count` characters of the 6-bit values at `values`, as if read from the text.
void PushCharacters(ReadState& state, const std::uint8_t* values, std::size_t count);

// Moves the 0 to 3 characters pending in `state` out of it: writes their 6-bit values to `values`, in
// the order read, and returns how many. PushCharacters gives them back.
unsigned TakePending(ReadState& state, std::uint8_t* values);

// Writes the bytes of a last group of 2 or 3 characters (1 or 2 bytes), and returns the end of the
// output. The unused low bits of the last character are not checked.
std::uint8_t* FinishRead(ReadState& state);

// The whole reading of a short text of `length` bytes into `out`, which must hold
// ReadArmouredBound(length) bytes (ArmourCodec.h); returns how many it wrote. For texts of a few dozen
// bytes, where ReadLenient's eight-byte steps cost more than they save: four characters a step while
// they are plain and start a group, else byte by byte. The same bytes as ReadLenient and FinishRead.
std::size_t ReadShortText(const unsigned char* bytes, std::size_t length, std::uint8_t* out);

// One element of a text as the lenient rules take it: a byte below 0x80, or a pair that a byte of 0x80
// or more starts (with the byte after it, or alone at the very end).
struct LenientElement {
    enum Kind : std::uint8_t {
        Character,  // a character of the alphabet, plain or as its symbol: `value` is its 6-bit value
        Nothing,    // a pair that is no symbol, or a pair's first byte alone at the end: both vanish
        Stop,       // "=" (plain or as its symbol) or another byte outside the alphabet: reading ends
    };
    Kind kind;
    std::uint8_t value;  // the 6-bit value of a Character
    std::uint8_t size;   // 1 or 2 bytes
};

// The element that starts at `p` of the `length` bytes at `bytes` (p < length).
LenientElement ElementAt(const unsigned char* bytes, std::size_t length, std::size_t p);

}  // namespace vantrel
