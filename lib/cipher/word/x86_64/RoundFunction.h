// The word engine's round in x86-64 assembly (GNU syntax), for compilers that take GNU inline
// assembly. Written out by hand: the compilers made the C++ round (portable/) into markedly more
// instructions a round and block, and a short text waits on this round's latency (docs/performance.md).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/word/DerivedTables.h"

namespace vantrel::word {
namespace {

constexpr std::size_t kRowBytes = sizeof(derived::SPLookup[0]);

// One walk: `walk` gets four windows into its low 32 bits (PRELUDE), then each in turn is a lookup
// in rows FIRST to FIRST + 3 (a shift and a byte move a window), and the lookups join `sum` in ORed
// pairs, so the sum waits for at most one pair after the last lookup. (S-P values of different
// groups share no bits, so XOR and OR agree on them.) One instruction a line, which the formatter
// would run together with PRELUDE.
// clang-format off
#define VANTREL_ADD_WALK(PRELUDE, FIRST)                                                                     \
    asm(PRELUDE                                                                                              \
        "movzbl %b[walk], %k[index]\n\t"                                                                     \
        "shr $8, %k[walk]\n\t"                                                                               \
        "mov %c[row0](%[tab],%[index],8), %[pair0]\n\t"                                                      \
        "movzbl %b[walk], %k[index]\n\t"                                                                     \
        "shr $8, %k[walk]\n\t"                                                                               \
        "or %c[row1](%[tab],%[index],8), %[pair0]\n\t"                                                       \
        "movzbl %b[walk], %k[index]\n\t"                                                                     \
        "shr $8, %k[walk]\n\t"                                                                               \
        "xor %[pair0], %[sum]\n\t"                                                                           \
        "mov %c[row2](%[tab],%[index],8), %[pair1]\n\t"                                                      \
        "or %c[row3](%[tab],%[walk],8), %[pair1]\n\t"                                                        \
        "xor %[pair1], %[sum]"                                                                               \
        : [sum] "+r"(sum), [walk] "=&r"(walk), [index] "=&r"(index), [pair0] "=&r"(pair0), [pair1] "=&r"(pair1) \
        : [keyed] "r"(keyed), [tab] "r"(derived::SPLookup.data()), "m"(derived::SPLookup),                  \
          [row0] "i"((FIRST) * kRowBytes), [row1] "i"((FIRST + 1) * kRowBytes),                              \
          [row2] "i"((FIRST + 2) * kRowBytes), [row3] "i"((FIRST + 3) * kRowBytes)                           \
        : "cc")
// clang-format on

// AddRoundFunction of portable/RoundFunction.h, the same function: the low 32 bits of `keyed` hold
// the windows of rows 0 to 3, the high 32 bits those of rows 4 to 7. The two walks are two
// statements, one after the other, which ran two blocks side by side faster than interleaved walks
// (docs/performance.md).
inline std::uint64_t AddRoundFunction(std::uint64_t keyed, std::uint64_t sum) {
    std::uint64_t walk, index, pair0, pair1;
    VANTREL_ADD_WALK("mov %k[keyed], %k[walk]\n\t", 0);
    VANTREL_ADD_WALK("mov %[keyed], %[walk]\n\tshr $32, %[walk]\n\t", 4);
    return sum;
}

#undef VANTREL_ADD_WALK

}  // namespace
}  // namespace vantrel::word
