#include "cipher/word/WordEngine.h"

#include <bit>
#include <cstring>

namespace vantrel {
namespace {

using namespace derived;

std::uint64_t LoadBlock(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, 8);
    } else {
        for (std::size_t i = 0; i < 8; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return word;
}

void StoreBlock(std::uint8_t* bytes, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &word, 8);
    } else {
        for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

// The round function f(R, K): expansion by two rotations, the subkey by one XOR, then S and P by one
// lookup per group.
inline std::uint32_t RoundFunction(std::uint32_t half, std::uint64_t subKey) {
    const std::uint32_t even = std::rotr(half, kEvenGroupsRotation) ^ static_cast<std::uint32_t>(subKey);
    const std::uint32_t odd = std::rotr(half, kOddGroupsRotation) ^ static_cast<std::uint32_t>(subKey >> 32);
    const auto sp = [](std::size_t slot, std::uint32_t word) { return SPLookup[slot][(word >> (8 * (slot % 4))) & 0xFF]; };
    static_assert(kGroups == 8, "one lookup per S-box group");
    // Paired ORs, not a chain of eight: the round's latency is what bounds a short message.
    return ((sp(0, even) | sp(1, even)) | (sp(2, even) | sp(3, even))) |
           ((sp(4, odd) | sp(5, odd)) | (sp(6, odd) | sp(7, odd)));
}

// Lanes blocks at once, each independent of the others. The rounds go in pairs, so the halves trade
// roles instead of places; after the last round, R | L << 32 is the word that FP reads.
template <std::size_t Lanes>
inline void TransformLanes(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out) {
    std::uint32_t left[Lanes];
    std::uint32_t right[Lanes];
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t permuted = IPLookup(LoadBlock(in + 8 * lane));
        left[lane] = static_cast<std::uint32_t>(permuted);
        right[lane] = static_cast<std::uint32_t>(permuted >> 32);
    }
    // Unrolled even at -O2, so that round indices and subkey offsets become constants.
#pragma GCC unroll 8
    for (std::size_t r = 0; r < schedule.round.size(); r += 2) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) left[lane] ^= RoundFunction(right[lane], schedule.round[r]);
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            right[lane] ^= RoundFunction(left[lane], schedule.round[r + 1]);
    }
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        StoreBlock(out + 8 * lane, FPLookup(right[lane] | std::uint64_t{left[lane]} << 32));
}

}  // namespace

void TransformBlocks(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    // Three lanes hide most of a round's latency. Not four: GCC turns four lanes into vector code
    // whose table lookups cost more than the lanes save.
    constexpr std::size_t kLanes = 3;
    for (; blocks >= kLanes; blocks -= kLanes, in += 8 * kLanes, out += 8 * kLanes)
        TransformLanes<kLanes>(schedule, in, out);
    for (; blocks >= 2; blocks -= 2, in += 16, out += 16) TransformLanes<2>(schedule, in, out);
    if (blocks == 1) TransformLanes<1>(schedule, in, out);
}

}  // namespace vantrel
