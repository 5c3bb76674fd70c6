#include "cipher/word/WordEngine.h"

#if VANTREL_HAVE_X86_WORD_ROUND
#include "cipher/word/x86_64/RoundFunction.h"
#else
#include "cipher/word/portable/RoundFunction.h"
#endif

#include <bit>
#include <cstring>
#include <tuple>

namespace vantrel {
namespace {

using namespace derived;
using word::AddRoundFunction;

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

// The held form of the half in bits 0..31 of `word`, which is in the odd rotation (see kHeldRotation).
inline std::uint64_t Held(std::uint64_t word) {
    const auto half = static_cast<std::uint32_t>(word);
    return std::rotr(half, (kEvenGroupsRotation - kOddGroupsRotation + 32) % 32) | std::uint64_t{half} << 32;
}

// Lanes blocks at once, each independent of the others. Round r returns its new half XORed with
// round r + 1's subkey (none after the last), which is what round r + 1 reads; the sum that round r
// starts from is the half of round r - 2 as it was returned, rekeyed by one XOR of subkeys that all
// lanes share. So a round costs each lane no step for keying beyond that XOR.
template <std::size_t Lanes>
inline void TransformLanes(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out) {
    constexpr std::size_t kRounds = std::tuple_size_v<decltype(schedule.round)>;
    const auto key = [&](std::size_t r) { return r < kRounds ? schedule.round[r] : 0; };
    std::uint64_t older[Lanes];  // returned by round r - 2 (before round 0: L, as no key was added)
    std::uint64_t newer[Lanes];  // returned by round r - 1 (before round 0: R keyed for round 0)
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t permuted = IPLookup(LoadBlock(in + 8 * lane));
        older[lane] = Held(permuted);
        newer[lane] = Held(permuted >> 32) ^ key(0);
    }
    // Unrolled even at -O2, so that round indices and subkey offsets become constants.
#pragma GCC unroll 16
    for (std::size_t r = 0; r < kRounds; ++r) {
        const std::uint64_t rekey = (r == 0 ? 0 : key(r - 1)) ^ key(r + 1);
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const std::uint64_t returned = AddRoundFunction(newer[lane], older[lane] ^ rekey);
            older[lane] = newer[lane];
            newer[lane] = returned;
        }
    }
    // The last round's half has no key added; the one before it has the last round's. FP reads the
    // odd rotation of each, the high 32 bits.
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t left = older[lane] ^ key(kRounds - 1);
        StoreBlock(out + 8 * lane, FPLookup((newer[lane] >> 32) | (left & 0xFFFFFFFF00000000)));
    }
}

}  // namespace

void TransformBlocks(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    // Three lanes hide most of a round's latency; a fourth gained nothing (docs/performance.md).
    constexpr std::size_t kLanes = 3;
    for (; blocks >= kLanes; blocks -= kLanes, in += 8 * kLanes, out += 8 * kLanes)
        TransformLanes<kLanes>(schedule, in, out);
    for (; blocks >= 2; blocks -= 2, in += 16, out += 16) TransformLanes<2>(schedule, in, out);
    if (blocks == 1) TransformLanes<1>(schedule, in, out);
}

}  // namespace vantrel
