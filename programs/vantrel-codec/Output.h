// Standard output, with its failures named.
#pragma once

#include <string_view>

namespace vantrel::cli {

// Writes `bytes` to standard output. Throws OutputClosed when the reader has gone (a closed pipe), and
// BadData naming the reason for any other failure (a full disk).
void WriteStandardOutput(std::string_view bytes);

// Flushes standard output, with the failures of WriteStandardOutput.
void FlushStandardOutput();

}  // namespace vantrel::cli
