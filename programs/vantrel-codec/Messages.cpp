#include "programs/vantrel-codec/Messages.h"

#include <utility>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

void RefuseZeroByte(std::string_view text, std::string_view what) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) throw ZeroByteError(what, zero);
}

std::string ArmouredFrom(std::string_view cipher, CipherForm form) {
    switch (form) {
        case CipherForm::Hex: {
            std::string armoured = FromHex(cipher);
            RefuseZeroByte(armoured, "the decoded cipher text");
            return armoured;
        }
        case CipherForm::Utf8: RefuseZeroByte(cipher, "the cipher text"); return Utf8ToSymbols(cipher);
        case CipherForm::Armoured: break;
    }
    RefuseZeroByte(cipher, "the cipher text");
    return std::string(cipher);
}

}  // namespace

BadData ZeroByteError(std::string_view what, std::uint64_t offset) {
    return BadData(std::string(what) + " holds a zero byte at offset " + std::to_string(offset) +
                   ", where the library's C interface would cut it");
}

EncipheredText EncipherText(const char* text, CipherForm form) {
    LibraryText armoured = LibraryEncrypt(text);
    switch (form) {
        case CipherForm::Hex: return EncipheredText(ToHex(armoured.View()));
        case CipherForm::Utf8: return EncipheredText(SymbolsToUtf8(armoured.View()));
        case CipherForm::Armoured: break;
    }
    return EncipheredText(std::move(armoured));
}

std::string EncryptText(std::string_view plain, CipherForm form) {
    RefuseZeroByte(plain, "the text");
    return std::string(EncipherText(std::string(plain).c_str(), form).View());
}

std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key) {
    const std::string armoured = ArmouredFrom(cipher, form);
    if (armoured.empty()) return {};
    std::string plain(LibraryDecrypt(armoured.c_str(), key).View());
    if (plain.empty()) throw BadData("the cipher text deciphers to nothing");
    return plain;
}

}  // namespace vantrel::cli
