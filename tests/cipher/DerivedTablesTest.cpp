// The word engine's tables against the bit-string steps they are derived from, so that a fault shows
// in the step that has it: each lookup against ApplyTable, S-P against SubstituteS and PermuteP, the
// packed schedule against MakeSubKeys.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "cipher/BitString.h"
#include "cipher/BlockTransform.h"
#include "cipher/KeySchedule.h"
#include "cipher/Tables.h"
#include "cipher/word/WordEngine.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using namespace derived;

// Entry k of a bit string is bit k of the word.
std::string BitsOf(std::uint64_t word, std::size_t n) {
    std::string bits(n, '\0');
    for (std::size_t k = 0; k < n; ++k) bits[k] = static_cast<char>((word >> k) & 1u);
    return bits;
}

std::uint64_t WordOf(const std::string& bits) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < bits.size(); ++k) word |= std::uint64_t{static_cast<unsigned char>(bits[k]) & 1u} << k;
    return word;
}

template <std::size_t N>
std::uint64_t Reference(const std::array<std::uint8_t, N>& table, std::uint64_t in, std::size_t inBits) {
    std::string out(N, '\0');
    ApplyTable(table, BitsOf(in, inBits), out);
    return WordOf(out);
}

// Inputs with every single bit set, and random ones: single bits catch a misplaced entry, random
// ones a chunk that ORs in the wrong table.
std::vector<std::uint64_t> Inputs(std::size_t bits) {
    std::vector<std::uint64_t> inputs;
    for (std::size_t k = 0; k < bits; ++k) inputs.push_back(std::uint64_t{1} << k);
    std::mt19937_64 rng(71);
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    for (int i = 0; i < 500; ++i) inputs.push_back(rng() & mask);
    return inputs;
}

// A pair of halves, the first in bits 0..31, each in the odd groups' rotation, as IP leaves them and FP
// reads them.
std::uint64_t Held(std::uint64_t pair) {
    const auto half = [](std::uint64_t h) {
        return std::uint64_t{std::rotr(static_cast<std::uint32_t>(h), kHeldRotation)};
    };
    return half(pair) | half(pair >> 32) << 32;
}

TEST(DerivedTables, PermutationLookupsMatchTheTableRule) {
    for (std::uint64_t in : Inputs(64)) {
        EXPECT_EQ(IPLookup(in), Held(Reference(IPTable, in, 64))) << std::hex << in;
        EXPECT_EQ(FPLookup(Held(in)), Reference(FPTable, in, 64)) << std::hex << in;
        EXPECT_EQ(PC1Lookup(in), Reference(PC1Table, in, 64)) << std::hex << in;
    }
}

// A half as the word engine holds it between rounds: rotated for the even groups in bits 0..31 and
// for the odd groups in bits 32..63.
std::uint64_t HeldHalf(std::uint64_t half) {
    const auto h = static_cast<std::uint32_t>(half);
    return std::rotr(h, kEvenGroupsRotation) | std::uint64_t{std::rotr(h, kOddGroupsRotation)} << 32;
}

// For every group, every six-bit input (and the two ignored bits above it), the lookup equals
// SubstituteS then PermuteP with every other group's input zero, minus those groups' share, in the
// word engine's held form.
TEST(DerivedTables, SPLookupIsSubstituteSThenPermuteP) {
    const auto sp = [](const std::string& expanded) {
        std::string out(32, '\0');
        SubstituteS(expanded, out);
        PermuteP(out);
        return WordOf(out);
    };
    const std::uint64_t zeroShare = sp(std::string(48, '\0'));
    for (std::size_t g = 0; g < kGroups; ++g) {
        const auto ownZeroHeld = static_cast<std::uint32_t>(SPLookup[SubKeySlot(g)][0]);
        const std::uint64_t ownZeroShare = std::rotl(ownZeroHeld, kEvenGroupsRotation);
        const std::uint64_t othersShare = zeroShare & ~ownZeroShare;
        for (std::size_t v = 0; v < 256; ++v) {
            std::string expanded(48, '\0');
            for (std::size_t m = 0; m < kGroupBits; ++m)
                expanded[kGroupBits * g + m] = static_cast<char>((v >> m) & 1u);
            EXPECT_EQ(SPLookup[SubKeySlot(g)][v] | HeldHalf(othersShare), HeldHalf(sp(expanded)))
                << "group " << g << " input " << v;
        }
    }
}

// Row r of the reference schedule from a packed subkey: entry k at bit 8 * SubKeySlot(k / 6) + k % 6.
SubKeyRow Unpacked(std::uint64_t packed) {
    SubKeyRow row{};
    for (std::size_t k = 0; k < row.size(); ++k)
        row[k] = static_cast<std::uint8_t>((packed >> (8 * SubKeySlot(k / kGroupBits) + k % kGroupBits)) & 1u);
    return row;
}

TEST(PackedSchedule, HoldsTheRowsOfMakeSubKeysInRoundOrder) {
    std::mt19937 rng(72);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string key = test::RandomBytes(rng, rng() % 17);
        SubKeyTable expected{};
        MakeSubKeys(key, expected);
        const PackedSchedule enciphering = EncipheringSchedule(key);
        const PackedSchedule deciphering = DecipheringSchedule(key);
        for (std::size_t r = 0; r < 16; ++r) {
            ASSERT_EQ(Unpacked(enciphering.round[r]), expected[r]) << "trial " << trial << " round " << r;
            ASSERT_EQ(Unpacked(deciphering.round[r]), expected[15 - r]) << "trial " << trial << " round " << r;
        }
    }
}

TEST(PackedSchedule, IsComputedByTheCompilerForTheBuiltInKey) {
    constexpr PackedSchedule atCompileTime = EncipheringSchedule("mole52KWD");
    SubKeyTable expected{};
    MakeSubKeys("mole52KWD", expected);
    for (std::size_t r = 0; r < 16; ++r) EXPECT_EQ(Unpacked(atCompileTime.round[r]), expected[r]) << r;
}

TEST(SameSchedule, AgreesWithMakeSubKeys) {
    const struct {
        std::string a, b;
        bool same;
        const char* why;
    } cases[] = {
        {"mole52KWD", "mole52KW", true, "bytes after the eighth are not read"},
        {"mole52KW", "\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", true, "nor the high bit of any byte"},
        {"abc", std::string("abc\0\0\0\0\0", 8), true, "a short key is zero-filled"},
        {"abc", std::string("abc\x80\x80\x80\x80\x80", 8), true, "zero-filled, high bits aside"},
        {"mole52KW", "mole52KV", false, "a low bit of the last byte read"},
        {"mole52KW", "mole52K", false, "a missing eighth byte counts as zero"},
        {"", "\x01", false, "the empty key against one low bit"},
    };
    for (const auto& c : cases) {
        SubKeyTable a{}, b{};
        MakeSubKeys(c.a, a);
        MakeSubKeys(c.b, b);
        ASSERT_EQ(a == b, c.same) << "the case itself is wrong: " << c.why;
        EXPECT_EQ(SameSchedule(c.a, c.b), c.same) << c.why;
    }
}

}  // namespace
}  // namespace vantrel
