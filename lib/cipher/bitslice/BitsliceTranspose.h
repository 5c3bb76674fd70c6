// The bit-matrix transpose that turns the blocks of a batch into bit-slices and back, with shifts and
// masks only, so that it runs on any word type: the slicer of every kernel without a faster one.
//
// Internal to the bitsliced kernels: included only by cipher/bitslice/BitsliceKernel.h, whose including
// translation units are each compiled for one instruction set (see there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "cipher/bitslice/BitsliceLayout.h"

namespace vantrel {
namespace {

template <typename W>
inline W LoadWord(const std::uint8_t* from) {
    W word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

template <typename W>
inline void StoreWord(std::uint8_t* to, const W& word) {
    std::memcpy(to, &word, sizeof word);
}

// Masks of the exchange stages by span: the low `span` bits of every 2*span-bit group.
constexpr std::uint64_t ExchangeMask(unsigned span) {
    return span == 32   ? 0x00000000FFFFFFFFull
           : span == 16 ? 0x0000FFFF0000FFFFull
           : span == 8  ? 0x00FF00FF00FF00FFull
           : span == 4  ? 0x0F0F0F0F0F0F0F0Full
           : span == 2  ? 0x3333333333333333ull
                        : 0x5555555555555555ull;
}

// Exchanges the high `Span` bits of each 2*Span group of `low` with the low ones of `high`. For a span
// of whole 32-, 16- or 8-bit elements that is an interleaving of elements, which a vector unit may do
// in one or two shuffles where shifts and masks take five or six operations; spans of ShuffledFrom
// bits and more are shuffled, as the instruction set decides.
template <unsigned Span, unsigned ShuffledFrom, typename W>
inline void ExchangeBits(W& low, W& high) {
    if constexpr (Span >= ShuffledFrom && Span >= 8) {
        using Element =
            std::conditional_t<Span == 32, std::uint32_t, std::conditional_t<Span == 16, std::uint16_t, std::uint8_t>>;
        typedef Element Elements __attribute__((vector_size(sizeof(W))));
        constexpr std::size_t n = sizeof(W) / sizeof(Element);
        // Element 2k of the low result is element 2k of low, element 2k+1 element 2k of high (index n
        // + 2k of the two side by side); the high result takes the odd elements alike.
        const Elements a = __builtin_bit_cast(Elements, low);
        const Elements b = __builtin_bit_cast(Elements, high);
        [&]<std::size_t... E>(std::index_sequence<E...>) {
            low = __builtin_bit_cast(W, __builtin_shufflevector(a, b, ((E & ~std::size_t{1}) + (E & 1) * n)...));
            high = __builtin_bit_cast(W, __builtin_shufflevector(a, b, ((E & ~std::size_t{1}) + (E & 1) * n + 1)...));
        }
        (std::make_index_sequence<n>{});
    } else {
        const W mask = W{} ^ ExchangeMask(Span);
        const W t = ((low >> Span) ^ high) & mask;
        high ^= t;
        low ^= t << Span;
    }
}

// Three exchange stages, of spans First, Second and Third, over eight rows x[0..7]: the first pairs
// rows 4 apart, the next 2, the last 1.
template <unsigned First, unsigned Second, unsigned Third, unsigned ShuffledFrom, typename W>
inline void ExchangeThreeStages(W* x) {
    for (std::size_t r = 0; r < 4; ++r) ExchangeBits<First, ShuffledFrom>(x[r], x[r + 4]);
    for (std::size_t r = 0; r < 8; ++r)
        if ((r & 2) == 0) ExchangeBits<Second, ShuffledFrom>(x[r], x[r + 2]);
    for (std::size_t r = 0; r < 8; r += 2) ExchangeBits<Third, ShuffledFrom>(x[r], x[r + 1]);
}

// Transposes the 64x64 bit matrix whose row r is read(r): afterwards bit c of row r, passed as
// write(r, row), is bit r of row c. Each 64-bit lane of a vector word is a matrix of its own. The six
// exchange stages pair rows 32, 16, 8 apart, then 4, 2, 1: so the first three run over the eight rows
// r, r + 8, ..., r + 56 in registers, and the last three over eight neighbours, with `work` (64 words)
// between. Each row is read and written once, so rows can come straight from the blocks and go
// straight back, and write() may write into `work`.
template <unsigned ShuffledFrom, typename W, typename Read, typename Write>
inline void Transpose64(Read read, W* work, Write write) {
    for (std::size_t r = 0; r < 8; ++r) {
        W x[8];
        for (std::size_t m = 0; m < 8; ++m) x[m] = read(r + 8 * m);
        ExchangeThreeStages<32, 16, 8, ShuffledFrom>(x);
        for (std::size_t m = 0; m < 8; ++m) work[r + 8 * m] = x[m];
    }
    for (std::size_t r = 0; r < 64; r += 8) {
        W x[8];
        for (std::size_t m = 0; m < 8; ++m) x[m] = work[r + m];
        ExchangeThreeStages<4, 2, 1, ShuffledFrom>(x);
        for (std::size_t m = 0; m < 8; ++m) write(r + m, x[m]);
    }
}

// A batch is 64 words of blocks as they lie in memory, sizeof(W) / 8 blocks to a word; read as
// little-endian 64-bit lanes, bit k of a lane is bit-string position k of its block, so the transpose
// of each lane's matrix gives the bit-slices. ShuffledFrom (32, 16 or 8) is the narrowest span that
// goes by element shuffles, measured per kernel with bench/bitslice_blocks.cpp: SSE2 has no cheap
// two-source 16-bit shuffle, AVX2 gains down to bytes, AVX-512BW gains nothing below 16.
template <unsigned ShuffledFrom>
struct ShiftMaskSlicer {
    // words[k] gets bit-string position k of every block of the full batch at `in`.
    template <typename W>
    static void Slice(const std::uint8_t* in, W* words) {
        Transpose64<ShuffledFrom, W>([in](std::size_t r) { return LoadWord<W>(in + sizeof(W) * r); }, words,
                                     [words](std::size_t r, const W& row) { words[r] = row; });
    }

    // Writes the batch's blocks to `out`, output position k of each from words[OutputWords.at[k]].
    template <typename W>
    static void Unslice(const W* words, std::uint8_t* out) {
        W work[64];
        Transpose64<ShuffledFrom, W>([words](std::size_t r) { return words[OutputWords.at[r]]; }, work,
                                     [out](std::size_t r, const W& row) { StoreWord(out + sizeof(W) * r, row); });
    }
};

}  // namespace
}  // namespace vantrel
