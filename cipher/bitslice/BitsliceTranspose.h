// The bit-matrix transpose that turns the blocks of a batch into bit-slices and back, with shifts and
// masks only, so that it runs on any word type: the slicer of every kernel without a faster one.
//
// Internal to the bitsliced kernels: included only by cipher/bitslice/BitsliceKernel.h, whose including
// translation units are each compiled for one instruction set (see there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Transposes the 64x64 bit matrix whose row r is read(r): afterwards bit c of row r, passed as
// write(r, row), is bit r of row c. Each 64-bit lane of a vector word is a matrix of its own. The
// first stage reads each row once and the last writes each once, so rows can come straight from the
// blocks and go straight back; `work` (64 words) holds the stages between, and may be what write()
// writes into.
template <typename W, typename Read, typename Write>
inline void Transpose64(Read read, W* work, Write write) {
    const W zero{};
    const W firstMask = zero ^ TransposeMasks[0];
    for (std::size_t r = 0; r < 32; ++r) {
        W low = read(r);
        W high = read(r + 32);
        ExchangeBits(low, high, 32, firstMask);
        work[r] = low;
        work[r + 32] = high;
    }
    for (unsigned stage = 1, span = 16; stage < 5; ++stage, span /= 2) {
        const W mask = zero ^ TransposeMasks[stage];
        for (std::size_t r = 0; r < 64; ++r)
            if ((r & span) == 0) ExchangeBits(work[r], work[r + span], span, mask);
    }
    const W lastMask = zero ^ TransposeMasks[5];
    for (std::size_t r = 0; r < 64; r += 2) {
        W low = work[r];
        W high = work[r + 1];
        ExchangeBits(low, high, 1, lastMask);
        write(r, low);
        write(r + 1, high);
    }
}

// A batch is 64 words of blocks as they lie in memory, sizeof(W) / 8 blocks to a word; read as
// little-endian 64-bit lanes, bit k of a lane is bit-string position k of its block, so the transpose
// of each lane's matrix gives the bit-slices.
struct ShiftMaskSlicer {
    // words[k] gets bit-string position k of every block of the full batch at `in`.
    template <typename W>
    static void Slice(const std::uint8_t* in, W* words) {
        Transpose64<W>([in](std::size_t r) { return LoadWord<W>(in + sizeof(W) * r); }, words,
                       [words](std::size_t r, const W& row) { words[r] = row; });
    }

    // Writes the batch's blocks to `out`, output position k of each from words[OutputWords.at[k]].
    template <typename W>
    static void Unslice(const W* words, std::uint8_t* out) {
        W work[64];
        Transpose64<W>([words](std::size_t r) { return words[OutputWords.at[r]]; }, work,
                       [out](std::size_t r, const W& row) { StoreWord(out + sizeof(W) * r, row); });
    }
};

}  // namespace
}  // namespace vantrel
