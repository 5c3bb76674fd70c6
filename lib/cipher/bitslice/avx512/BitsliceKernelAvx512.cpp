// Built with -mavx512f -mavx512bw (cipher/CMakeLists.txt), and only where the compiler offers them:
// the AVX-512 kernel for CPUs without VBMI or GFNI. BW, which every AVX-512 CPU but the Xeon Phi has,
// gives the transposes their 16-bit element shuffles.
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"
#include "cipher/bitslice/avx512/TernaryCircuits512.h"

namespace vantrel {

void BitsliceKernelAvx512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word512, TernaryCircuits512>(key, in, out, blocks);
}

void BitsliceSBoxesAvx512(const std::uint64_t* in, std::uint64_t* out) {
    SBoxLayer<Word512, TernaryCircuits512>(in, out);
}

}  // namespace vantrel
