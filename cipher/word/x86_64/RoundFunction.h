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

// AddRoundFunction of portable/RoundFunction.h, the same function. Each set of four windows (the low
// and the high 32 bits of `keyed`) is walked by one register shifted eight bits a step: a window costs
// a shift and a byte move. Pairs of lookups are ORed before they join the sum, so the sum waits for at
// most one pair after the last lookup. The two walks are two statements: in this order, two lanes of
// rounds ran 3 % faster than with the walks interleaved.
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, std::uint64_t sum) {
    constexpr std::size_t kRow = sizeof(derived::SPLookup[0]);
    std::uint64_t walk, index, pair0, pair1;
    asm("movzbl %b[keyed], %k[index]\n\t"
        "mov %k[keyed], %k[walk]\n\t"
        "mov %c[r0](%[tab],%[index],8), %[pair0]\n\t"
        "shr $8, %k[walk]\n\t"
        "movzbl %b[walk], %k[index]\n\t"
        "or %c[r1](%[tab],%[index],8), %[pair0]\n\t"
        "shr $8, %k[walk]\n\t"
        "xor %[pair0], %[sum]\n\t"
        "movzbl %b[walk], %k[index]\n\t"
        "shr $8, %k[walk]\n\t"
        "mov %c[r2](%[tab],%[index],8), %[pair1]\n\t"
        "or %c[r3](%[tab],%[walk],8), %[pair1]\n\t"
        "xor %[pair1], %[sum]"
        : [sum] "+r"(sum), [walk] "=&r"(walk), [index] "=&r"(index), [pair0] "=&r"(pair0), [pair1] "=&r"(pair1)
        : [keyed] "r"(keyed), [tab] "r"(derived::SPLookup.data()), "m"(derived::SPLookup), [r0] "i"(0 * kRow),
          [r1] "i"(1 * kRow), [r2] "i"(2 * kRow), [r3] "i"(3 * kRow)
        : "cc");
    asm("mov %[keyed], %[walk]\n\t"
        "shr $32, %[walk]\n\t"
        "movzbl %b[walk], %k[index]\n\t"
        "shr $8, %k[walk]\n\t"
        "mov %c[r4](%[tab],%[index],8), %[pair0]\n\t"
        "movzbl %b[walk], %k[index]\n\t"
        "shr $8, %k[walk]\n\t"
        "or %c[r5](%[tab],%[index],8), %[pair0]\n\t"
        "movzbl %b[walk], %k[index]\n\t"
        "shr $8, %k[walk]\n\t"
        "xor %[pair0], %[sum]\n\t"
        "mov %c[r6](%[tab],%[index],8), %[pair1]\n\t"
        "or %c[r7](%[tab],%[walk],8), %[pair1]\n\t"
        "xor %[pair1], %[sum]"
        : [sum] "+r"(sum), [walk] "=&r"(walk), [index] "=&r"(index), [pair0] "=&r"(pair0), [pair1] "=&r"(pair1)
        : [keyed] "r"(keyed), [tab] "r"(derived::SPLookup.data()), "m"(derived::SPLookup), [r4] "i"(4 * kRow),
          [r5] "i"(5 * kRow), [r6] "i"(6 * kRow), [r7] "i"(7 * kRow)
        : "cc");
    return sum;
}

}  // namespace
}  // namespace vantrel::word
