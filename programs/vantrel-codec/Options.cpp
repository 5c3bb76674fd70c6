/*
 * Turns the command line into Options and finds the key. ParseArguments passes each argument to
 * TakeArgument. TakeArgument either takes a positional (the command, then at most one FILE) or
 * matches an option. Only the first usage error is kept, so -h and --version still win over a bad
 * argument. CheckTogether then refuses combinations that do not go together, and the cipher form
 * comes from --utf8 or --hex. ResolveKey takes the key from -k, else --key-file, else the
 * environment. OptionalKey gives an empty key when none of them is set.
 */
#include "programs/vantrel-codec/Options.h"

#include <charconv>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/FileInput.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/Terminal.h"

namespace vantrel::cli {

namespace {

// A raw string, so its quotes and backslashes print as written.
constexpr std::string_view Help = R"(Usage: vantrel-codec encrypt [OPTIONS] [FILE]
       vantrel-codec decrypt (-k KEY | --key-file FILE) [OPTIONS] [FILE]
       vantrel-codec inspect [--lines] [--json] [-k KEY] [OPTIONS] [FILE]
       vantrel-codec repair [--lines] [-k KEY] [--utf8] [OPTIONS] [FILE]

Enciphers a text into the armoured cipher text of libVantrelCodec, or deciphers one. Reads FILE, or
standard input when FILE is missing or "-", and writes to standard output or to the file given by -o.

encrypt always uses the library's built-in key: it ignores -k, --key-file and VANTREL_KEY. It
enciphers the input exactly as read, line ends included, and writes the cipher text and a line end
(nothing for empty input).

decrypt needs a key: -k KEY, else --key-file FILE (its content without a final line end), else the
environment variable VANTREL_KEY. A line end after the cipher text is ignored. The deciphered text is
written exactly, with no line end added.

inspect tells what damage other systems did to stored cipher texts and whether a repair is certain:
counts of clean, repairable and damaged texts and of each kind of damage, with their first lines, or
with --json one JSON object per text. repair writes each text repaired where that is certain, else as
it was, and reports each text left damaged. With --lines each line is a text, else the whole input
is. The key (-k, --key-file, VANTREL_KEY) is optional: with it, lost symbols are restored and padding
is checked.

Options:
  -k, --key KEY        the key for decrypt, inspect and repair
      --key-file FILE  read the key for decrypt from FILE
      --lines          one message per line: each line is enciphered or deciphered on its own and
                       gives one output line, in input order. A "\r" before "\n" is dropped, and an
                       empty line gives an empty line. A line that fails (or, for decrypt, deciphers
                       to a text holding a line break) is reported on standard error with its number
                       and gives an empty line; the exit status is then 1.
  -o, --output FILE    write to FILE rather than standard output ("-"), through a temporary file
                       beside it that replaces FILE only when the whole output is written: a run that
                       stops part way leaves no partial output and an existing FILE as it was
  -j, --jobs N         convert on N threads (1 to 256; default 1); the output keeps the input's order
      --utf8           write the cipher text's three symbols as UTF-8 (U+6C15, U+6C18, U+6C1A) instead
                       of code page 936; decrypt reads them so, as copied from a UTF-8 page or terminal,
                       and reads any other character outside ASCII as two bytes that stand for nothing
      --hex            write or read the cipher text as hexadecimal (decrypt skips white space)
      --json           inspect: one line of JSON per text rather than the summary
  -h, --help           show this help and exit
      --version        show the version and exit

The input is read, converted and written in pieces, so memory stays small whatever its size; the output
is the same as for the whole input in one piece. A problem found part way stops the run after the
pieces before it were written. A run longer than a second shows its progress on standard error when
that is a terminal. A text or cipher text holding a zero byte is refused: the library's C interface
would cut it there. A single dash takes one letter: write -k KEY, not -kKEY.

Exit status: 0 success; 1 bad data (a zero byte, bad hexadecimal, a cipher text that deciphers to
nothing, a text that inspect or repair finds damaged, a failed read or write; a closed output pipe
stops quietly with 1); 2 usage (bad options, no
key for decrypt, a file that cannot be read, an output file that cannot be made).
)";

// The value of an option given as "-k VALUE", "--key VALUE" or "--key=VALUE", or nothing when `arg` is
// not that option. Advances `i` past a separate value.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args, std::size_t& i,
                                            std::string_view shortName, std::string_view longName) {
    // The character after the long name must be "=". So with "--key", "--key-file=x" does not
    // match, because its sixth character is "-"; "--key=" gives an empty value.
    const std::string_view arg = args[i];
    if (arg.starts_with(longName) && arg.size() > longName.size() && arg[longName.size()] == '=')
        return arg.substr(longName.size() + 1);
    // With an empty shortName, only the long name matches.
    if (arg != longName && (shortName.empty() || arg != shortName)) return std::nullopt;
    // A name given as the last argument has no value to take.
    if (i + 1 >= args.size()) throw UsageError("option '" + std::string(arg) + "' needs a value");
    // The next argument is taken whatever it is, so "-k -x" gives the key "-x".
    return args[++i];
}

