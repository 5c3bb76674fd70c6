/*
 * Checks the fixed tables from cipher/Tables.h by shape rather than by value. Counts tallies how
 * often each position is named, and each test compares those tallies with the pattern its table
 * must have: IP, FP and P name every position once, E names some positions twice, and PC1 and PC2
 * leave some positions out. The tests also check that IP and FP undo each other, that the shifts
 * add up to a fixed total, and that each S-box row holds each of 0..15 once.
 */
#include "cipher/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantrel {
namespace {

// How often each position 0..n-1 is named by a table.
template <std::size_t N>
std::vector<int> Counts(const std::array<std::uint8_t, N>& table, std::size_t n) {
    std::vector<int> counts(n, 0);
    for (auto entry : table) {
        // An entry at or past n is reported and then skipped, so a bad entry fails the test
        // instead of writing outside counts.
        EXPECT_LT(entry, n);
        if (entry < n) ++counts[entry];
    }
    return counts;
}

TEST(Tables, IPAndFPArePermutationsAndInverses) {
    for (int c : Counts(IPTable, 64)) EXPECT_EQ(c, 1);
    for (int c : Counts(FPTable, 64)) EXPECT_EQ(c, 1);
    for (std::size_t k = 0; k < 64; ++k) {
        // Each direction is checked, so FP must undo IP and IP must undo FP.
        EXPECT_EQ(FPTable[IPTable[k]], k);
        EXPECT_EQ(IPTable[FPTable[k]], k);
    }
}

TEST(Tables, PIsAPermutation) {
    for (int c : Counts(PTable, 32)) EXPECT_EQ(c, 1);
}

TEST(Tables, ENamesTheEdgesOfEveryNibbleTwice) {
    const auto counts = Counts(ETable, 32);
    // Positions 0, 3, 4, 7 and so on are counted twice, which makes 16 × 2 + 16 × 1 = 48 entries
    // for the 32 positions.
    for (std::size_t k = 0; k < 32; ++k) EXPECT_EQ(counts[k], (k % 4 == 0 || k % 4 == 3) ? 2 : 1) << k;
}

TEST(Tables, PC1SkipsTheHighBitOfEveryKeyByte) {
    const auto counts = Counts(PC1Table, 64);
    // Positions 7, 15, …, 63 are never read, which leaves 56 positions that are each read once.
    for (std::size_t k = 0; k < 64; ++k) EXPECT_EQ(counts[k], k % 8 == 7 ? 0 : 1) << k;
    std::vector<std::uint8_t> firstHalf(PC1Table.begin(), PC1Table.begin() + 28);
    std::sort(firstHalf.begin(), firstHalf.end());
    // The first 28 entries, once sorted, must be exactly these positions, so which half of the key
    // a bit goes to is checked as well as the count.
    const std::vector<std::uint8_t> expected = {0,  1,  2,  8,  9,  10, 16, 17, 18, 24, 25, 26, 32, 33,
                                                34, 35, 40, 41, 42, 43, 48, 49, 50, 51, 56, 57, 58, 59};
    EXPECT_EQ(firstHalf, expected);
}

TEST(Tables, PC2ReadsPosition46TwiceAndNeverSomeOthers) {
    const auto counts = Counts(PC2Table, 56);
    const std::vector<std::size_t> never = {8, 17, 21, 24, 34, 37, 42, 47, 53};
    for (std::size_t k = 0; k < 56; ++k) {
        const bool skipped = std::find(never.begin(), never.end(), k) != never.end();
        // Position 46 is counted 2, the nine listed positions 0 and the other 46 positions 1, for
        // 2 + 46 = 48 entries.
        EXPECT_EQ(counts[k], k == 46 ? 2 : skipped ? 0 : 1) << k;
    }
    EXPECT_EQ(PC2Table[28], 46);
    EXPECT_EQ(PC2Table[35], 46);
}

TEST(Tables, ShiftsAddUpTo93) {
    int total = 0;
    for (auto s : ShiftTable) {
        // Each shift stays below 28 positions.
        EXPECT_LT(s, 28);
        total += s;
    }
    EXPECT_EQ(total, 93);
    EXPECT_EQ(ShiftTable[0], 23);
}

// Every row of every DES S-box is a permutation of 0..15: a typo in the table breaks that.
TEST(Tables, EverySBoxRowIsAPermutationOfSixteenValues) {
    for (std::size_t box = 0; box < 8; ++box)
        for (std::size_t row = 0; row < 4; ++row) {
            std::vector<int> seen(16, 0);
            // at() throws on a value of 16 or more, so a value out of range fails the test instead
            // of writing outside seen.
            for (std::size_t col = 0; col < 16; ++col) ++seen.at(SBoxValue(box, row, col));
            for (int s : seen) EXPECT_EQ(s, 1) << "box " << box << " row " << row;
        }
}

}  // namespace
}  // namespace vantrel
