// One message through the tool: the checks around the library call and the cipher-text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Options.h"

namespace vantrel::cli {

// The refusal of a zero byte at `offset` of `what` ("the text", "the cipher text"): the C interface reads
// up to the first zero byte, so a text holding one would be cut without a word.
BadData ZeroByteError(std::string_view what, std::uint64_t offset);

// A cipher text in one of its forms: the library's result as it is, or written out in another form.
class EncipheredText {
public:
    explicit EncipheredText(LibraryText armoured) : armoured_(std::move(armoured)) {}
    explicit EncipheredText(std::string written) : written_(std::move(written)) {}

    std::string_view View() const { return armoured_ ? armoured_->View() : std::string_view(written_); }

private:
    std::optional<LibraryText> armoured_;
    std::string written_;
};

// Enciphers the zero-terminated `text` and writes the cipher text in `form`, copying it only where the
// form differs from the library's.
EncipheredText EncipherText(const char* text, CipherForm form);

// Enciphers `plain` and writes the cipher text in `form`. Throws BadData, naming the offset, when
// `plain` holds a zero byte. Empty for an empty text.
std::string EncryptText(std::string_view plain, CipherForm form);

// Reads a cipher text written in `form` and deciphers it under `key`. Throws BadData on bad
// hexadecimal, on a zero byte (naming its offset), and when a non-empty cipher text deciphers to
// nothing. Empty for an empty cipher text.
std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key);

}  // namespace vantrel::cli
