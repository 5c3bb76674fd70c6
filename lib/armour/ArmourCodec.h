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
// store. (Reading a short text in one step too was measured slower within a Decrypt: the engine
// waits longer for its bytes than for those of the scalar reader.)
inline constexpr std::size_t kShortWriteBytes = 24;
constexpr std::size_t ShortWriteRoom(std::size_t length) { return length / 3 * 8 + 72; }
char* WriteShortArmoured(const std::uint8_t* data, std::size_t length, char* out);

// A reading of an armoured text in pieces of bounded size, so that a caller can work on the bytes of
// each piece while they are still in the cache. Start from a value-initialised ArmourReading and call
// ReadArmouredPiece until `finished`.
struct ArmourReading {
    std::size_t consumed = 0;  // bytes of text read so far
    bool finished = false;     // read to the end of the text, or stopped for good
    std::uint64_t group = 0;   // the characters read but not yet written, between pieces
    unsigned have = 0;
};

// The smallest `maxBytes` that ReadArmouredPiece reads for. Pieces end where the text's characters
// do, not on 8-byte blocks: a caller that deciphers each piece carries its last 0 to 7 bytes over.
inline constexpr std::size_t kArmourPieceStep = 24;

// The room that `out` must have for a piece of at most `maxBytes`: a step may store past its bytes.
constexpr std::size_t ReadArmouredPieceRoom(std::size_t maxBytes) { return maxBytes + 8; }

// Reads the next piece of the armoured `text` of `length` bytes into `out`, which must hold
// ReadArmouredPieceRoom(maxBytes) bytes, and returns how many it wrote: fewer than `maxBytes`, which
// must be at least kArmourPieceStep (for less, nothing is read and 0 returned). Every call reads
// some text, so the pieces end; joined, they equal ReadArmoured(text, length). A piece may be empty
// before the last one, and nothing is read once `reading.finished`.
std::size_t ReadArmouredPiece(const char* text, std::size_t length, std::size_t maxBytes, ArmourReading& reading,
                              std::uint8_t* out);

}  // namespace vantrel
