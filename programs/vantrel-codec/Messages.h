// Messages through the tool: the checks around the library's calls and the cipher-text forms, for one
// message (a whole input held) or for a list of them (the lines of --lines), which go to the library's
// column calls together.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Options.h"

namespace vantrel::cli {

// The refusal of a zero byte at `offset` of `what` ("the text", "the cipher text"): the C interface reads
// up to the first zero byte, so a text holding one would be cut without a word.
BadData ZeroByteError(std::string_view what, std::uint64_t offset);

// Why a line of --lines that deciphers to a text holding a line break fails: written as it is, it would
// shift every later line of the output.
inline constexpr std::string_view HoldsLineBreak = "deciphers to a text holding a line break";

// What a list of messages gave: one output line for each, "\n" after each, joined; a message that
// failed has an empty line, and its index in the list and why in `problems`, in list order.
struct MessageLines {
    std::string output;
    std::vector<std::pair<std::size_t, std::string>> problems;
};

// Enciphers each text and writes its cipher text in `form`; a text holding a zero byte fails, naming
// the offset. An empty text gives an empty line.
MessageLines EncryptMessages(const std::vector<std::string_view>& texts, CipherForm form);

// Reads each cipher text written in `form` and deciphers it under `key`, cut at the first zero byte, as
// Decrypt gives it. Fails on bad hexadecimal, on a zero byte (naming its offset), when a non-empty
// cipher text deciphers to nothing, and when it deciphers to a text holding a line break, which would
// shift every later line. An empty cipher text gives an empty line.
MessageLines DecryptMessages(const std::vector<std::string_view>& ciphers, CipherForm form, const std::string& key);

// One message, without a line end: EncryptMessages' output for it; throws BadData with its problem.
std::string EncryptText(std::string_view plain, CipherForm form);

// One message as DecryptMessages reads it, whose text may hold line breaks; throws BadData with any
// other problem.
std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key);

// The stored bytes of a cipher text written in `form`, kept in `converted` where the form differs.
// Throws BadData on bad hexadecimal and on a zero byte.
std::string_view StoredFrom(std::string_view cipher, CipherForm form, std::string& converted);

}  // namespace vantrel::cli
