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

void WriteStandardOutput(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) WriteFailed();
}

void FlushStandardOutput() {
    if (std::fflush(stdout) != 0) WriteFailed();
}

}  // namespace vantrel::cli
