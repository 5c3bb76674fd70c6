/*
 * Tests the bit-string helpers of the cipher, where a 64-bit block is held as one entry per bit,
 * each 0 or 1. BytesToBits and BitsToBytes convert between 8 bytes and 64 entries and must be
 * exact inverses, with bit j of byte i at position 8i + j. RotateLeft turns a half-open range of a
 * string left, and XorBits combines leading entries of two strings. Every helper returns false on
 * sizes or ranges it refuses, and the tests check that it then leaves its target exactly as it
 * was.
 */
#include "cipher/BitString.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/Hex.h"

namespace vantrel {
namespace {

using test::FromHex;

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    // A mixed 0/1 string, so that an unchanged or swapped region shows: k = 1 gives 7 % 2 = 1, k =
    // 2 gives 14 % 2 = 0, k = 3 gives (21 + 1) % 2 = 0.
    for (std::size_t k = 0; k < n; ++k) s[k] = static_cast<char>((k * 7 + k / 3) % 2);
    return s;
}

TEST(BytesToBits, LowBitOfFirstByteIsPositionZeroAndHighBitOfLastIs63) {
    std::string bits(64, '\x01');
    ASSERT_TRUE(BytesToBits(FromHex("01 00 00 00 00 00 00 80"), bits));
    // Byte 0's bit 0 is position 0, and byte 7's bit 7 is 8 * 7 + 7 = 63.
    for (std::size_t k = 0; k < 64; ++k) EXPECT_EQ(bits[k], (k == 0 || k == 63) ? 1 : 0) << k;
    std::string back(8, '\0');
    ASSERT_TRUE(BitsToBytes(bits, back));
    EXPECT_EQ(back, FromHex("01 00 00 00 00 00 00 80"));
}

TEST(BytesToBits, HighBitBytesConvertLikeAnyOther) {
    std::string bits(64, '\0');
    ASSERT_TRUE(BytesToBits(FromHex("00 00 00 80 00 00 00 00"), bits));
    // Byte 3's top bit lands at 8 * 3 + 7 = 31, the only set entry.
    EXPECT_EQ(bits[8 * 3 + 7], 1);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), '\x01'), 1);
}

TEST(BytesToBits, RoundTripsEveryByteValueInEveryPosition) {
    for (int v = 0; v < 256; ++v) {
        std::string bytes(8, '\0');
        // For a fixed i, v running over 0 to 255 puts every byte value at every position once.
        for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<char>((static_cast<std::size_t>(v) + 37 * i) & 0xFF);
        std::string bits(64, '\0');
        std::string back(8, '\0');
        ASSERT_TRUE(BytesToBits(bytes, bits));
        ASSERT_TRUE(BitsToBytes(bits, back));
        ASSERT_EQ(back, bytes) << v;
    }
}

TEST(BytesToBits, RefusesWrongSizesAndLeavesBitsAlone) {
    // Bits must be exactly 64 entries here, unlike BitsToBytes, which accepts 70; empty input is
    // refused too.
    const struct { std::size_t bytes, bits; } cases[] = {{7, 64}, {9, 64}, {8, 63}, {8, 65}, {0, 0}};
    for (const auto& c : cases) {
        const std::string before = Pattern(c.bits);
        std::string bits = before;
        EXPECT_FALSE(BytesToBits(std::string(c.bytes, '\xFF'), bits)) << c.bytes << "/" << c.bits;
        EXPECT_EQ(bits, before);
    }
}

TEST(BitsToBytes, ReadsOnlyTheFirst64EntriesOfALongerString) {
    std::string bits(70, '\x01');
    // Only the trailing six entries are 1, so an all-zero result shows nothing past entry 63 was
    // read.
    std::fill(bits.begin(), bits.begin() + 64, '\0');
    std::string bytes(8, '\x55');
    ASSERT_TRUE(BitsToBytes(bits, bytes));
    EXPECT_EQ(bytes, std::string(8, '\0'));
}

TEST(BitsToBytes, OldTargetBytesLeaveNoTrace) {
    std::string bits(64, '\0');
    bits[9] = 1;
    std::string bytes(8, '\xFF');
    ASSERT_TRUE(BitsToBytes(bits, bytes));
    // Entry 9 is byte 1's bit 1, so 0x02; every old 0xFF byte is overwritten.
    EXPECT_EQ(bytes, FromHex("00 02 00 00 00 00 00 00"));
}

