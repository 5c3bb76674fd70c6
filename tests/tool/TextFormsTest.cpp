// The cipher-text forms of vantrel-codec: UTF-8 symbols and hexadecimal.
#include <gtest/gtest.h>

#include "armour/Alphabet.h"
#include "tests/support/Hex.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {
namespace {

using test::FromHex;

// The tool holds its own copy of the symbol bytes, since it sees the library only through its public
// interface; the copy must not drift from the armour's table.
TEST(ArmourCharactersTest, AgreeWithTheArmour) {
    ASSERT_EQ(ArmourCharacters.size(), Symbols.size());
    for (std::size_t i = 0; i < Symbols.size(); ++i) {
        EXPECT_EQ(ArmourCharacters[i].first, Symbols[i].first) << i;
        EXPECT_EQ(ArmourCharacters[i].second, Symbols[i].second) << i;
    }
}

// Expected bytes from Python: "\u6c15\u6c18\u6c1a".encode("utf-8") and .encode("gbk").
TEST(ArmourCharactersTest, Utf8FormsAreThoseOfTheCodePage936Characters) {
    EXPECT_EQ(SymbolsToUtf8("\xEB\xAD\xEB\xAE\xEB\xB0"), "\xE6\xB0\x95\xE6\xB0\x98\xE6\xB0\x9A");
}

// One input and what it must give.
struct Case {
    const char* input;
    const char* expected;
    const char* why;
};

// Armoured on the left, UTF-8 on the right; each pair must convert both ways.
const Case kRespellings[] = {
    {"", "", "empty"},
    {"IR\xEB\xADxsIPoB\xEB\xAE" "4\xEB\xB0", "IR\xE6\xB0\x95xsIPoB\xE6\xB0\x98" "4\xE6\xB0\x9A",
     "the cipher text of \"a\": all three symbols"},
    {"\xEB\xB0\xEB\xB0", "\xE6\xB0\x9A\xE6\xB0\x9A", "adjacent symbols"},
    {"abc", "abc", "ASCII passes"},
};

TEST(SymbolsToUtf8Test, RespellsBothWays) {
    for (const Case& c : kRespellings) {
        EXPECT_EQ(SymbolsToUtf8(c.input), c.expected) << c.why;
        EXPECT_EQ(Utf8ToSymbols(c.expected), c.input) << c.why;
    }
}

TEST(Utf8ToSymbolsTest, LeavesEverythingElseAlone) {
    const Case cases[] = {
        {"\xEB\xAD+/=", "\xEB\xAD+/=", "raw symbols and plain characters already read as the armour"},
        {"\xE6\xB0\x96", "\xE6\xB0\x96", "U+6C16 is not a symbol"},
        {"\xE6\xB0", "\xE6\xB0", "a cut-off form at the end is not read past the text"},
        {"\xE6\xE6\xB0\x95", "\xE6\xEB\xAD", "a form found one byte into a stray lead byte"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToSymbols(c.input), c.expected) << c.why;
}

TEST(SymbolsToUtf8Test, LeavesOtherHighPairsAlone) {
    EXPECT_EQ(SymbolsToUtf8("\xEB\xAF\xEB"), "\xEB\xAF\xEB") << "EB AF is no symbol; a last lone EB is copied";
}

TEST(HoldsUtf8SymbolsTest, SpotsAPastedCipherText) {
    EXPECT_TRUE(HoldsUtf8Symbols("IR\xE6\xB0\x95xs"));
    EXPECT_TRUE(HoldsUtf8Symbols("4\xE6\xB0\x9A"));
    EXPECT_FALSE(HoldsUtf8Symbols("IR\xEB\xADxs"));
    EXPECT_FALSE(HoldsUtf8Symbols("\xE6\xB0"));
}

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
