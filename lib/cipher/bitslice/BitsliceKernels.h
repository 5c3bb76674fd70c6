// The bitsliced kernels, one per CPU level (cpu/CpuFeatures.h), each in the folder of its level and in a
// translation unit of its own built for the instruction set it needs. Callers go through
// BitsliceEngine.h, which calls a wide kernel only at a level that the CPU runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceKey.h"

namespace vantrel {

// Each runs the cipher over `blocks` 8-byte blocks from `in` to `out` (which may be `in`, but must
// not overlap it otherwise), in batches of 128, 256 or 512 blocks; a short last batch is zero-filled
// in scratch space and only its real blocks are written out.
void BitsliceKernelPortable(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernelAvx2(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernelAvx512(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);
void BitsliceKernelAvx512Vbmi(const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

// Each runs one S-box layer with the circuits and word type of the kernel of its name: in holds 48
// words of 2, 4, 8 or 8 64-bit lanes (the S-box inputs, six per box in box order), out gets 32 (four
// outputs per box). For tests, so that they run each kernel's own code at its width.
void BitsliceSBoxesPortable(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxesAvx2(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxesAvx512(const std::uint64_t* in, std::uint64_t* out);
void BitsliceSBoxesAvx512Vbmi(const std::uint64_t* in, std::uint64_t* out);

}  // namespace vantrel
