// The bitsliced bulk engine: the block transform of BlockTransform.h over many blocks at once, with
// the same result bit for bit, on the kernel of a CPU level (cpu/CpuFeatures.h).
//
// Blocks lie in memory as 8 bytes each, back to back. `out` may be `in`, but must not overlap it
// otherwise. Any block count is taken, 0 included: a short last batch is zero-filled in scratch
// space and only its real blocks are written out. Design notes: cipher/bitslice/BitsliceLayout.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/bitslice/BitsliceKey.h"
#include "cipher/KeySchedule.h"
#include "cpu/CpuFeatures.h"

namespace vantrel {

// Blocks per batch of the kernel of level `kernel`: one per bit of its word.
constexpr std::size_t BitsliceBatchBlocks(CpuLevel kernel) {
    return kernel == CpuLevel::Avx512 || kernel == CpuLevel::Avx512Vbmi ? 512 : kernel == CpuLevel::Avx2 ? 256 : 128;
}

// The level of the kernel that runs at CPU level `level`: the widest that this build holds at or
// below it.
CpuLevel BitsliceKernelAt(CpuLevel level);

// EncryptBlock on each of `blocks` blocks, at CurrentCpuLevel(). The key is spread out once per
// call, so one call per message is the intended use.
void BitsliceEncryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

// DecryptBlock on each of `blocks` blocks, at CurrentCpuLevel().
void BitsliceDecryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

// The same on the kernel of BitsliceKernelAt(level) with a prepared key (its direction decides between
// the two). Returns false, writing nothing, when the CPU does not run `level`.
bool BitsliceCipherBlocks(CpuLevel level, const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out,
                          std::size_t blocks);

// One S-box layer of the kernel of BitsliceKernelAt(level), its own circuits built for its instruction
// set: in holds 48 words of BitsliceBatchBlocks(BitsliceKernelAt(level)) / 64 64-bit lanes each (six
// S-box inputs per box, in box order, first input most significant), out gets 32 such words (four
// outputs per box, most significant first). For tests. Returns false, writing nothing, when the CPU
// does not run `level`.
bool BitsliceSBoxLayer(CpuLevel level, const std::uint64_t* in, std::uint64_t* out);

}  // namespace vantrel
