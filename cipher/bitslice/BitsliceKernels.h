// The bitsliced kernels, one per word width, each in its own translation unit built for the
// instruction set it needs. Each runs the cipher over `blocks` 8-byte blocks from `in` to `out`
// (which may be `in`, but must not overlap it otherwise), in batches of 64, 256 or 512 blocks; a
// short last batch is zero-filled in scratch space and only its real blocks are written out.
// Callers go through BitsliceEngine.h, which calls a wide kernel only when the CPU can run it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceKey.h"

namespace vantrel {

void BitsliceKernel64(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernel256(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernel512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

}  // namespace vantrel
