// The portable kernel: plain 64-bit words, for any x86-64 (and any other 64-bit target).
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

void BitsliceKernel64(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<std::uint64_t, BinaryGateCircuits>(key, in, out, blocks);
}

void BitsliceSBoxes64(const std::uint64_t* in, std::uint64_t* out) {
    SBoxLayer<std::uint64_t, BinaryGateCircuits>(in, out);
}

}  // namespace vantrel
