// Built with -mavx2 (cipher/CMakeLists.txt), and only where the compiler offers it. Its transposes
// shuffle bytes and wider elements (vpshufb and blends) in place of shifts and masks.
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {
namespace {

using Word256 = std::uint64_t __attribute__((vector_size(32)));

}  // namespace

void BitsliceKernelAvx2(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word256, BinaryGateCircuits, ShiftMaskSlicer<8>>(key, in, out, blocks);
}

void BitsliceSBoxesAvx2(const std::uint64_t* in, std::uint64_t* out) {
    SBoxLayer<Word256, BinaryGateCircuits>(in, out);
}

}  // namespace vantrel
