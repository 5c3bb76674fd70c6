// The word engine's round in C++: the reference that x86_64/RoundFunction.h follows, and the round on
// compilers without GNU inline assembly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/word/DerivedTables.h"

namespace vantrel::word {
namespace {

// `sum` XOR f(R, K), both in the held form of DerivedTables.h, from `keyed` = R XOR K, also held.
// Byte b of `keyed` is the window of the group in SubKeySlot b, so the lookups read its eight bytes.
// (S-P values of different groups share no bits, so XOR and OR agree on them.)
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, std::uint64_t sum) {
    for (std::size_t b = 0; b < 4; ++b) {
        const std::uint64_t even = derived::SPLookup[b][(keyed >> (8 * b)) & 0xFF];
        sum ^= even | derived::SPLookup[4 + b][(keyed >> (32 + 8 * b)) & 0xFF];
    }
    return sum;
}

}  // namespace
}  // namespace vantrel::word
