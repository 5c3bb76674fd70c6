// The word engine and the one-pass armour against the bit-string reference, on any input: the first
// byte gives a key length (0..16), that many bytes the key, the rest the payload. The payload is read
// as blocks, as bytes to armour, as a text to de-armour, and as a message both ways; every result must
// equal the reference's, byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "armour/ReferenceArmour.h"
#include "armour/ArmourCodec.h"
#include "cipher/BlockTransform.h"
#include "cipher/KeySchedule.h"
#include "cipher/word/WordEngine.h"
#include "interface/Message.h"
#include "tests/support/ReferenceMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A broken property is a finding, like a crash.
void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "engines disagree: %s\n", what);
    std::abort();
}

// The reference costs microseconds per block; longer payloads are cut for the cipher checks.
constexpr std::size_t kMaxCipherBytes = 512;

const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

void CheckBlocks(const std::string& key, const std::string& payload) {
    const std::string blocks = payload.substr(0, payload.size() / 8 * 8);
    vantrel::SubKeyTable subKey{};
    vantrel::MakeSubKeys(key, subKey);
    for (const bool decipher : {false, true}) {
        std::string expected;
        for (std::size_t offset = 0; offset < blocks.size(); offset += 8) {
            std::string block = blocks.substr(offset, 8);
            decipher ? vantrel::DecryptBlock(block, subKey) : vantrel::EncryptBlock(block, subKey);
            expected += block;
        }
        std::string ours(blocks.size(), '\0');
        vantrel::TransformBlocks(decipher ? vantrel::DecipheringSchedule(key) : vantrel::EncipheringSchedule(key),
                                 Bytes(blocks), reinterpret_cast<std::uint8_t*>(ours.data()), blocks.size() / 8);
        Check(ours == expected, decipher ? "TransformBlocks and DecryptBlock" : "TransformBlocks and EncryptBlock");
    }
}

void CheckArmour(const std::string& payload) {
    const std::size_t length = vantrel::ArmouredLength(Bytes(payload), payload.size());
    std::string text(length, '\0');
    vantrel::WriteArmoured(Bytes(payload), payload.size(), text.data());
    Check(text == vantrel::Base64Encode(Bytes(payload), payload.size()), "WriteArmoured and Base64Encode");

    std::string read(vantrel::ReadArmouredBound(payload.size()), '\0');
    read.resize(vantrel::ReadArmoured(payload.data(), payload.size(), reinterpret_cast<std::uint8_t*>(read.data())));
    Check(read == vantrel::Base64Decode(payload), "ReadArmoured and Base64Decode");
}

void CheckMessages(const std::string& key, const std::string& payload) {
    Check(vantrel::EncryptMessage(payload, key) == vantrel::test::ReferenceEncryptMessage(payload),
          "EncryptMessage and the reference message path");
    Check(vantrel::DecryptMessage(payload, key) == vantrel::test::ReferenceDecryptMessage(payload, key),
          "DecryptMessage and the reference message path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLength = data[0] % 17 < size - 1 ? data[0] % 17 : size - 1;
    const std::string key(reinterpret_cast<const char*>(data) + 1, keyLength);
    const std::string payload(reinterpret_cast<const char*>(data) + 1 + keyLength, size - 1 - keyLength);
    CheckArmour(payload);
    const std::string cut = payload.substr(0, kMaxCipherBytes);
    CheckBlocks(key, cut);
    CheckMessages(key, cut);
    return 0;
}
