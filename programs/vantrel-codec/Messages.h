// Messages through the tool: the checks around the library's calls and the cipher-text forms, for one
// message (a whole input held) or for the lines of a text (--lines), which go to the library's column
// calls together.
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

// What the lines of a text gave: one output line for each, "\n" after each, joined; a line that failed
// has an empty output line, and its index among the lines and why in `problems`, in line order.
struct MessageLines {
    std::size_t count = 0;  // lines
    std::string output;
    std::vector<std::pair<std::size_t, std::string>> problems;
};

// Enciphers each line of `text`, as SplitLines cuts it, and writes its cipher text in `form`; a line
// holding a zero byte fails, naming the offset in the line. An empty line gives an empty line.
MessageLines EncryptLines(std::string_view text, CipherForm form);

// Reads each line of `text` as a cipher text written in `form` and deciphers it under `key`, cut at the
// first zero byte, as Decrypt gives it. A line fails on bad hexadecimal, on a zero byte (naming its
// offset), when it is not empty and deciphers to nothing, and when it deciphers to a text holding a line
// break. An empty line gives an empty line.
MessageLines DecryptLines(std::string_view text, CipherForm form, const std::string& key);

// One message, without a line end: what EncryptLines writes for a line; throws BadData with its problem.
std::string EncryptText(std::string_view plain, CipherForm form);

// One message as DecryptLines reads a line, whose text may hold line breaks; throws BadData with any
// other problem.
std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key);

}  // namespace vantrel::cli
