// The message layer under every engine choice this machine runs (tests/support/ForcedEngine.h)
// against the word engine alone, on any input.
//
// Input: one byte n, then a key of n % 17 bytes, then one byte r, then the payload. The payload is
// repeated 1 + r % 9 times, so that an input of at most 1 KiB still reaches past two batches of the
// widest kernel. The text is enciphered, the result deciphered under the key, and the text itself read
// as a cipher text (mostly damaged armour); every choice must give the word engine's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interface/Message.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/ForcedEngine.h"

namespace {

using vantrel::test::EngineChoice;

struct Results {
    std::string cipher, deciphered, read;
};

Results Run(const EngineChoice& choice, const std::string& text, const std::string& key) {
    const vantrel::test::ForcedEngine forced(choice);
    Results results;
    results.cipher = vantrel::EncryptMessage(text, key);
    results.deciphered = vantrel::DecryptMessage(results.cipher, key);
    results.read = vantrel::DecryptMessage(text, key);
    return results;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input = vantrel::fuzz::Bytes(data, size);
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 17, size - 2);
    const std::string key(input.substr(1, keyLength));
    const std::size_t copies = 1 + data[1 + keyLength] % 9;
    const std::string_view payload = input.substr(2 + keyLength);
    std::string text;
    for (std::size_t i = 0; i < copies; ++i) text += payload;

    static const auto choices = vantrel::test::SupportedEngineChoices();
    const Results expected = Run(choices.front(), text, key);
    for (const auto& choice : choices) {
        const Results ours = Run(choice, text, key);
        vantrel::fuzz::Check(ours.cipher == expected.cipher, "EncryptMessage differs from the word engine's");
        vantrel::fuzz::Check(ours.deciphered == expected.deciphered, "deciphering differs from the word engine's");
        vantrel::fuzz::Check(ours.read == expected.read, "reading the text differs from the word engine's");
    }
    return 0;
}
