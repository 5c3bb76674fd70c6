// The command line of vantrel-codec.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

enum class Command { None, Encrypt, Decrypt, Inspect, Repair };

// How the cipher text is written (encrypt, repair) or read (decrypt). The plain text is always raw bytes;
// inspect reads stored bytes, whatever the damage.
enum class CipherForm { Armoured, Utf8, Hex };

struct Options {
    Command command = Command::None;
    std::optional<std::string> inputPath;   // none or "-" for standard input
    std::optional<std::string> outputPath;  // none or "-" for standard output
    std::optional<std::string> key;
    std::optional<std::string> keyFile;
    bool lines = false;
    bool json = false;  // inspect: JSON Lines rather than the summary
    unsigned jobs = 1;
    CipherForm form = CipherForm::Armoured;
    bool help = false;
    bool version = false;
};

// Most threads -j accepts: far beyond any useful number, low enough to catch a mistyped one.
inline constexpr unsigned MaxJobs = 256;

// Reads the arguments after the program name. Throws UsageError for anything it cannot carry out: a
// missing or unknown command, an unknown option, a single dash before more than one letter ("-key"), an
// option without its value, an empty or a second FILE, an empty -o FILE, -j out of range, --utf8 with
// --hex, -k with --key-file, --json but for inspect, --hex with inspect or repair, --utf8 with inspect.
// With --help or --version nothing else is checked.
Options ParseArguments(const std::vector<std::string_view>& args);

// The text --help prints.
std::string_view HelpText();

// The key decrypt uses: -k, else the content of --key-file without one final line end, else a
// non-empty `environmentKey` (VANTREL_KEY). Throws UsageError when there is none, when it is empty,
// when the key file cannot be read, or when it holds a zero byte (the C interface would cut the key).
std::string ResolveKey(const Options& options, const char* environmentKey);

// The key inspect and repair use, which they can do without: ResolveKey's, or empty when none is given.
std::string OptionalKey(const Options& options, const char* environmentKey);

}  // namespace vantrel::cli
