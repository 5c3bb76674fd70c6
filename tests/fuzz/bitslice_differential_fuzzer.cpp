// The bitsliced engine at every CPU level this machine runs, against the reference block transform.
//
// Input: one byte n, then a key of n % 17 bytes (the key schedule reads at most 8 and drops the high
// bit of each), then the blocks: every whole 8 bytes that remain. Each level enciphers and deciphers
// them into a buffer of exactly their size, so a write past the last block reaches the sanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cipher/bitslice/BitsliceEngine.h"
#include "tests/support/ReferenceBlocks.h"

namespace {

using vantrel::CipherDirection;

void CheckLevel(vantrel::CpuLevel level, const vantrel::SubKeyTable& subKey, const std::string& blocks,
                CipherDirection direction, const std::string& expected) {
    const std::size_t count = blocks.size() / 8;
    std::vector<std::uint8_t> out(blocks.size());
    const auto key = vantrel::MakeBitsliceKey(subKey, direction);
    if (!vantrel::BitsliceCipherBlocks(level, key, vantrel::test::Bytes(blocks), out.data(), count)) std::abort();
    if (std::string(out.begin(), out.end()) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 17, size - 1);
    const std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
    const std::size_t rest = size - 1 - keyLength;
    const std::string blocks(reinterpret_cast<const char*>(data + 1 + keyLength), rest - rest % 8);

    vantrel::SubKeyTable subKey{};
    vantrel::MakeSubKeys(key, subKey);
    for (const auto direction : {CipherDirection::Encrypt, CipherDirection::Decrypt}) {
        const std::string expected = vantrel::test::ReferenceBlocks(subKey, blocks, direction);
        for (const auto level : vantrel::SupportedCpuLevels()) CheckLevel(level, subKey, blocks, direction, expected);
    }
    return 0;
}
