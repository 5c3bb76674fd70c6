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

// Bits s..s+7 of `word` at bits 0..7, for a lookup. Hidden from the optimiser before the mask, so
// that it takes them from a shifted copy and not from a high-byte register.
template <class Word>
inline std::size_t Window(Word word, int s) {
    return Opaque(std::rotr(word, s)) & 0xFF;
}

// `sum` XOR f(R, K), both in held form, from `keyed` = R XOR (K's odd groups, at bits 0..31) and
// `evenAfterOdd`, which rekeys it for the even groups. The eight lookups start in pairs, one pair a
// cycle: some cores replay a load when three or more lookups to different cache lines start in the
// same cycle, which costs more than the staggering. Each pair goes into the sum as it arrives, so the
// last pair is one XOR from the result. (S-P values of different groups share no bits, so XOR and
// OR agree on them.)
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, std::uint64_t evenAfterOdd, std::uint64_t sum) {
    const auto odd = static_cast<std::uint32_t>(keyed);
    sum = Opaque(sum);  // complete before the first pair arrives, not XORed in after it
    sum = Opaque(sum ^ (SPLookup[4][odd & 0xFF] | SPLookup[7][Opaque(odd >> 24)]));
    sum = Opaque(sum ^ (SPLookup[5][Window(odd, 8)] | SPLookup[6][Window(odd, 16)]));
    const std::uint64_t even = Opaque(keyed ^ evenAfterOdd);
    const std::uint64_t low = Opaque(std::rotr(even, kEvenWindowsShift));
    const std::uint64_t high = Opaque(std::rotr(even, kEvenWindowsShift + 8));
    sum = Opaque(sum ^ (SPLookup[0][low & 0xFF] | SPLookup[1][high & 0xFF]));
    return Opaque(sum ^ (SPLookup[2][Window(low, 16)] | SPLookup[3][Window(high, 16)]));
}

// Lanes blocks at once, each independent of the others. Round r returns its new half XORed with the
// odd groups' key of round r + 1 (none after the last), which is what round r + 1 reads; the sum that
// round r starts from is the half of round r - 2 as it was returned, rekeyed by one XOR of keys that
// all lanes share. So a round costs each lane no step for keying beyond that XOR.
template <std::size_t Lanes>
inline void TransformLanes(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out) {
    constexpr std::size_t kRounds = std::tuple_size_v<decltype(schedule.round)>;
    const auto oddKey = [&](std::size_t r) { return r < kRounds ? schedule.round[r] >> 32 : 0; };
    std::uint64_t older[Lanes];  // returned by round r - 2 (before round 0: L, as no key was added)
    std::uint64_t newer[Lanes];  // returned by round r - 1 (before round 0: R keyed for round 0)
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t permuted = IPLookup(LoadBlock(in + 8 * lane));
        older[lane] = Twice(permuted);
        newer[lane] = Twice(permuted >> 32) ^ oddKey(0);
    }
    // Unrolled even at -O2, so that round indices and subkey offsets become constants.
#pragma GCC unroll 16
    for (std::size_t r = 0; r < kRounds; ++r) {
        const std::uint64_t evenAfterOdd = (schedule.round[r] << kEvenWindowsShift) ^ oddKey(r);
        const std::uint64_t rekey = (r == 0 ? 0 : oddKey(r - 1)) ^ oddKey(r + 1);
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const std::uint64_t returned = AddRoundFunction(newer[lane], evenAfterOdd, older[lane] ^ rekey);
            older[lane] = newer[lane];
            newer[lane] = returned;
        }
    }
    // The last round's half has no key added; the one before it has the last round's.
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::uint64_t left = older[lane] ^ oddKey(kRounds - 1);
        StoreBlock(out + 8 * lane, FPLookup((newer[lane] & 0xFFFFFFFF) | left << 32));
    }
}

}  // namespace

void TransformBlocks(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    // Three lanes hide most of a round's latency; four measured no faster.
    constexpr std::size_t kLanes = 3;
    for (; blocks >= kLanes; blocks -= kLanes, in += 8 * kLanes, out += 8 * kLanes)
        TransformLanes<kLanes>(schedule, in, out);
    for (; blocks >= 2; blocks -= 2, in += 16, out += 16) TransformLanes<2>(schedule, in, out);
    if (blocks == 1) TransformLanes<1>(schedule, in, out);
}

}  // namespace vantrel
