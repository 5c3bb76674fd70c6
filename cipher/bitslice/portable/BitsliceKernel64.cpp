#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

void BitsliceKernel64(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<std::uint64_t>(key, in, out, blocks);
}

}  // namespace vantrel
