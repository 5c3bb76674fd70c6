// Built with -mavx512f (cipher/CMakeLists.txt), and only where the compiler offers it.
#include "cipher/bitslice/BitsliceKernel.h"
#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

using Word512 = std::uint64_t __attribute__((vector_size(64)));

void BitsliceKernel512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    CipherBlocks<Word512>(key, in, out, blocks);
}

}  // namespace vantrel
