// Standard output, with its failures named.
#pragma once

#include <cstdio>
#include <string_view>

namespace vantrel::cli {

// fwrite of `bytes` to `file`, a MiB at a time: the same bytes in one write of several MiB into a file
// took up to three times as long in the kernel (Linux 6.18, ext4) as in MiB writes. Returns false,
// errno telling why, when a write fails.
bool WriteInSlices(std::FILE* file, std::string_view bytes);

// Writes `bytes` to standard output. Throws OutputClosed when the reader has gone (a closed pipe), and
// BadData naming the reason for any other failure (a full disk).
void WriteStandardOutput(std::string_view bytes);

// Flushes standard output, with the failures of WriteStandardOutput.
void FlushStandardOutput();

}  // namespace vantrel::cli
