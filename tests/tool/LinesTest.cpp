// Splitting --lines input into lines.
#include <gtest/gtest.h>

#include "programs/vantrel-codec/Lines.h"

namespace vantrel::cli {
namespace {

// One input, the lines it must split into, and the rule that the case checks.
struct SplitCase {
    std::string_view input;
    std::vector<std::string_view> lines;
    const char* why;
};

TEST(SplitLinesTest, Cases) {
    const SplitCase cases[] = {
        {"", {}, "empty input has no lines"},
        {"\n", {""}, "one empty line"},
        {"a\nb\n", {"a", "b"}, "a final line end makes no extra line"},
        {"a\nb", {"a", "b"}, "a last line without its line end still counts"},
        {"a\r\nb\r\n", {"a", "b"}, "CRLF files read like LF files"},
        {"a\rb\n", {"a\rb"}, "a carriage return inside a line is data"},
        {"a\r", {"a\r"}, "a last carriage return without \\n is data too"},
        {"\n\nx\n\n", {"", "", "x", ""}, "empty lines keep their places"},
        {std::string_view("a\0b\n", 4), {std::string_view("a\0b", 3)}, "a zero byte stays in its line"},
    };
    // Each case's message names the rule, so a failure shows which rule broke.
    for (const SplitCase& c : cases) EXPECT_EQ(SplitLines(c.input), c.lines) << c.why;
}

TEST(WithoutLineEndTest, DropsOneLineEndOnly) {
    // Exactly one line end goes: "\r\n" or "\n". A lone "\r" stays, and "abc\n\n" keeps its first
    // "\n".
    EXPECT_EQ(WithoutLineEnd("abc\r\n"), "abc");
    EXPECT_EQ(WithoutLineEnd("abc\n\n"), "abc\n");
    EXPECT_EQ(WithoutLineEnd("abc\r"), "abc\r");
    EXPECT_EQ(WithoutLineEnd(""), "");
}

}  // namespace
}  // namespace vantrel::cli
