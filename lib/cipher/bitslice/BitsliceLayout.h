// Where each bit of the 16-round computation lives in a bitsliced batch, derived at compile time
// from the tables in Tables.h so that none of it is typed by hand.
//
// A batch is 64 words. After the input transpose, word k holds bit-string position k of every block
// of the batch (position 8*i + j is bit j of byte i, least significant bit first, as everywhere in
// cipher/), one block per bit of the word. From there on every permutation is a renaming, never a
// data movement:
//
//   DES notation                    bitsliced form
//   L0 R0 = IP(block)               L[m] is word IPTable[m], R[m] is word IPTable[32 + m]
//   S-box input j = E(R)[j] ^ K[j]  word RoundInputWords<R>[j] ^ (key bit j ? all ones : zero)
//   L ^= P(S(...))                  S-box output q is XORed into word RoundOutputWords<L>[q]
//   L, R = R, L after each round    the two halves swap roles instead of places
//   block' = FP(R16 L16)            output position k is word OutputWords[k]
//
// Internal to the bitsliced kernels, like everything they include: see BitsliceKernel.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cipher/Tables.h"

namespace vantrel {
namespace {

// The two halves of the working block, as offsets of their first working position.
inline constexpr std::size_t LeftHalf = 0;
inline constexpr std::size_t RightHalf = 32;

template <std::size_t N>
constexpr bool IsPermutation(const std::array<std::uint8_t, N>& table) {
    std::array<bool, N> seen{};
    for (const auto entry : table) {
        if (entry >= N || seen[entry]) return false;
        seen[entry] = true;
    }
    return true;
}

static_assert(IsPermutation(IPTable) && IsPermutation(FPTable) && IsPermutation(PTable));

// A list of word numbers. A plain array rather than std::array, so that the kernels, built for
// different instruction sets, index it without instantiating any library function (see
// BitsliceKernel.h).
template <std::size_t N>
struct WordList {
    std::uint8_t at[N];
};

// PInverse[q] is the position that P moves S-box output q to.
inline constexpr std::array<std::uint8_t, 32> PInverse = [] {
    std::array<std::uint8_t, 32> inverse{};
    for (std::size_t k = 0; k < 32; ++k) inverse[PTable[k]] = static_cast<std::uint8_t>(k);
    return inverse;
}();

// The word that S-box input j (0..47, six per box in box order) reads when `Half` feeds the round.
template <std::size_t Half>
inline constexpr WordList<48> RoundInputWords = [] {
    WordList<48> words{};
    for (std::size_t j = 0; j < 48; ++j) words.at[j] = IPTable[Half + ETable[j]];
    return words;
}();

// The word that S-box output q (0..31, four per box in box order) is XORed into when the round
// changes `Half`.
template <std::size_t Half>
inline constexpr WordList<32> RoundOutputWords = [] {
    WordList<32> words{};
    for (std::size_t q = 0; q < 32; ++q) words.at[q] = IPTable[Half + PInverse[q]];
    return words;
}();

// The word holding output position k after sixteen rounds. With roles swapped instead of halves,
// R16 ends in the words of R0 and L16 in those of L0, and FP(R16 L16) reads working position p from
// word IPTable[(p + 32) % 64].
inline constexpr WordList<64> OutputWords = [] {
    WordList<64> words{};
    for (std::size_t k = 0; k < 64; ++k) words.at[k] = IPTable[(FPTable[k] + 32) % 64];
    return words;
}();

}  // namespace
}  // namespace vantrel