// The long options, for the hint given when one is written with a single dash.
constexpr std::string_view LongOptions[] = {"--key",  "--key-file", "--output", "--lines", "--jobs",
                                            "--utf8", "--hex",      "--json",   "--help",  "--version"};

// "-key" would otherwise read as "-k" with the value "ey", and "-jobs" as a bad thread count, so a
// single dash takes exactly one letter and its value always follows as an argument of its own.
UsageError LongSingleDash(std::string_view arg) {
    std::string message = "unknown option '" + std::string(arg) + "': one dash takes one letter";
    // For "-key=abc" the name is "-key", which matches "--key" without its first dash, so the hint
    // is "--key=abc".
    const std::string_view name = arg.substr(0, arg.find('='));
    for (std::string_view longOption : LongOptions)
        if (longOption.substr(1) == name) return UsageError(message + "; did you mean '-" + std::string(arg) + "'?");
    // `arg` has at least three characters here, so arg[1] is the letter after the dash.
    if (arg[1] == 'k') return UsageError(message + "; write '-k KEY' or '--key=KEY'");
    if (arg[1] == 'j') return UsageError(message + "; write '-j N' or '--jobs=N'");
    if (arg[1] == 'o') return UsageError(message + "; write '-o FILE' or '--output=FILE'");
    return UsageError(message);
}

unsigned ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    // from_chars for an unsigned type refuses a sign and an overflowing number. The end check
    // refuses trailing text such as "4x", and the range check refuses "0".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > MaxJobs)
        throw UsageError("-j needs a number of threads from 1 to " + std::to_string(MaxJobs) + ", not '" +
                         std::string(text) + "'");
    return jobs;
}

void TakePositional(Options& options, std::string_view arg) {
    // The first positional is the command, the second is FILE, and any third is refused.
    if (options.command == Command::None) {
        if (arg == "encrypt") options.command = Command::Encrypt;
        else if (arg == "decrypt") options.command = Command::Decrypt;
        else if (arg == "inspect") options.command = Command::Inspect;
        else if (arg == "repair") options.command = Command::Repair;
        else throw UsageError("unknown command '" + std::string(arg) + "': use encrypt, decrypt, inspect or repair");
    } else if (!options.inputPath) {
        // "-" is stored here like any other name.
        if (arg.empty()) throw UsageError("FILE is empty: name a file, or give '-' or nothing for standard input");
        options.inputPath = arg;
    } else {
        throw UsageError("more than one FILE: '" + *options.inputPath + "' and '" + std::string(arg) + "'");
    }
}

// The options as seen, before the checks that need all of them.
struct Seen {
    Options options;
    bool utf8 = false;
    bool hex = false;
    bool optionsEnded = false;
};

