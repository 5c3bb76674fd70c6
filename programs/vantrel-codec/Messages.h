// Messages through the tool one at a time (each line of --lines): the checks around the library's
// one-shot calls and the cipher-text forms. Texts go to the library as lists (see Codec.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Options.h"

namespace vantrel::cli {

// The refusal of a zero byte at `offset` of `what` ("the text", "the cipher text"): the C interface reads
// up to the first zero byte, so a text holding one would be cut without a word.
BadData ZeroByteError(std::string_view what, std::uint64_t offset);

// What one message gave: its output, or why it has none.
struct MessageOutcome {
    std::string output;
    std::optional<std::string> problem;
};

// Enciphers each text and writes its cipher text in `form`; a text holding a zero byte fails, naming
// the offset. An empty text gives an empty output.
std::vector<MessageOutcome> EncryptMessages(const std::vector<std::string_view>& texts, CipherForm form);

// Reads each cipher text written in `form` and deciphers it under `key`, cut at the first zero byte, as
// Decrypt gives it. Fails on bad hexadecimal, on a zero byte (naming its offset), and when a non-empty
// cipher text deciphers to nothing. An empty cipher text gives an empty output.
std::vector<MessageOutcome> DecryptMessages(const std::vector<std::string_view>& ciphers, CipherForm form,
                                            const std::string& key);

// One message of EncryptMessages; throws BadData with its problem.
std::string EncryptText(std::string_view plain, CipherForm form);

// One message of DecryptMessages; throws BadData with its problem.
std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key);

}  // namespace vantrel::cli
