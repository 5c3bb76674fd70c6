// The armour in one pass each way, on caller-provided buffers, for the message layer. It writes
// exactly what Base64Encode writes (Base64 with the symbols of ReplaceSymbols), and reads back exactly
// what Base64Decode reads (RestoreSymbols's rules included), without an intermediate string.
//
// Sizes are std::size_t throughout; nothing is read or written outside the ranges given.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// The length of the armoured text of the `length` bytes at `data`: the Base64 length plus one byte
// for every character written as a two-byte symbol. It reads the bytes, since which characters become
// symbols depends on them.
std::size_t ArmouredLength(const std::uint8_t* data, std::size_t length);

// Writes the armoured text of the `length` bytes at `data` to `out`, which must hold
// ArmouredLength(data, length) bytes; writes no terminator. Equals Base64Encode(data, length).
void WriteArmoured(const std::uint8_t* data, std::size_t length, char* out);

// The most bytes that ReadArmoured can write for a text of `length` bytes.
constexpr std::size_t ReadArmouredBound(std::size_t length) { return length / 4 * 3 + 2; }

// Reads the armoured `text` of `length` bytes into `out`, which must hold ReadArmouredBound(length)
// bytes, and returns how many it wrote. Those bytes equal Base64Decode(text).
std::size_t ReadArmoured(const char* text, std::size_t length, std::uint8_t* out);

}  // namespace vantrel
