/*
 * Sends a run of 8-byte blocks to the bitsliced kernel of a given word width, and wraps that
 * dispatch for encryption and decryption at the width CurrentBitsliceWidth reports.
 */
#include "cipher/bitslice/BitsliceEngine.h"

#include "cipher/bitslice/BitsliceKernels.h"

namespace vantrel {

bool BitsliceCipherBlocks(BitsliceWidth width, const BitsliceKey& key, const std::uint8_t* in,
                          std::uint8_t* out, std::size_t blocks) {
    // An unsupported width returns false before any kernel runs, so out is left unwritten; the
    // default case covers widths whose kernels the #if guards leave out.
    if (!BitsliceWidthSupported(width)) return false;
    switch (width) {
        case BitsliceWidth::Bits64: BitsliceKernel64(key, in, out, blocks); return true;
#if VANTREL_HAVE_AVX2_KERNEL
        case BitsliceWidth::Bits256: BitsliceKernel256(key, in, out, blocks); return true;
#endif
#if VANTREL_HAVE_AVX512_KERNEL
        case BitsliceWidth::Bits512: BitsliceKernel512(key, in, out, blocks); return true;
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
    // Both directions share the same kernels: only the key that MakeBitsliceKey builds differs.
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Decrypt);
    BitsliceCipherBlocks(CurrentBitsliceWidth(), key, in, out, blocks);
}

}  // namespace vantrel
