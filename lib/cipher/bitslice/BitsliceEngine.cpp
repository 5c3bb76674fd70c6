#include "cipher/bitslice/BitsliceEngine.h"

#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

bool BitsliceCipherBlocks(BitsliceWidth width, const BitsliceKey& key, const std::uint8_t* in,
                          std::uint8_t* out, std::size_t blocks) {
    if (!BitsliceWidthSupported(width)) return false;
    switch (width) {
        case BitsliceWidth::Bits128: BitsliceKernel128(key, in, out, blocks); return true;
#if VANTREL_HAVE_AVX2_KERNEL
        case BitsliceWidth::Bits256: BitsliceKernel256(key, in, out, blocks); return true;
#endif
#if VANTREL_HAVE_AVX512_KERNEL
        case BitsliceWidth::Bits512: BitsliceKernel512(key, in, out, blocks); return true;
#endif
#if VANTREL_HAVE_AVX512_VBMI_KERNEL
        case BitsliceWidth::Bits512Vbmi: BitsliceKernel512Vbmi(key, in, out, blocks); return true;
#endif
        default: return false;
    }
}

bool BitsliceSBoxLayer(BitsliceWidth width, const std::uint64_t* in, std::uint64_t* out) {
    if (!BitsliceWidthSupported(width)) return false;
    switch (width) {
        case BitsliceWidth::Bits128: BitsliceSBoxes128(in, out); return true;
#if VANTREL_HAVE_AVX2_KERNEL
        case BitsliceWidth::Bits256: BitsliceSBoxes256(in, out); return true;
#endif
#if VANTREL_HAVE_AVX512_KERNEL
        case BitsliceWidth::Bits512: BitsliceSBoxes512(in, out); return true;
#endif
#if VANTREL_HAVE_AVX512_VBMI_KERNEL
        case BitsliceWidth::Bits512Vbmi: BitsliceSBoxes512Vbmi(in, out); return true;
#endif
        default: return false;
    }
}

void BitsliceEncryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out,
                           std::size_t blocks) {
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Encrypt);
    BitsliceCipherBlocks(CurrentBitsliceWidth(), key, in, out, blocks);
}

void BitsliceDecryptBlocks(const SubKeyTable& subKey, const std::uint8_t* in, std::uint8_t* out,
                           std::size_t blocks) {
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Decrypt);
    BitsliceCipherBlocks(CurrentBitsliceWidth(), key, in, out, blocks);
}

}  // namespace vantrel
