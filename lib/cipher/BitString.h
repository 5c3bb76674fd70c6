// Bit strings: std::strings holding one bit per byte, each byte 0 or 1.
//
// The bits of 8 bytes are numbered as in Tables.h: position 8*i + j is bit j of byte i, least
// significant bit first. Every operation checks the sizes of its arguments first; on a wrong size it
// returns false and changes nothing, otherwise it does its work and returns true. Outputs are sized by
// the caller beforehand (BitsToBytes alone rebuilds its target).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel {

// Spreads exactly 8 bytes over exactly 64 bit entries. Refuses any other size of either.
bool BytesToBits(const std::string& bytes, std::string& bits);

// Packs entries 0..63 of `bits` (at least 64; later ones are ignored) into `bytes`, which must hold
// exactly 8 bytes and is rebuilt from scratch. Entries are expected to be 0 or 1: a larger one would
// reach into the neighbouring bits of its byte.
bool BitsToBytes(const std::string& bits, std::string& bytes);

// Rotates positions a..b-1 of `s` left by c (taken modulo b - a): the entry c places after a moves to
// a. Refuses b > s.size() and an empty or inverted range (a >= b).
bool RotateLeft(std::string& s, std::size_t a, std::size_t b, std::size_t c);

// XORs entries 0..n-1 of `other` into `s`; later entries of `s` are untouched. Refuses when either
// string has fewer than n entries. n = 0 succeeds and changes nothing.
bool XorBits(std::string& s, const std::string& other, std::size_t n);

// The table rule shared by every permutation, selection and expansion: out[k] = in[table[k]].
// The caller guarantees in.size() > every entry and out.size() == N.
template <std::size_t N>
void ApplyTable(const std::array<std::uint8_t, N>& table, const std::string& in, std::string& out) {
    for (std::size_t k = 0; k < N; ++k) out[k] = in[table[k]];
}

}  // namespace vantrel
