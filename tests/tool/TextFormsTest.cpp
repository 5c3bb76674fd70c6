// The cipher-text forms that vantrel-codec handles itself: the sign of a pasted UTF-8 text, and hexadecimal.
#include <gtest/gtest.h>

#include "armour/Alphabet.h"
#include "tests/support/Hex.h"
#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {
namespace {

using test::FromHex;

// The warning about a pasted UTF-8 text looks for the three characters as the library writes them;
// the two must not drift apart. Expected bytes from Python: "\u6c15\u6c18\u6c1a".encode("utf-8").
TEST(Utf8SymbolFormsTest, AreWhatTheLibraryWritesForTheSymbols) {
    std::string stored;
    for (const auto& symbol : Symbols) stored += {static_cast<char>(symbol.first), static_cast<char>(symbol.second)};
    std::string forms;
    for (const auto& form : Utf8SymbolForms) forms.append(form.begin(), form.end());
    EXPECT_EQ(forms, "\xE6\xB0\x95\xE6\xB0\x98\xE6\xB0\x9A");
    EXPECT_EQ(StoredToUtf8(stored).View(), forms);
}

TEST(HoldsUtf8SymbolsTest, SpotsAPastedCipherText) {
    EXPECT_TRUE(HoldsUtf8Symbols("IR\xE6\xB0\x95xs"));
    EXPECT_TRUE(HoldsUtf8Symbols("4\xE6\xB0\x9A"));
    EXPECT_FALSE(HoldsUtf8Symbols("IR\xEB\xADxs"));
    EXPECT_FALSE(HoldsUtf8Symbols("\xE6\xB0"));
}

// One input and what it must give.
struct Case {
    const char* input;
    const char* expected;
    const char* why;
};

TEST(HexTest, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string hex = ToHex(all);
    EXPECT_EQ(hex.substr(0, 8), "00010203");
    EXPECT_EQ(hex.substr(hex.size() - 4), "feff") << "lower case";
    EXPECT_EQ(cli::FromHex(hex), all);
}

TEST(HexTest, ReadsWrappedAndUpperCaseDumps) {
    const Case cases[] = {
        {"eBAd", "EB AD", "either case"},
        {" eb\tad\r\n49 \n", "EB AD 49", "white space and line ends between digits"},
        {"", "", "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::FromHex(c.input), FromHex(c.expected)) << c.why;
}

// The message FromHex gives for `hex`, or "no error".
std::string HexError(std::string_view hex) {
    try {
        cli::FromHex(hex);
        return "no error";
    } catch (const BadData& error) {
        return error.what();
    }
}

TEST(HexTest, NamesWhatIsWrong) {
    const Case cases[] = {
        {"ebxd", "not hexadecimal at offset 2", "a letter past f"},
        {"eb ad 4", "odd number of hexadecimal digits", "half a byte at the end"},
        {"e", "odd number of hexadecimal digits", "one digit alone"},
        {"0x41", "not hexadecimal at offset 1", "no 0x prefix"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexError(c.input), c.expected) << c.why;
    EXPECT_EQ(HexError(std::string_view("ab\0d", 4)), "not hexadecimal at offset 2") << "a zero byte";
}

}  // namespace
}  // namespace vantrel::cli
