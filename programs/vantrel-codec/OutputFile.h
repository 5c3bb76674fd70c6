// The file that -o names, replaced only by a run that writes its whole output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Output written into a temporary file beside the named one, which Commit renames into its place: a run
// that stops part way leaves no partial output, and a file of that name as it was. Where the name is a
// symbolic link (not on Windows), the file it leads to is replaced. A name that is no regular file (a
// pipe, a device) is written directly, as standard output is: there is nothing to replace.
class OutputFile {
public:
    // Makes the temporary file (UTF-8 path on Windows too). Throws UsageError, naming the file and the
    // reason, when it cannot be made or the name is a folder.
    explicit OutputFile(const std::string& path);

    // Removes the temporary file unless Commit succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws OutputClosed when a pipe's reader has gone, BadData naming the file and the reason for any
    // other failure (a full disk).
    void Write(std::string_view bytes);

    // Flushes and closes the file and puts it in place, with the failures of Write.
    void Commit();

private:
    [[noreturn]] void Failed(int error) const;

    std::string name_;       // as messages show it
    std::string target_;     // the path replaced
    std::string temporary_;  // empty when the file is written directly
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

}  // namespace vantrel::cli
