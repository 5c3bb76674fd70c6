// The portable kernel: words of two 64-bit lanes as a generic GCC vector, which every x86-64 runs with
// SSE2 (and any other target in some form), with no flags of its own. SSE2 has AND-NOT and 16
// registers beside the 64-bit ones, so this runs well ahead of plain 64-bit words (docs/performance.md).
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {
namespace {

using Word128 = std::uint64_t __attribute__((vector_size(16)));

}  // namespace

void BitsliceKernelPortable(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word128, BinaryGateCircuits, ShiftMaskSlicer<32>>(key, in, out, blocks);
}

void BitsliceSBoxesPortable(const std::uint64_t* in, std::uint64_t* out) {
    SBoxLayer<Word128, BinaryGateCircuits>(in, out);
}

}  // namespace vantrel
