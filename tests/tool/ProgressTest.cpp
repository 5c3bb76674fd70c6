// The progress line, and the watch for UTF-8 symbols across parts of the input.
#include <gtest/gtest.h>

#include "programs/vantrel-codec/Progress.h"
#include "programs/vantrel-codec/StreamForms.h"

namespace vantrel::cli {
namespace {

TEST(ProgressLineTest, Forms) {
    // MiB is 1,048,576 bytes.
    constexpr std::uint64_t MiB = 1 << 20;
    // 64 of 512 MiB is 12.5%, shown as 12%, so the share is cut down, not rounded. 64 MiB in 2.0
    // seconds is 32.0 MiB/s.
    EXPECT_EQ(ProgressLine(64 * MiB, 512 * MiB, 2.0), "64.0 MiB of 512.0 MiB (12%), 32.0 MiB/s");
    // Without a total there is no "of" and no share. 1.5 MiB in 0.5 seconds is 3.0 MiB/s.
    EXPECT_EQ(ProgressLine(3 * MiB / 2, std::nullopt, 0.5), "1.5 MiB, 3.0 MiB/s") << "a pipe has no total";
    // Ten bytes print as 0.0 MiB. A zero total gives no share and zero seconds give no rate.
    EXPECT_EQ(ProgressLine(10, 0, 0), "0.0 MiB of 0.0 MiB") << "no share of nothing, no rate at the start";
    EXPECT_EQ(ProgressLine(20, 10, 1), "0.0 MiB of 0.0 MiB, 0.0 MiB/s") << "a file that grew: no share over 100%";
}

TEST(Utf8SymbolWatchTest, SeesACharacterSplitBetweenParts) {
    const std::string utf8 = "\xE6\xB0\x95";  // U+6C15
    // Cuts 0 to 3 split the character at every point between the two calls to Seen.
    for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
        Utf8SymbolWatch watch;
        // At cut 3 the whole character is already in the first part, so the expectation binds only
        // for cuts inside the character.
        EXPECT_FALSE(watch.Seen("QUJD" + utf8.substr(0, cut)) && cut < 3) << cut;
        // At cut 3 this part is "QUJD" alone, and Seen must still return true, so a character
        // found in an earlier part keeps being reported.
        EXPECT_TRUE(watch.Seen(utf8.substr(cut) + "QUJD")) << cut;
    }
    // One byte to a part: the third byte completes the character and is what makes Seen true.
    Utf8SymbolWatch bytes;
    EXPECT_FALSE(bytes.Seen("\xE6"));
    EXPECT_FALSE(bytes.Seen("\xB0"));
    EXPECT_TRUE(bytes.Seen("\x9A")) << "one byte a part";
    Utf8SymbolWatch other;
    // The "\x80" completes a different character from the first two bytes, and the two-byte symbol
    // that follows is not a UTF-8 character, so neither counts.
    EXPECT_FALSE(other.Seen("\xE6\xB0"));
    EXPECT_FALSE(other.Seen("\x80 \xEB\xAD")) << "another character, and the code page 936 symbols, are no sign";
}

}  // namespace
}  // namespace vantrel::cli
