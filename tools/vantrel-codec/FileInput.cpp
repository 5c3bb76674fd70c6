/*
 * Reads a stream or a named file to its end as bytes through one shared 64 KiB loop. A stream that
 * fails to read throws BadData, and a file that fails throws UsageError, both with the errno text.
 */
#include "tools/vantrel-codec/FileInput.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "tools/vantrel-codec/Errors.h"

namespace vantrel::cli {

namespace {

// Appends the rest of `stream` to `content`; false with errno set when reading fails.
bool ReadInto(std::FILE* stream, std::string& content) {
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, got);
    // fread returns 0 both at end and on error, and ferror tells the two apart, so an empty input
    // still succeeds.
    return !std::ferror(stream);
}

}  // namespace

std::string ReadAll(std::FILE* stream) {
    std::string content;
    if (!ReadInto(stream, content)) throw BadData(std::string("cannot read the input: ") + std::strerror(errno));
    return content;
}

std::string ReadFile(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::string content;
    if (!file || !ReadInto(file.get(), content))
        throw UsageError("cannot read '" + path + "': " + std::strerror(errno));
    return content;
}

}  // namespace vantrel::cli
