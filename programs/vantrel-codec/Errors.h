// The tool's two kinds of failure. Each has its own exit status, so scripts can tell a mistyped
// command from a stored value that does not decipher.
#pragma once

#include <stdexcept>

namespace vantrel::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitBadData = 1;
inline constexpr int ExitUsage = 2;

// The command line cannot be carried out as given: an unknown option, a missing key, an unreadable file.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The input cannot be turned into a faithful result: a zero byte, bad hexadecimal, a cipher text that
// deciphers to nothing.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Standard output was closed by its reader (`| head`): the run stops without a message, as a pipeline
// expects, and exits with ExitBadData.
struct OutputClosed : std::runtime_error {
    OutputClosed() : std::runtime_error("the output was closed") {}
};

}  // namespace vantrel::cli
