/*
 * Checks MakeSubKeys and its PC-1 and PC-2 steps. The tests cover which key bytes and bits count,
 * and the uniform rows given by the all-zero and all-low-bits keys. They track where a single key
 * bit lands in each row after the rotations, check row and entry identities that hold for every
 * key, and check that each step refuses wrong sizes without writing. Schedule wraps MakeSubKeys so
 * that each key is compared by its whole table.
 */
#include "cipher/KeySchedule.h"

#include <gtest/gtest.h>

#include <random>

#include "cipher/BitString.h"
#include "cipher/Tables.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::RandomBytes;

SubKeyTable Schedule(const std::string& key) {
    SubKeyTable subKey{};
    // EXPECT rather than ASSERT so the helper can return a value; a failed call is recorded and
    // the test goes on with the table as left.
    EXPECT_TRUE(MakeSubKeys(key, subKey));
    return subKey;
}

TEST(MakeSubKeys, KeysAreCutOrZeroFilledToEightBytes) {
    const struct {
        std::string key, same;
        const char* why;
    } cases[] = {
        {"mole52KWD", "mole52KW", "bytes after the eighth are never read"},
        {"mole52KWxyz", "mole52KW", "however many there are"},
        {"abc", std::string("abc\0\0\0\0\0", 8), "a short key is zero-filled"},
        {"", std::string(8, '\0'), "the empty key is eight zero bytes"},
        {std::string("\x80\x81\x82\x83\x84\x85\x86\x87", 8), std::string("\0\1\2\3\4\5\6\7", 8),
         "the high bit of each byte is ignored"},
    };
    for (const auto& c : cases) EXPECT_EQ(Schedule(c.key), Schedule(c.same)) << c.why;
}

TEST(MakeSubKeys, ZeroKeyGivesZeroRowsAndSevenLowBitsGiveOnes) {
    SubKeyTable zeros{};
    EXPECT_EQ(Schedule(""), zeros);
    SubKeyTable ones{};
    for (auto& row : ones) row.fill(1);
    // 0x7F and 0xFF give the same all-ones table, because the high bit of every byte is dropped.
    EXPECT_EQ(Schedule(std::string(8, '\x7F')), ones);
    EXPECT_EQ(Schedule(std::string(8, '\xFF')), ones);
}

TEST(MakeSubKeys, SingleBitKeyFollowsTheAccumulatedRotations) {
    // Total left rotation of each half when row r is selected, modulo 28.
    const int totals[16] = {23, 5, 7, 12, 21, 23, 26, 0, 3, 5, 10, 17, 19, 0, 2, 9};
    // Key bit 0 lands at register position 7 (PC1Table[7] == 0).
    const auto subKey = Schedule(std::string("\x01\0\0\0\0\0\0\0", 8));
    for (std::size_t r = 0; r < 16; ++r) {
        // For row 0 the total is 23, so (7 − 23) % 28 = −16, +28 = 12: row 0 has its one exactly
        // where PC2Table holds 12. For row 7 the total is 0, so the position stays 7.
        const int position = ((7 - totals[r]) % 28 + 28) % 28;
        for (std::size_t k = 0; k < 48; ++k)
            EXPECT_EQ(subKey[r][k], PC2Table[k] == position ? 1 : 0) << "row " << r << " entry " << k;
    }
    // These spot checks tie the computed positions to concrete table entries, so a wrong totals
    // array cannot pass unnoticed.
    EXPECT_EQ(subKey[0][22], 1);
    EXPECT_EQ(subKey[1][6], 1);
    EXPECT_EQ(subKey[7][17], 1);
}

TEST(MakeSubKeys, RowIdentitiesHoldForEveryKey) {
    std::mt19937 rng(7);
    for (std::size_t trial = 0; trial < 200; ++trial) {
        const auto subKey = Schedule(RandomBytes(rng, trial % 12));
        // Rows 0 and 5 share the total 23, rows 1 and 9 share 5, and rows 7 and 13 share 0; equal
        // rotations select equal rows.
        EXPECT_EQ(subKey[0], subKey[5]);
        EXPECT_EQ(subKey[1], subKey[9]);
        EXPECT_EQ(subKey[7], subKey[13]);
        for (const auto& row : subKey) {
            // Entry 35 repeats the register bit of entry 28, so the two are equal under any key.
            EXPECT_EQ(row[28], row[35]);
            for (auto b : row) EXPECT_LE(b, 1);
        }
    }
}

// Rows 7 and 13 have a total rotation of 0 modulo 28, so PC-2 applied straight to PC-1's output
// must give both rows.
TEST(MakeSubKeys, Rows7And13SelectFromTheUnrotatedRegister) {
    std::mt19937 rng(11);
    const std::string key = RandomBytes(rng, 8);
    std::string bits(64, '\0');
    std::string reg(56, '\0');
    ASSERT_TRUE(BytesToBits(key, bits));
    ASSERT_TRUE(PermutePC1(bits, reg));
    SubKeyRow row{};
    ASSERT_TRUE(PermutePC2(reg, row));
    const auto subKey = Schedule(key);
    EXPECT_EQ(subKey[7], row);
    EXPECT_EQ(subKey[13], row);
}

TEST(MakeSubKeys, LeavesTheKeyAsItWas) {
    const std::string key = "mole52KWD";
    std::string copy = key;
    SubKeyTable subKey{};
    MakeSubKeys(copy, subKey);
    EXPECT_EQ(copy, key);
}

TEST(PermutePC1, RefusesWrongSizesAndWritesNothing) {
    // Each case puts either the input or the output one bit off its size, in each direction.
    const struct { std::size_t in, out; } cases[] = {{63, 56}, {65, 56}, {64, 55}, {64, 57}};
    for (const auto& c : cases) {
        std::string out(c.out, '\x07');
        EXPECT_FALSE(PermutePC1(std::string(c.in, '\x01'), out)) << c.in << "/" << c.out;
        EXPECT_EQ(out, std::string(c.out, '\x07'));
    }
}

TEST(PermutePC2, RefusesWrongSizesAndWritesNothing) {
    for (std::size_t size : {0u, 55u, 57u, 64u}) {
        SubKeyRow row;
        // 9 is a value no schedule writes, so any write by the refused call shows.
        row.fill(9);
        EXPECT_FALSE(PermutePC2(std::string(size, '\x01'), row)) << size;
        for (auto b : row) EXPECT_EQ(b, 9);
    }
}

}  // namespace
}  // namespace vantrel
