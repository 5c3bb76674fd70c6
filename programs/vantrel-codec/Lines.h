// Input split into messages for --lines, and the line end a whole-input cipher text may carry.
#pragma once

#include <string_view>
#include <vector>

namespace vantrel::cli {

// Splits at each "\n" and drops a "\r" just before it, so files written on Windows read the same. A
// last line without "\n" counts; input that ends with "\n" has no empty line after it, and empty input
// has no lines. The views point into `input`.
std::vector<std::string_view> SplitLines(std::string_view input);

// `text` without one final "\n" or "\r\n", as echo and editors leave after a pasted cipher text.
std::string_view WithoutLineEnd(std::string_view text);

}  // namespace vantrel::cli
