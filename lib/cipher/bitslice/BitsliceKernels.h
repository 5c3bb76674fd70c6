// The bitsliced kernels, one per word width and instruction set, each in its own translation unit
// built for the instruction set it needs. Callers go through BitsliceEngine.h, which calls a wide
// kernel only when the CPU can run it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceKey.h"

namespace vantrel {

// Each runs the cipher over `blocks` 8-byte blocks from `in` to `out` (which may be `in`, but must
// not overlap it otherwise), in batches of 128, 256 or 512 blocks; a short last batch is zero-filled
// in scratch space and only its real blocks are written out.
void BitsliceKernel128(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernel256(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernel512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernel512Vbmi(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

// Each runs one S-box layer with the circuits and word type of the kernel of its name: in holds 48
// words of 2, 4, 8 or 8 64-bit lanes (the S-box inputs, six per box in box order), out gets 32 (four
// outputs per box). For tests, so that they run each kernel's own code at its width.
void BitsliceSBoxes128(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxes256(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxes512(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxes512Vbmi(const std::uint64_t* in, std::uint64_t* out);

}  // namespace vantrel
