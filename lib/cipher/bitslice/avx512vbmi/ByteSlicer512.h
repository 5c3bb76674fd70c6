// The slicer of the VBMI and GFNI kernel: the transposes between 512 blocks and 64 bit-slices of 512
// bits, as byte permutations (vpermt2b) across registers and one 8x8 bit-matrix transpose per 64-bit
// lane (gf2p8affineqb), in place of 64-bit shifts and masks.
//
// Internal to BitsliceKernelAvx512Vbmi.cpp, which is built for AVX-512 VBMI and GFNI (see
// BitsliceKernel.h on linkage).
//
// A bit of a batch is named by 15 bits: the register (one of 64, 6 bits) and the bit within it: bits
// 0-2 the bit within a byte, 3-5 the byte within a 64-bit lane, 6-8 the lane. As loaded, register g
// holds blocks 8g..8g+7, one per lane, so a bit is (g | lane, byte i, bit j) with bit-string position
// k = 8i + j. The slices need k as the register. A byte permutation of two registers swaps one
// register bit with one bit of the byte number; the bit-matrix transpose swaps the byte within a lane
// with the bit within a byte. So:
//   1. swap register bits 0-2 with byte bits 0-2: the registers are numbered by i (and g's high bits),
//      each holding the bytes i of 64 blocks;
//   2. transpose each lane's 8x8 bit matrix: the byte within a lane is now j (and the bit within it
//      g's low bits, reversed, which is as good a place for them as any);
//   3. swap register bits 3-5 with byte bits 0-2: register i + 8j holds position k = 8i + j of every
//      block.
// Steps 1 and 3 mix registers only within groups of eight, so each step runs over eight registers at a
// time in registers; unslicing runs the same steps backwards, reversing the bytes of each lane before
// the inverse bit-matrix transpose so that one gf2p8affineqb undoes the other.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceLayout.h"

namespace vantrel {
namespace {

struct alignas(64) ByteIndex {
    std::uint8_t at[64];
};

// For _mm512_permutex2var_epi8(a, index, b), which takes byte index[q] of a (below 64) or of b (64 and
// up): the byte-number bit `byteBit` of the result becomes the register bit (a or b) that the byte came
// from, and the register bit the byte-number bit. `high` gives the register whose bytes had that bit
// set; `post` then reorders the result's bytes, byte q taking what byte q ^ post would hold.
constexpr ByteIndex SwapIndex(unsigned byteBit, bool high, unsigned post) {
    ByteIndex index{};
    const unsigned bit = 1u << byteBit;
    for (unsigned result = 0; result < 64; ++result) {
        const unsigned q = result ^ post;
        const bool fromB = (q & bit) != 0;
        const unsigned source = high ? (fromB ? q : q ^ bit) : (fromB ? q ^ bit : q);
        index.at[result] = static_cast<std::uint8_t>(source + (fromB ? 64 : 0));
    }
    return index;
}

// SwapTables[s][h][p]: SwapIndex(s, h == 1, p == 1 ? 7 : 0).
inline constexpr ByteIndex SwapTables[3][2][2] = {
    {{SwapIndex(0, false, 0), SwapIndex(0, false, 7)}, {SwapIndex(0, true, 0), SwapIndex(0, true, 7)}},
    {{SwapIndex(1, false, 0), SwapIndex(1, false, 7)}, {SwapIndex(1, true, 0), SwapIndex(1, true, 7)}},
    {{SwapIndex(2, false, 0), SwapIndex(2, false, 7)}, {SwapIndex(2, true, 0), SwapIndex(2, true, 7)}},
};

// Three swaps: bit s of the index into x (eight registers) with byte-number bit s, for s = 0, 1, 2.
// With ReverseBytes, the last also reverses the order of the bytes within each 64-bit lane.
template <bool ReverseBytes>
inline void SwapThreeBits(__m512i* x) {
    for (unsigned s = 0; s < 3; ++s) {
        const unsigned post = ReverseBytes && s == 2 ? 1 : 0;
        const __m512i low = _mm512_loadu_si512(SwapTables[s][0][post].at);
        const __m512i high = _mm512_loadu_si512(SwapTables[s][1][post].at);
        for (unsigned r = 0; r < 8; ++r)
            if ((r & (1u << s)) == 0) {
                const __m512i a = x[r];
                const __m512i b = x[r | (1u << s)];
                x[r] = _mm512_permutex2var_epi8(a, low, b);
                x[r | (1u << s)] = _mm512_permutex2var_epi8(a, high, b);
            }
    }
}

// gf2p8affineqb(x, A) sets bit b of result byte p to the parity of A's byte 7 - b AND x's byte p.
// With A the data and x's byte p = 1 << p, data bit (byte a, bit b) goes to (byte b, bit 7 - a).
inline __m512i TransposeLaneBits(__m512i data) {
    return _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(static_cast<long long>(0x8040201008040201ull)), data, 0);
}

// Its inverse after a reversal of the bytes in each lane: with x's byte p = 1 << (7 - p), (byte 7 - b,
// bit 7 - a) goes to (byte a, bit b).
inline __m512i UntransposeReversedLaneBits(__m512i data) {
    return _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(0x0102040810204080ll), data, 0);
}

struct ByteSlicer512 {
    // words[k] gets bit-string position k of every block of the full batch of 512 at `in`.
    template <typename W>
    static void Slice(const std::uint8_t* in, W* words) {
        static_assert(sizeof(W) == 64);
        __m512i step1[64];
        for (std::size_t group = 0; group < 8; ++group) {
            __m512i x[8];
            for (std::size_t m = 0; m < 8; ++m) x[m] = _mm512_loadu_si512(in + 64 * (8 * group + m));
            SwapThreeBits<false>(x);
            for (std::size_t m = 0; m < 8; ++m) step1[8 * group + m] = TransposeLaneBits(x[m]);
        }
        for (std::size_t i = 0; i < 8; ++i) {
            __m512i x[8];
            for (std::size_t m = 0; m < 8; ++m) x[m] = step1[i + 8 * m];
            SwapThreeBits<false>(x);
            for (std::size_t j = 0; j < 8; ++j) words[8 * i + j] = __builtin_bit_cast(W, x[j]);
        }
    }

    // Writes the batch's 512 blocks to `out`, output position k of each from words[OutputWords.at[k]].
    template <typename W>
    static void Unslice(const W* words, std::uint8_t* out) {
        __m512i step3[64];
        for (std::size_t i = 0; i < 8; ++i) {
            __m512i x[8];
            for (std::size_t j = 0; j < 8; ++j) x[j] = __builtin_bit_cast(__m512i, words[OutputWords.at[8 * i + j]]);
            SwapThreeBits<true>(x);
            for (std::size_t m = 0; m < 8; ++m) step3[i + 8 * m] = UntransposeReversedLaneBits(x[m]);
        }
        for (std::size_t group = 0; group < 8; ++group) {
            __m512i x[8];
            for (std::size_t m = 0; m < 8; ++m) x[m] = step3[8 * group + m];
            SwapThreeBits<false>(x);
            for (std::size_t m = 0; m < 8; ++m) _mm512_storeu_si512(out + 64 * (8 * group + m), x[m]);
        }
    }
};

}  // namespace
}  // namespace vantrel
