/*
 * Gathers the platform-specific pieces behind one interface. On Windows it sets binary standard
 * streams and converts between UTF-8, wide strings and the ANSI code page. Elsewhere it ignores
 * SIGPIPE and widens pipes on Linux. Report is shared by both.
 */
#include "programs/vantrel-codec/Terminal.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace vantrel::cli {

#if defined(_WIN32)

void UseBinaryStandardStreams() {
    // Without binary mode, the C runtime would alter bytes in cipher text and binary plain text on
    // the way through.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void IgnoreBrokenPipeSignal() {}

void WidenStandardPipes() {}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

std::FILE* OpenForReading(const std::string& path) { return _wfopen(WideFromUtf8(path).c_str(), L"rb"); }

std::string KeyFromArgument(const std::string& argument) {
    const std::wstring wide = WideFromUtf8(argument);
    const int length = static_cast<int>(wide.size());
    // The first call, with no buffer, only measures the result; the second call fills a string of
    // exactly that size.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string Utf8FromWide(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A size of 0 means the conversion failed, and 1 means only the terminator, so both give an
    // empty string.
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    // Length -1 makes the counted size include the terminating zero, which a std::string does not
    // keep.
    utf8.pop_back();  // the terminator
    return utf8;
}

std::wstring WideFromUtf8(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // Giving an explicit length means no terminator is counted, so nothing is removed afterwards.
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

#else

void UseBinaryStandardStreams() {}

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

void WidenStandardPipes() {
#if defined(F_SETPIPE_SZ)
    constexpr int PipeBytes = 1 << 20;  // the most an unprivileged process may ask for by default
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO}) {
        struct stat status {};
        // Only pipes are resized; a refused request leaves the default size, and the result is not
        // checked.
        if (fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode)) fcntl(descriptor, F_SETPIPE_SZ, PipeBytes);
    }
#endif
}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)) != 0; }

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

std::string KeyFromArgument(const std::string& argument) { return argument; }

#endif

// The whole line goes out in one fputs call, so the prefix, message and line end are written
// together.
void Report(const std::string& message) { std::fputs(("vantrel-codec: " + message + "\n").c_str(), stderr); }

}  // namespace vantrel::cli
