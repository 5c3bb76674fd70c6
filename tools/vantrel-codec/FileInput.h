// Whole files and standard input, read as bytes.
#pragma once

#include <cstdio>
#include <string>

namespace vantrel::cli {

// Everything left in `stream`. Throws BadData when reading fails part way.
std::string ReadAll(std::FILE* stream);

// The whole content of the file at `path`. Throws UsageError, naming the file and the reason, when it
// cannot be opened or read (a directory, say).
std::string ReadFile(const std::string& path);

}  // namespace vantrel::cli
