// The message layer as it was first written, on the bit-string reference (MakeSubKeys, EncryptBlock,
// DecryptBlock, CipherToText, TextToCipher): one allocation or more per block, and plainly correct.
// Tests, fuzz targets and the benchmark hold the library's message layer against it.
#pragma once

#include <string>

#include "armour/ReferenceArmour.h"
#include "cipher/BlockTransform.h"
#include "cipher/KeySchedule.h"
#include "interface/Message.h"

namespace vantrel::test {

inline std::string ReferenceEncryptMessage(const std::string& plain) {
    if (plain.empty()) return {};
    SubKeyTable subKey{};
    MakeSubKeys(std::string(BuiltInKey), subKey);
    std::string cipher;
    std::string block;
    for (std::size_t offset = 0; offset < plain.size(); offset += 8) {
        block.assign(plain, offset, 8);
        block.resize(8, '\0');
        EncryptBlock(block, subKey);
        cipher += block;
    }
    return CipherToText(cipher);
}

inline std::string ReferenceDecryptMessage(const std::string& text, const std::string& key) {
    const std::string cipher = TextToCipher(text);
    if (cipher.empty() || key.empty() || cipher.size() % 8 != 0) return {};
    SubKeyTable subKey{};
    MakeSubKeys(key, subKey);
    std::string plain;
    std::string block;
    for (std::size_t offset = 0; offset < cipher.size(); offset += 8) {
        block.assign(cipher, offset, 8);
        DecryptBlock(block, subKey);
        plain += block;
    }
    return plain;
}

}  // namespace vantrel::test