void TakeArgument(Seen& seen, const std::vector<std::string_view>& args, std::size_t& i) {
    Options& options = seen.options;
    const std::string_view arg = args[i];
    // "-" is a positional, and after "--" every argument is one, so a file named "-x" can be given
    // as "-- -x".
    if (seen.optionsEnded || arg == "-" || !arg.starts_with('-')) return TakePositional(options, arg);
    // A single dash followed by more than one character is refused rather than split into a letter
    // and a value.
    if (!arg.starts_with("--") && arg.size() > 2) throw LongSingleDash(arg);
    if (arg == "--") {
        seen.optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
        options.help = true;
    } else if (arg == "--version") {
        options.version = true;
    } else if (arg == "--lines") {
        options.lines = true;
    } else if (arg == "--utf8") {
        seen.utf8 = true;
    } else if (arg == "--hex") {
        seen.hex = true;
    } else if (arg == "--json") {
        options.json = true;
    } else if (auto key = OptionValue(args, i, "-k", "--key")) {
        options.key = std::string(*key);
    } else if (auto keyFile = OptionValue(args, i, "", "--key-file")) {
        options.keyFile = std::string(*keyFile);
    } else if (auto output = OptionValue(args, i, "-o", "--output")) {
        // Reached by "--output=" or by "-o" followed by an empty argument.
        if (output->empty()) throw UsageError("the output FILE is empty: name a file, or give '-' for standard output");
        options.outputPath = std::string(*output);
    } else if (auto jobs = OptionValue(args, i, "-j", "--jobs")) {
        options.jobs = ParseJobs(*jobs);
    } else {
        throw UsageError("unknown option '" + std::string(arg) + "'");
    }
}

void CheckTogether(const Seen& seen) {
    const Options& options = seen.options;
    // Run only after every argument is seen, since these checks depend on options given in any
    // order.
    if (options.command == Command::None) throw UsageError("missing command: encrypt or decrypt, or inspect or repair");
    if (seen.utf8 && seen.hex) throw UsageError("--utf8 and --hex cannot be used together");
    if (options.json && options.command != Command::Inspect) throw UsageError("--json is for inspect only");
    // inspect reads stored bytes in any form, UTF-8 included: it names the form rather than being told it.
    if (seen.hex && (options.command == Command::Inspect || options.command == Command::Repair))
        throw UsageError("--hex is for encrypt and decrypt only");
    if (seen.utf8 && options.command == Command::Inspect)
        throw UsageError("--utf8 is for encrypt, decrypt and repair: inspect finds UTF-8 symbols itself");
    // The environment key is not part of this check; ResolveKey uses it only when neither option
    // is given.
    if (options.key && options.keyFile) throw UsageError("give the key once: -k or --key-file, not both");
}

}  // namespace

Options ParseArguments(const std::vector<std::string_view>& args) {
    Seen seen;
    std::optional<UsageError> firstError;
    // Each argument's error is caught so parsing goes on, and options seen after a bad argument,
    // such as -h, still count.
    for (std::size_t i = 0; i < args.size(); ++i) {
        try {
            TakeArgument(seen, args, i);
        } catch (const UsageError& error) {
            if (!firstError) firstError = error;
        }
    }
    // Help and version return before any error and before CheckTogether, so "--bogus -h" shows the
    // help and no command is needed.
    if (seen.options.help || seen.options.version) return seen.options;
    if (firstError) throw *firstError;
    CheckTogether(seen);
    // Neither flag leaves the armoured form; CheckTogether has already refused both at once.
    seen.options.form = seen.utf8 ? CipherForm::Utf8 : seen.hex ? CipherForm::Hex : CipherForm::Armoured;
    return seen.options;
}

std::string_view HelpText() { return Help; }

std::string OptionalKey(const Options& options, const char* environmentKey) {
    // An empty environment variable counts as unset. With no source at all, the empty key is
    // returned rather than an error, since inspect and repair work without one.
    if (!options.key && !options.keyFile && !(environmentKey && *environmentKey)) return {};
    return ResolveKey(options, environmentKey);
}

std::string ResolveKey(const Options& options, const char* environmentKey) {
    std::string key;
    if (options.key) {
        key = KeyFromArgument(*options.key);
    } else if (options.keyFile) {
        // One final line end is dropped, so a file holding "abc\n" gives the key "abc".
        key = std::string(WithoutLineEnd(ReadFile(*options.keyFile)));
        if (const std::size_t zero = key.find('\0'); zero != std::string::npos)
            throw UsageError("key file '" + *options.keyFile + "' holds a zero byte at offset " + std::to_string(zero));
    } else if (environmentKey && *environmentKey) {
        // The environment key is read as a C string, so it ends at its first zero byte and needs
        // no zero check.
        key = environmentKey;
    } else {
        throw UsageError("decrypt needs a key: -k KEY, --key-file FILE or VANTREL_KEY");
    }
    // Reached, for example, by a key file holding only "\n".
    if (key.empty()) throw UsageError("the key is empty");
    return key;
}

}  // namespace vantrel::cli
