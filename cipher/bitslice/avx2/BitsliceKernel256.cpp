// Built with -mavx2 (cipher/CMakeLists.txt), and only where the compiler offers it.
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

using Word256 = std::uint64_t __attribute__((vector_size(32)));

void BitsliceKernel256(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word256>(key, in, out, blocks);
}

}  // namespace vantrel
