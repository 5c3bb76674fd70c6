// The armour in one pass each way, on caller-provided buffers, for the message layer. It writes
// exactly what Base64Encode writes (Base64 with the symbols of ReplaceSymbols), and reads back exactly
// what Base64Decode reads (RestoreSymbols's rules included), without an intermediate string.
//
// Sizes are std::size_t throughout; nothing is read or written outside the ranges given. Each call
// runs the codec of the current CPU level (cpu/CpuFeatures.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cpu/CpuFeatures.h"

namespace vantrel {

// The level of the codec that runs at CPU level `level`: the widest that this build holds at or below
// it. There is no codec of the AVX-512 level of its own: there the AVX2 codec runs.
CpuLevel ArmourCodecAt(CpuLevel level);

// The length of the armoured text of the `length` bytes at `data`: the Base64 length plus one byte
// for every character written as a two-byte symbol. It reads the bytes, since which characters become
// symbols depends on them.
std::size_t ArmouredLength(const std::uint8_t* data, std::size_t length);

// Writes the armoured text of the `length` bytes at `data` to `out`, which must hold
// ArmouredLength(data, length) bytes; writes no terminator, and returns the end of what it wrote.
// Equals Base64Encode(data, length).
char* WriteArmoured(const std::uint8_t* data, std::size_t length, char* out);

// The most bytes that ReadArmoured can write for a text of `length` bytes.
constexpr std::size_t ReadArmouredBound(std::size_t length) { return length / 4 * 3 + 2; }

// Reads the armoured `text` of `length` bytes into `out`, which must hold ReadArmouredBound(length)
// bytes, and returns how many it wrote. Those bytes equal Base64Decode(text).
std::size_t ReadArmoured(const char* text, std::size_t length, std::uint8_t* out);

// WriteArmoured for a short message, whose buffer on the stack has room to spare: `out` must hold
// ShortWriteRoom(length) bytes, which it may write past the text's end. Up to kShortWriteBytes bytes,
// where the codec has one (AVX-512 VBMI2), it writes in one step: one masked load, one expanding
// store. (Reading has no such step: within a Decrypt, the engine waited longer for the bytes of a
// one-step reader than for those of the scalar one; docs/performance.md.)
inline constexpr std::size_t kShortWriteBytes = 24;
constexpr std::size_t ShortWriteRoom(std::size_t length) { return length / 3 * 8 + 72; }
char* WriteShortArmoured(const std::uint8_t* data, std::size_t length, char* out);

// A reading of an armoured text that arrives in pieces split anywhere, inside a symbol too. Start from
// a value-initialised ArmourStream, call ReadArmouredStream for each piece and FinishArmouredStream
// once: the bytes they write, joined, equal ReadArmoured of the joined pieces. Only the bytes of whole
// Base64 groups are written before the end; what follows a stop is ignored.
struct ArmourStream {
    std::uint64_t group = 0;  // the 6-bit values of the characters of an unfinished group
    unsigned have = 0;        // how many: 0 to 3
    int lead = -1;            // the first byte of a pair that ended the last piece, or -1
    bool stopped = false;     // reading has ended for good
};

// The room that `out` must have for a piece of `length` bytes: a step may store past its bytes.
constexpr std::size_t ReadArmouredStreamRoom(std::size_t length) { return ReadArmouredBound(length + 4) + 8; }

// Reads the next `length` bytes of text into `out`, which must hold ReadArmouredStreamRoom(length)
// bytes, and returns how many it wrote.
std::size_t ReadArmouredStream(ArmourStream& stream, const char* text, std::size_t length, std::uint8_t* out);

// Ends the reading: a pair's first byte left at the very end pairs with nothing, and a last group of
// two or three characters gives its one or two bytes, written to `out` (room for 2). Returns how many.
std::size_t FinishArmouredStream(ArmourStream& stream, std::uint8_t* out);

}  // namespace vantrel
