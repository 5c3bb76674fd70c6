// The word engine's round in x86-64 assembly (GNU syntax), for compilers that take GNU inline
// assembly. Written out by hand because the compilers reshape the C++ round (portable/) into more
// instructions: two lanes of rounds, as a short text's two blocks run, are bound by how many
// instructions they issue, and this form issues a quarter fewer than the compilers' did.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/word/DerivedTables.h"

namespace vantrel::word {
namespace {

// AddRoundFunction of portable/RoundFunction.h, the same function. Each set of four windows is walked
// by one register shifted eight bits a step (a window: a shift and a byte move), the walks start the
// lookups about two a cycle, and pairs are ORed before they join the sum, so the sum waits for at
// most one pair after the last lookup.
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, std::uint64_t sum) {
    constexpr std::size_t kRow = sizeof(derived::SPLookup[0]);
    std::uint64_t low, high, index, pair0, pair1;
    asm("movzbl %b[keyed], %k[index]\n\t"
        "mov %k[keyed], %k[low]\n\t"
        "mov %[keyed], %[high]\n\t"
        "mov %c[r0](%[tab],%[index],8), %[pair0]\n\t"
        "shr $8, %k[low]\n\t"
        "shr $32, %[high]\n\t"
        "movzbl %b[low], %k[index]\n\t"
        "or %c[r1](%[tab],%[index],8), %[pair0]\n\t"
        "movzbl %b[high], %k[index]\n\t"
        "mov %c[r4](%[tab],%[index],8), %[pair1]\n\t"
        "shr $8, %k[low]\n\t"
        "shr $8, %k[high]\n\t"
        "xor %[pair0], %[sum]\n\t"
        "movzbl %b[high], %k[index]\n\t"
        "or %c[r5](%[tab],%[index],8), %[pair1]\n\t"
        "movzbl %b[low], %k[index]\n\t"
        "shr $8, %k[low]\n\t"
        "mov %c[r2](%[tab],%[index],8), %[pair0]\n\t"
        "or %c[r3](%[tab],%[low],8), %[pair0]\n\t"
        "xor %[pair1], %[sum]\n\t"
        "shr $8, %k[high]\n\t"
        "movzbl %b[high], %k[index]\n\t"
        "shr $8, %k[high]\n\t"
        "mov %c[r6](%[tab],%[index],8), %[pair1]\n\t"
        "or %c[r7](%[tab],%[high],8), %[pair1]\n\t"
        "xor %[pair0], %[sum]\n\t"
        "xor %[pair1], %[sum]"
        : [sum] "+r"(sum), [low] "=&r"(low), [high] "=&r"(high), [index] "=&r"(index), [pair0] "=&r"(pair0),
          [pair1] "=&r"(pair1)
        : [keyed] "r"(keyed), [tab] "r"(derived::SPLookup.data()), "m"(derived::SPLookup), [r0] "i"(0 * kRow), [r1] "i"(1 * kRow),
          [r2] "i"(2 * kRow), [r3] "i"(3 * kRow), [r4] "i"(4 * kRow), [r5] "i"(5 * kRow), [r6] "i"(6 * kRow),
          [r7] "i"(7 * kRow)
        : "cc");
    return sum;
}

}  // namespace
}  // namespace vantrel::word
