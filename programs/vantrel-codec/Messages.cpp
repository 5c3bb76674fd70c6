#include "programs/vantrel-codec/Messages.h"

#include <utility>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

void RefuseZeroByte(std::string_view text, std::string_view what) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) throw ZeroByteError(what, zero);
}

// The stored bytes of a cipher text written in `form`, kept in `converted` where the form differs.
std::string_view StoredFrom(std::string_view cipher, CipherForm form, std::string& converted) {
    switch (form) {
        case CipherForm::Hex:
            converted = FromHex(cipher);
            RefuseZeroByte(converted, "the decoded cipher text");
            return converted;
        case CipherForm::Utf8:
            RefuseZeroByte(cipher, "the cipher text");
            converted = std::string(Utf8ToStored(cipher).View());
            return converted;
        case CipherForm::Armoured: break;
    }
    RefuseZeroByte(cipher, "the cipher text");
    return cipher;
}

std::string WrittenIn(std::string_view stored, CipherForm form) {
    switch (form) {
        case CipherForm::Hex: return ToHex(stored);
        case CipherForm::Utf8: return std::string(StoredToUtf8(stored).View());
        case CipherForm::Armoured: break;
    }
    return std::string(stored);
}

// The outcomes of the messages that reached the library, `results[i]` belonging to `outcomes[at[i]]`.
template <class Fill>
void Deliver(std::vector<MessageOutcome>& outcomes, const std::vector<std::size_t>& at,
             const std::vector<LibraryBytes>& results, Fill fill) {
    for (std::size_t i = 0; i < results.size(); ++i) fill(outcomes[at[i]], results[i].View());
}

}  // namespace

BadData ZeroByteError(std::string_view what, std::uint64_t offset) {
    return BadData(std::string(what) + " holds a zero byte at offset " + std::to_string(offset) +
                   ", where the library's C interface would cut it");
}

std::vector<MessageOutcome> EncryptMessages(const std::vector<std::string_view>& texts, CipherForm form) {
    std::vector<MessageOutcome> outcomes(texts.size());
    std::vector<std::string_view> accepted;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            RefuseZeroByte(texts[i], "the text");
            accepted.push_back(texts[i]);
            at.push_back(i);
        } catch (const BadData& error) {
            outcomes[i].problem = error.what();
        }
    }
    Deliver(outcomes, at, EncryptEach(accepted),
            [form](MessageOutcome& outcome, std::string_view armoured) { outcome.output = WrittenIn(armoured, form); });
    return outcomes;
}

std::vector<MessageOutcome> DecryptMessages(const std::vector<std::string_view>& ciphers, CipherForm form,
                                            const std::string& key) {
    std::vector<MessageOutcome> outcomes(ciphers.size());
    std::vector<std::string> converted(ciphers.size());
    std::vector<std::string_view> stored;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < ciphers.size(); ++i) {
        try {
            const std::string_view bytes = StoredFrom(ciphers[i], form, converted[i]);
            if (bytes.empty()) continue;
            stored.push_back(bytes);
            at.push_back(i);
        } catch (const BadData& error) {
            outcomes[i].problem = error.what();
        }
    }
    Deliver(outcomes, at, DecryptEach(stored, key), [](MessageOutcome& outcome, std::string_view plain) {
        // As Decrypt gives it: the zero padding, and whatever follows a zero byte, dropped.
        plain = plain.substr(0, plain.find('\0'));
        if (plain.empty()) outcome.problem = "the cipher text deciphers to nothing";
        else outcome.output = std::string(plain);
    });
    return outcomes;
}

std::string EncryptText(std::string_view plain, CipherForm form) {
    MessageOutcome outcome = std::move(EncryptMessages({plain}, form).front());
    if (outcome.problem) throw BadData(*outcome.problem);
    return std::move(outcome.output);
}

std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key) {
    MessageOutcome outcome = std::move(DecryptMessages({cipher}, form, key).front());
    if (outcome.problem) throw BadData(*outcome.problem);
    return std::move(outcome.output);
}

}  // namespace vantrel::cli
