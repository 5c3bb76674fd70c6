// The spellings vantrel-codec accepts for its options. Refused command lines are checked through the
// real program, with their exit status and message (tests/tool/test_cli.py).
#include <gtest/gtest.h>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Options.h"

namespace vantrel::cli {
namespace {

// One command line, the Options it must parse to, and why the case matters.
struct ParseCase {
    std::vector<std::string_view> args;
    Options expected;
    const char* why;
};

// Starts from default Options with the command set, then applies each setter left to right through
// a fold over the comma operator.
Options Make(Command command, auto&&... set) {
    Options o;
    o.command = command;
    (set(o), ...);
    return o;
}

// Compares exactly these eleven fields, so any other field of Options goes unchecked here.
bool Same(const Options& a, const Options& b) {
    return a.command == b.command && a.inputPath == b.inputPath && a.outputPath == b.outputPath && a.key == b.key &&
           a.keyFile == b.keyFile && a.lines == b.lines && a.jobs == b.jobs && a.form == b.form && a.help == b.help &&
           a.version == b.version && a.json == b.json;
}

TEST(ParseArgumentsTest, Spellings) {
    // Each helper returns a setter lambda that captures its value, for Make to apply.
    const auto key = [](const char* k) { return [k](Options& o) { o.key = k; }; };
    const auto file = [](const char* f) { return [f](Options& o) { o.inputPath = f; }; };
    // Sets lines and jobs together. lines(1) stands for --lines with the default job count, as in
    // the inspect case.
    const auto lines = [](unsigned jobs) {
        return [jobs](Options& o) {
            o.lines = true;
            o.jobs = jobs;
        };
    };
    const auto form = [](CipherForm f) { return [f](Options& o) { o.form = f; }; };
    const auto output = [](const char* f) { return [f](Options& o) { o.outputPath = f; }; };
    // The accepted spellings: separate and attached long values, a value that starts with "-",
    // options before the command, "-" as standard input or output, and "--" ending the options.
    const ParseCase cases[] = {
        {{"encrypt"}, Make(Command::Encrypt), "defaults: standard input, armoured, one thread"},
        {{"decrypt", "-k", "K", "in.txt"}, Make(Command::Decrypt, key("K"), file("in.txt")), "separate value"},
        {{"decrypt", "--key=a=b"}, Make(Command::Decrypt, key("a=b")), "long value after the first ="},
        {{"decrypt", "--key", "-x"}, Make(Command::Decrypt, key("-x")), "a value may start with -"},
        {{"-k", "K", "decrypt"}, Make(Command::Decrypt, key("K")), "options before the command"},
        {{"encrypt", "--lines", "-j", "3"}, Make(Command::Encrypt, lines(3)), "separate -j value"},
        {{"encrypt", "-j", "2"}, Make(Command::Encrypt, [](Options& o) { o.jobs = 2; }), "-j on the whole input"},
        {{"encrypt", "--jobs=256", "--lines"}, Make(Command::Encrypt, lines(256)), "the most threads"},
        {{"encrypt", "--utf8"}, Make(Command::Encrypt, form(CipherForm::Utf8)), "UTF-8 symbols"},
        {{"encrypt", "--hex"}, Make(Command::Encrypt, form(CipherForm::Hex)), "hexadecimal"},
        {{"encrypt", "-"}, Make(Command::Encrypt, file("-")), "- is standard input, not an option"},
        {{"encrypt", "-o", "out", "in"}, Make(Command::Encrypt, output("out"), file("in")), "-o takes its FILE"},
        {{"encrypt", "--output=-"}, Make(Command::Encrypt, output("-")), "- is standard output"},
        {{"encrypt", "--output", "-x"}, Make(Command::Encrypt, output("-x")), "a value may start with -"},
        {{"encrypt", "--", "-f"}, Make(Command::Encrypt, file("-f")), "after --, a file named -f"},
        {{"decrypt", "--key-file", "k.txt"},
         Make(Command::Decrypt, [](Options& o) { o.keyFile = "k.txt"; }),
         "key file"},
        {{"inspect", "--lines", "--json", "-k", "K"},
         Make(Command::Inspect, lines(1), key("K"), [](Options& o) { o.json = true; }),
         "inspect as JSON Lines"},
        {{"repair", "--utf8", "-j", "2", "--lines"},
         Make(Command::Repair, lines(2), form(CipherForm::Utf8)),
         "repair writes the UTF-8 form"},
        {{"--help", "--bogus"},
         Make(Command::None, [](Options& o) { o.help = true; }),
         "--help wins over anything wrong"},
    };
    // The whole Options is compared, so a spelling that also sets some unexpected field fails its
    // case.
    for (const ParseCase& c : cases) EXPECT_TRUE(Same(ParseArguments(c.args), c.expected)) << c.why;
}

// One command line that must be refused, and the exact message it must give.
struct RefusedCase {
    std::vector<std::string_view> args;
    std::string_view message;
    const char* why;
};

TEST(ParseArgumentsTest, RefusedSpellings) {
    // The message changes with the mistake. A long option typed with one dash gets a "did you
    // mean" hint with two dashes. An attached short value gets the separate and long forms.
    // Anything else gets no hint, and empty FILE names are refused outright.
    const RefusedCase cases[] = {
        {{"decrypt", "-key", "K"},
         "unknown option '-key': one dash takes one letter; did you mean '--key'?",
         "would read as -k ey and take K as FILE"},
        {{"decrypt", "-key-file=k"},
         "unknown option '-key-file=k': one dash takes one letter; did you mean '--key-file=k'?",
         "long option with its value, one dash short"},
        {{"encrypt", "-lines"},
         "unknown option '-lines': one dash takes one letter; did you mean '--lines'?",
         "a flag, one dash short"},
        {{"decrypt", "-kK"},
         "unknown option '-kK': one dash takes one letter; write '-k KEY' or '--key=KEY'",
         "an attached key cannot be told from a mistyped long option"},
        {{"encrypt", "-j2"},
         "unknown option '-j2': one dash takes one letter; write '-j N' or '--jobs=N'",
         "attached -j goes the same way as attached -k"},
        {{"encrypt", "-oout"},
         "unknown option '-oout': one dash takes one letter; write '-o FILE' or '--output=FILE'",
         "an attached output file, as for -k"},
        {{"encrypt", "-output=x"},
         "unknown option '-output=x': one dash takes one letter; did you mean '--output=x'?",
         "--output one dash short"},
        {{"encrypt", "-o", ""},
         "the output FILE is empty: name a file, or give '-' for standard output",
         "an empty name would be no file"},
        {{"encrypt", "-xy"}, "unknown option '-xy': one dash takes one letter", "no hint for what matches nothing"},
        {{"encrypt", ""},
         "FILE is empty: name a file, or give '-' or nothing for standard input",
         "an empty name would silently read standard input"},
    };
    for (const RefusedCase& c : cases) {
        // A command line that parses without throwing fails its case. A UsageError must then carry
        // exactly the expected message, and any other exception fails the test.
        try {
            ParseArguments(c.args);
            ADD_FAILURE() << c.why;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message) << c.why;
        }
    }
}

}  // namespace
}  // namespace vantrel::cli
