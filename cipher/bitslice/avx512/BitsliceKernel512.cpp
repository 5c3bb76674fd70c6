// Built with -mavx512f (cipher/CMakeLists.txt), and only where the compiler offers it.
#include <immintrin.h>

#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"
#include "cipher/bitslice/SBoxCircuitsTernary.h"

namespace vantrel {

using Word512 = std::uint64_t __attribute__((vector_size(64)));

namespace {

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

void BitsliceKernel512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word512, TernaryCircuits512>(key, in, out, blocks);
}

}  // namespace vantrel
