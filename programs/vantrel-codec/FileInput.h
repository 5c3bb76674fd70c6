// Files and standard input, read as bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace vantrel::cli {

// The input of a run, read in parts.
class InputFile {
public:
    // Standard input for no path or "-"; otherwise the file at `path` (UTF-8 on Windows too). Throws
    // UsageError, naming the file and the reason, when it cannot be opened.
    explicit InputFile(const std::optional<std::string>& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to `size` bytes; 0 at the end. Throws, naming the input and the reason: UsageError when a
    // file fails at its first read (a directory, say), BadData when reading fails part way.
    std::size_t Read(char* buffer, std::size_t size);

    // The size of a regular file, known in advance; none for pipes and terminals.
    std::optional<std::uint64_t> Size() const;

private:
    std::FILE* file_;
    bool ownsFile_;
    std::string name_;  // as messages show it
    bool readAny_ = false;
};

// The whole content of the file at `path`. Throws UsageError, naming the file and the reason, when it
// cannot be opened or read.
std::string ReadFile(const std::string& path);

}  // namespace vantrel::cli
