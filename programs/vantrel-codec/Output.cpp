/*
 * Writes to standard output in slices of up to a MiB and turns a failed write or flush into an
 * exception: OutputClosed when errno is EPIPE, BadData naming the system's reason otherwise.
 */
#include "programs/vantrel-codec/Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "programs/vantrel-codec/Errors.h"

namespace vantrel::cli {

namespace {

[[noreturn]] void WriteFailed() {
    if (errno == EPIPE) throw OutputClosed();
    throw BadData(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace

bool WriteInSlices(std::FILE* file, std::string_view bytes) {
    // 1 << 20 bytes is one MiB; substr clips the last slice to whatever remains.
    constexpr std::size_t SliceBytes = std::size_t{1} << 20;
    for (std::size_t at = 0; at < bytes.size(); at += SliceBytes) {
        const std::string_view slice = bytes.substr(at, SliceBytes);
        if (std::fwrite(slice.data(), 1, slice.size(), file) != slice.size()) return false;
    }
    return true;
}

void WriteStandardOutput(std::string_view bytes) {
    if (!WriteInSlices(stdout, bytes)) WriteFailed();
}

void FlushStandardOutput() {
    if (std::fflush(stdout) != 0) WriteFailed();
}

}  // namespace vantrel::cli
