// The S-box circuits of three-input gates, each gate one vpternlogq, for the AVX-512 kernels. Included
// only by files built for AVX-512, and everything here has internal linkage, so that no instance of it
// can reach a caller built for a plainer CPU.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/SBoxCircuitsTernary.h"

namespace vantrel {
namespace {

using Word512 = std::uint64_t __attribute__((vector_size(64)));

// The three-input gate of the ternary circuits: one vpternlogq.
struct TernaryLogic512 {
    template <unsigned Table>
    static Word512 Apply(Word512 a, Word512 b, Word512 c) {
        return reinterpret_cast<Word512>(_mm512_ternarylogic_epi64(
            reinterpret_cast<__m512i>(a), reinterpret_cast<__m512i>(b), reinterpret_cast<__m512i>(c), Table));
    }
};

struct TernaryCircuits512 {
    template <std::size_t Box, typename W>
    static void SBox(const W* in, W* out) {
        SBoxTernary<Box, TernaryLogic512>(in, out);
    }
};

}  // namespace
}  // namespace vantrel
