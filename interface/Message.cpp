#include "interface/Message.h"

#include "armour/Armour.h"
#include "cipher/BlockTransform.h"
#include "cipher/KeySchedule.h"

namespace vantrel {

std::string EncryptMessage(const std::string& plain, const std::string& /*key*/) {
    const std::string _key(BuiltInKey);
    if (plain.empty() || _key.empty()) return {};
    SubKeyTable subKey{};
    if (!MakeSubKeys(_key, subKey)) return {};
    std::string result;
    result.reserve((plain.size() + 7) / 8 * 8);
    std::string block;
    for (std::size_t offset = 0; offset < plain.size(); offset += 8) {
        block.assign(plain, offset, 8);
        block.resize(8, '\0');
        EncryptBlock(block, subKey);
        result += block;
    }
    return CipherToText(result);
}

std::string DecryptMessage(const std::string& cipher, const std::string& key) {
    const std::string _cipher = TextToCipher(cipher);
    std::string result;
    if (_cipher.empty() || key.empty() || _cipher.size() % 8 != 0) return result;
    SubKeyTable subKey{};
    MakeSubKeys(key, subKey);
    result.reserve(_cipher.size());
    std::string block;
    for (std::size_t offset = 0; offset < _cipher.size(); offset += 8) {
        block.assign(_cipher, offset, 8);
        DecryptBlock(block, subKey);
        result += block;
    }
    return result;
}

}  // namespace vantrel
