// Built with -mavx512f -mavx512bw -mavx512vbmi -mgfni (cipher/CMakeLists.txt), and only where the
// compiler offers them: the AVX-512 kernel for CPUs with VBMI and GFNI, whose transposes move bytes
// (ByteSlicer512.h).
#include "cipher/bitslice/avx512vbmi/ByteSlicer512.h"
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"
#include "cipher/bitslice/avx512/TernaryCircuits512.h"

namespace vantrel {

void BitsliceKernelAvx512Vbmi(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word512, TernaryCircuits512, ByteSlicer512>(key, in, out, blocks);
}

void BitsliceSBoxesAvx512Vbmi(const std::uint64_t* in, std::uint64_t* out) {
    SBoxLayer<Word512, TernaryCircuits512>(in, out);
}

}  // namespace vantrel
