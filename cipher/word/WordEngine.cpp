#include "cipher/word/WordEngine.h"

#include <bit>
#include <cstring>
#include <tuple>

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

// Hides `value` from the optimiser, which otherwise reshapes the expressions below into ones with a
// longer chain of dependent steps: lookups that all become ready in one cycle, a key XOR after the
// round's result instead of before it, or a high-byte register read (slower on some cores) in place
// of a shift.
template <class Word>
inline Word Opaque(Word value) {
#if defined(__GNUC__)
    asm("" : "+r"(value));
#endif
    return value;
}

// The held form of the half in bits 0..31 of `word` (see kHeldRotation): written twice.
inline std::uint64_t Twice(std::uint64_t word) { return (word & 0xFFFFFFFF) | word << 32; }

// A round's subkey for a half in held form: XORing `odd` keys the odd groups' windows (bits 0..31);
// XORing `evenAfterOdd` as well keys the even groups' windows instead.
struct HeldSubKey {
    std::uint64_t odd;
    std::uint64_t evenAfterOdd;
};

inline HeldSubKey HeldKey(std::uint64_t subKey) {
    const std::uint64_t odd = subKey >> 32;
    return {odd, (subKey << kEvenWindowsShift) ^ odd};
}

// `sum` XOR f(R, K), both in held form, from `keyed` = R XOR key.odd. The eight lookups start in
// pairs, one pair a cycle: some cores replay a load when three or more lookups to different cache
// lines start in the same cycle, which costs more than the staggering. Each pair goes into the sum
// as it arrives, so the last pair is one XOR from the result. (S-P values of different groups share
// no bits, so XOR and OR agree on them.)
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, const HeldSubKey& key, std::uint64_t sum) {
    const auto odd = static_cast<std::uint32_t>(keyed);
    sum = Opaque(sum ^ (SPLookup[4][odd & 0xFF] | SPLookup[7][Opaque(odd >> 24)]));
    sum = Opaque(sum ^ (SPLookup[5][Opaque(odd >> 8) & 0xFF] | SPLookup[6][Opaque(odd >> 16) & 0xFF]));
    const std::uint64_t even = Opaque(keyed ^ key.evenAfterOdd);
    const std::uint64_t low = Opaque(even >> kEvenWindowsShift);
    const std::uint64_t high = Opaque(even >> (kEvenWindowsShift + 8));
    sum = Opaque(sum ^ (SPLookup[0][low & 0xFF] | SPLookup[1][high & 0xFF]));
    return Opaque(sum ^ (SPLookup[2][Opaque(low >> 16) & 0xFF] | SPLookup[3][Opaque(high >> 16) & 0xFF]));
}

// Lanes blocks at once, each independent of the others. The rounds go in pairs, so the halves trade
// roles instead of places; after the last round, R | L << 32 is the word that FP reads. Each round
// starts the next one's keying from the other half before its own result is in (keyed holds the
// half that the next round reads, XORed with that round's key.odd).
template <std::size_t Lanes>
inline void TransformLanes(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out) {
    constexpr std::size_t kRounds = std::tuple_size_v<decltype(schedule.round)>;
    std::uint64_t left[Lanes];
    std::uint64_t right[Lanes];
    std::uint64_t keyed[Lanes];
    HeldSubKey key = HeldKey(schedule.round[0]);
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t permuted = IPLookup(LoadBlock(in + 8 * lane));
        left[lane] = Twice(permuted);
        right[lane] = Twice(permuted >> 32);
        keyed[lane] = right[lane] ^ key.odd;
    }
    // Unrolled even at -O2, so that round indices and subkey offsets become constants.
#pragma GCC unroll 16
    for (std::size_t r = 0; r < kRounds; r += 2) {
        const HeldSubKey second = HeldKey(schedule.round[r + 1]);
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            keyed[lane] = AddRoundFunction(keyed[lane], key, left[lane] ^ second.odd);
            left[lane] = keyed[lane] ^ second.odd;
        }
        key = HeldKey(schedule.round[(r + 2) % kRounds]);
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            keyed[lane] = AddRoundFunction(keyed[lane], second, right[lane] ^ key.odd);
            right[lane] = keyed[lane] ^ key.odd;
        }
    }
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        StoreBlock(out + 8 * lane, FPLookup((right[lane] & 0xFFFFFFFF) | left[lane] << 32));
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