TEST(BitsToBytes, RefusesWrongSizesAndLeavesTargetAlone) {
    const struct { std::size_t bits, bytes; } cases[] = {{63, 8}, {64, 7}, {64, 9}, {64, 0}};
    for (const auto& c : cases) {
        const std::string before(c.bytes, '\x5A');
        std::string bytes = before;
        EXPECT_FALSE(BitsToBytes(std::string(c.bits, '\x01'), bytes)) << c.bits << "/" << c.bytes;
        EXPECT_EQ(bytes, before);
    }
}

TEST(RotateLeft, MovesTheEntryCPlacesInToTheStartAndTouchesNothingOutside) {
    std::string s = "abcdefghij";
    ASSERT_TRUE(RotateLeft(s, 2, 7, 2));
    // The range [2, 7) holds "cdefg", and a turn by 2 gives "efgcd".
    EXPECT_EQ(s, "abefgcdhij");
}

TEST(RotateLeft, CountsAreTakenModuloTheWidth) {
    const struct {
        std::size_t c;
        const char* expected;
        const char* why;
    } cases[] = {
        {0, "abcde", "no rotation"},    {5, "abcde", "a full turn"},          {10, "abcde", "two full turns"},
        {3, "deabc", "plain rotation"}, {8, "deabc", "w + 3 rotates like 3"},
    };
    // A count of 8 over width 5 acts as 8 % 5 = 3.
    for (const auto& c : cases) {
        std::string s = "abcde";
        ASSERT_TRUE(RotateLeft(s, 0, 5, c.c)) << c.why;
        EXPECT_EQ(s, c.expected) << c.why;
    }
}

TEST(RotateLeft, By32Over64ExchangesTheHalvesAndTwiceRestores) {
    const std::string original = Pattern(64);
    std::string s = original;
    ASSERT_TRUE(RotateLeft(s, 0, 64, 32));
    EXPECT_EQ(s.substr(0, 32), original.substr(32));
    EXPECT_EQ(s.substr(32), original.substr(0, 32));
    ASSERT_TRUE(RotateLeft(s, 0, 64, 32));
    EXPECT_EQ(s, original);
}

TEST(RotateLeft, RangeEndingAtTheLengthIsAcceptedOnePastIsRefused) {
    std::string s = "abcdef";
    // The range [3, 6) holds "def", and a turn by 1 gives "efd".
    EXPECT_TRUE(RotateLeft(s, 3, 6, 1));
    EXPECT_EQ(s, "abcefd");
    EXPECT_FALSE(RotateLeft(s, 3, 7, 1));
    EXPECT_EQ(s, "abcefd");
}

TEST(RotateLeft, RefusesEmptyAndInvertedRanges) {
    const struct {
        std::size_t a, b;
        const char* why;
    } cases[] = {{3, 3, "empty range"}, {4, 2, "inverted range"}, {0, 0, "empty range at the start"}};
    for (const auto& c : cases) {
        std::string s = "abcdef";
        EXPECT_FALSE(RotateLeft(s, c.a, c.b, 1)) << c.why;
        EXPECT_EQ(s, "abcdef") << c.why;
    }
    std::string empty;
    EXPECT_FALSE(RotateLeft(empty, 0, 0, 0));
}

TEST(XorBits, CombinesTheLeadingEntriesOnly) {
    // XOR over the first four entries gives 0011 ^ 0101 = 0110, and the last four stay 0011.
    std::string s = test::Bits("0011 0011");
    const std::string other = test::Bits("0101 1111");
    ASSERT_TRUE(XorBits(s, other, 4));
    EXPECT_EQ(s, test::Bits("0110 0011"));
    EXPECT_EQ(other, test::Bits("0101 1111"));
}

TEST(XorBits, ZeroCountSucceedsAndChangesNothing) {
    std::string s = test::Bits("1010");
    // The other string may be empty when the count is zero.
    EXPECT_TRUE(XorBits(s, std::string(), 0));
    EXPECT_EQ(s, test::Bits("1010"));
}

TEST(XorBits, RefusesACountBeyondEitherString) {
    const std::string before = test::Bits("1010");
    std::string s = before;
    // A count of 5 exceeds s's four entries, and at 557 a count of 4 exceeds the other's three.
    EXPECT_FALSE(XorBits(s, test::Bits("11111"), 5));
    EXPECT_EQ(s, before);
    EXPECT_FALSE(XorBits(s, test::Bits("111"), 4));
    EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace vantrel
