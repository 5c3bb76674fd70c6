/*
 * Opens the run's input, either standard input or a named file, and reads it as bytes, turning
 * failures into UsageError or BadData with the input's name and the system's reason. InputFile
 * closes only a file it opened itself, and ReadFile reads a whole file in 64 KiB pieces.
 */
#include "programs/vantrel-codec/FileInput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Terminal.h"

namespace vantrel::cli {

namespace {

bool IsStandardInput(const std::optional<std::string>& path) { return !path || *path == "-"; }

}  // namespace

// IsStandardInput is asked three times so that file_, ownsFile_ and name_ agree; when the open
// fails, file_ is null and the constructor throws, so no destructor runs and fclose never sees it.
InputFile::InputFile(const std::optional<std::string>& path)
    : file_(IsStandardInput(path) ? stdin : OpenForReading(*path)),
      ownsFile_(!IsStandardInput(path)),
      name_(IsStandardInput(path) ? "the input" : "'" + *path + "'") {
    if (!file_) throw UsageError("cannot read " + name_ + ": " + std::strerror(errno));
}

InputFile::~InputFile() {
    if (ownsFile_) std::fclose(file_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) {
        const std::string message = "cannot read " + name_ + ": " + std::strerror(errno);
        // A named file that fails before giving any byte, a directory say, counts as a bad command
        // line; standard input, or a failure after bytes arrived, counts as bad data.
        if (ownsFile_ && !readAny_) throw UsageError(message);
        throw BadData(message);
    }
    readAny_ = readAny_ || got > 0;
    return got;
}

std::optional<std::uint64_t> InputFile::Size() const {
#if defined(_WIN32)
    struct _stat64 status;
    if (_fstat64(_fileno(file_), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
#else
    struct stat status;
    if (fstat(fileno(file_), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
#endif
    return static_cast<std::uint64_t>(status.st_size);
}

std::string ReadFile(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), &std::fclose);
    std::string content;
    char buffer[1 << 16];
    std::size_t got = 0;
    while (file && (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
    if (!file || std::ferror(file.get())) throw UsageError("cannot read '" + path + "': " + std::strerror(errno));
    return content;
}

}  // namespace vantrel::cli
