/*
 * On Windows, stdin and stdout are switched to binary mode and the terminal test uses _isatty;
 * elsewhere binary mode does nothing and isatty is used. Report gives every message the same
 * "vantrel-codec: " prefix and line end.
 */
#include "tools/vantrel-codec/Terminal.h"

#include <cstdio>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace vantrel::cli {

#if defined(_WIN32)

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

#else

void UseBinaryStandardStreams() {}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)) != 0; }

#endif

void Report(const std::string& message) { std::fputs(("vantrel-codec: " + message + "\n").c_str(), stderr); }

}  // namespace vantrel::cli
