// The bit-matrix transpose that turns 64 blocks into 64 bit-slices and back.
//
// Internal to the bitsliced kernels: included only by cipher/bitslice/BitsliceKernel.h, whose including
// translation units are each compiled for one instruction set (see there).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceLayout.h"

namespace vantrel {
namespace {

// Masks of the six exchange stages: the low `span` bits of every 2*span-bit group.
inline constexpr std::uint64_t TransposeMasks[6] = {0x00000000FFFFFFFFull, 0x0000FFFF0000FFFFull,
                                                    0x00FF00FF00FF00FFull, 0x0F0F0F0F0F0F0F0Full,
                                                    0x3333333333333333ull, 0x5555555555555555ull};

// Exchanges the high `span` bits of each 2*span group of `low` with the low ones of `high`.
template <typename W>
inline void ExchangeBits(W& low, W& high, unsigned span, W mask) {
    const W t = ((low >> span) ^ high) & mask;
    high ^= t;
    low ^= t << span;
}

// Transposes the 64x64 bit matrix whose row r is src[order.at[r]] into dst: afterwards bit c of dst[r]
// is bit r of row c. Each 64-bit lane of a vector word is a matrix of its own. Reading through
// `order` in the first stage carries out a renaming of rows for free. src may be dst when order maps
// each r and r + 32 among themselves (the identity does).
template <typename W>
inline void TransposeRows(const W* src, const WordList<64>& order, W* dst) {
    const W zero{};
    const W firstMask = zero ^ TransposeMasks[0];
    for (std::size_t r = 0; r < 32; ++r) {
        W low = src[order.at[r]];
        W high = src[order.at[r + 32]];
        ExchangeBits(low, high, 32, firstMask);
        dst[r] = low;
        dst[r + 32] = high;
    }
    for (unsigned stage = 1, span = 16; stage < 6; ++stage, span /= 2) {
        const W mask = zero ^ TransposeMasks[stage];
        for (std::size_t r = 0; r < 64; ++r)
            if ((r & span) == 0) ExchangeBits(dst[r], dst[r + span], span, mask);
    }
}

}  // namespace
}  // namespace vantrel
