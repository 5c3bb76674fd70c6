/*
 * Dispatches bitsliced work to the kernel of a CPU level. kKernelAt maps each level to the widest
 * kernel this build holds at or below it. Both the cipher and the S-box entry points refuse a
 * level the CPU does not run before choosing a kernel, so a wide kernel runs only where its
 * instructions exist. The encrypt and decrypt wrappers prepare a key for their direction and run
 * it at the current level.
 */
#include "cipher/bitslice/BitsliceEngine.h"

#include <array>

#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {
namespace {

// The kernel levels that this build holds, as ImplementationLevels takes them.
constexpr std::array<CpuLevel, AllCpuLevels.size()> kKernelAt =
    ImplementationLevels({true, VANTREL_HAVE_AVX2_KERNEL, VANTREL_HAVE_AVX512_KERNEL, VANTREL_HAVE_AVX512_VBMI_KERNEL});

}  // namespace

CpuLevel BitsliceKernelAt(CpuLevel level) { return kKernelAt[static_cast<std::size_t>(level)]; }

bool BitsliceCipherBlocks(CpuLevel level, const BitsliceKey& key, const std::uint8_t* in, std::uint8_t* out,
                          std::size_t blocks) {
    // Checked before the switch, because the switch would call the wide kernel for any level
    // mapped to it.
    if (!CpuRunsLevel(level)) return false;
    switch (BitsliceKernelAt(level)) {
#if VANTREL_HAVE_AVX2_KERNEL
        case CpuLevel::Avx2: BitsliceKernelAvx2(key, in, out, blocks); return true;
#endif
#if VANTREL_HAVE_AVX512_KERNEL
        case CpuLevel::Avx512: BitsliceKernelAvx512(key, in, out, blocks); return true;
#endif
#if VANTREL_HAVE_AVX512_VBMI_KERNEL
        case CpuLevel::Avx512Vbmi: BitsliceKernelAvx512Vbmi(key, in, out, blocks); return true;
#endif
        // The portable level, and any level whose case this build leaves out, falls to the
        // portable kernel with its 128-block batches.
        default: BitsliceKernelPortable(key, in, out, blocks); return true;
    }
}

bool BitsliceSBoxLayer(CpuLevel level, const std::uint64_t* in, std::uint64_t* out) {
    if (!CpuRunsLevel(level)) return false;
    switch (BitsliceKernelAt(level)) {
#if VANTREL_HAVE_AVX2_KERNEL
        case CpuLevel::Avx2: BitsliceSBoxesAvx2(in, out); return true;
#endif
#if VANTREL_HAVE_AVX512_KERNEL
        case CpuLevel::Avx512: BitsliceSBoxesAvx512(in, out); return true;
#endif
#if VANTREL_HAVE_AVX512_VBMI_KERNEL
        case CpuLevel::Avx512Vbmi: BitsliceSBoxesAvx512Vbmi(in, out); return true;
#endif
        default: BitsliceSBoxesPortable(in, out); return true;
    }
}

void BitsliceEncryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    // The key is spread once here and then reused for every batch of this call.
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Encrypt);
    BitsliceCipherBlocks(CurrentCpuLevel(), key, in, out, blocks);
}

void BitsliceDecryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Decrypt);
    BitsliceCipherBlocks(CurrentCpuLevel(), key, in, out, blocks);
}

}  // namespace vantrel
