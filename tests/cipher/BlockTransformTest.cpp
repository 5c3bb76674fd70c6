/*
 * Checks the bit-string block transform and each of its round steps. The known answers run under
 * an all-zero subkey table. DecryptBlock must undo EncryptBlock, and a table of sixteen equal rows
 * must make the two the same function. Only the low bit of each subkey byte may count, and every
 * step must refuse strings of the wrong size without writing. SubstituteS, PermuteIP, PermuteFP
 * and ExpandE are also pinned at single bit positions, so a wrong table entry shows at one place.
 * Each test seeds its own generator and shares no state.
 */
#include "cipher/BlockTransform.h"

#include <gtest/gtest.h>

#include <random>

#include "cipher/BitString.h"
#include "tests/cipher/BlockVectors.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::FromHex;
using test::ToHex;

// Every entry is 0 or 1, the same range MakeSubKeys gives; the test that needs other byte values
// sets them afterwards.
SubKeyTable RandomTable(std::mt19937& rng) {
    SubKeyTable t{};
    for (auto& row : t)
        for (auto& b : row) b = static_cast<std::uint8_t>(rng() & 1);
    return t;
}

std::string RandomBlock(std::mt19937& rng) { return test::RandomBytes(rng, 8); }

TEST(EncryptBlock, KnownAnswersUnderAZeroSubKeyTable) {
    const SubKeyTable zeros{};
    for (const auto& ka : test::kZeroKeyVectors) {
        std::string block = FromHex(ka.plain);
        ASSERT_TRUE(EncryptBlock(block, zeros));
        EXPECT_EQ(ToHex(block), ka.cipher) << ka.why;
        std::string back = FromHex(ka.cipher);
        ASSERT_TRUE(DecryptBlock(back, zeros));
        EXPECT_EQ(ToHex(back), ka.plain) << ka.why;
        std::string twice = FromHex(ka.cipher);
        ASSERT_TRUE(EncryptBlock(twice, zeros));
        EXPECT_EQ(ToHex(twice), ka.plain) << "equal rows make the cipher an involution: " << ka.why;
    }
}

TEST(EncryptBlock, DecryptUndoesItInBothOrders) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 200; ++trial) {
        SubKeyTable table = RandomTable(rng);
        // On odd trials the random table is refilled from a random eight-byte key, so tables that
        // no key yields and tables a key does are both run.
        if (trial % 2) MakeSubKeys(RandomBlock(rng), table);
        const std::string plain = RandomBlock(rng);
        std::string block = plain;
        ASSERT_TRUE(EncryptBlock(block, table));
        EXPECT_NE(block, plain);
        ASSERT_TRUE(DecryptBlock(block, table));
        EXPECT_EQ(block, plain);
        // The other order: decrypting first and then encrypting must also give the plain block
        // back.
        ASSERT_TRUE(DecryptBlock(block, table));
        ASSERT_TRUE(EncryptBlock(block, table));
        EXPECT_EQ(block, plain);
    }
}

TEST(EncryptBlock, EqualRowsMakeEncryptAndDecryptTheSameFunction) {
    std::mt19937 rng(5);
    SubKeyTable table{};
    const SubKeyTable random = RandomTable(rng);
    // Each row copies row 0, so the rounds read the same subkey forwards or backwards and both
    // directions compute one function.
    table.fill(random[0]);
    for (int trial = 0; trial < 20; ++trial) {
        std::string a = RandomBlock(rng);
        std::string b = a;
        EncryptBlock(a, table);
        DecryptBlock(b, table);
        EXPECT_EQ(a, b);
    }
}

TEST(EncryptBlock, RefusesBlocksOfOtherSizes) {
    const SubKeyTable zeros{};
    // Empty, one byte short, one byte over and two whole blocks: only exactly eight bytes is a
    // block, and a refused block must stay as it was.
    for (std::size_t size : {0u, 7u, 9u, 16u}) {
        const std::string before(size, '\x42');
        std::string block = before;
        EXPECT_FALSE(EncryptBlock(block, zeros)) << size;
        EXPECT_FALSE(DecryptBlock(block, zeros)) << size;
        EXPECT_EQ(block, before);
    }
}

// Only the low bit of a subkey byte counts, so a table filled by hand with other values can neither
// read outside the S-boxes nor give a result that a 0/1 table could not.
TEST(EncryptBlock, SubKeyBytesAboveOneActByTheirLowBit) {
    std::mt19937 rng(9);
    const SubKeyTable clean = RandomTable(rng);
    SubKeyTable dirty = clean;
    for (auto& row : dirty)
        for (auto& b : row) b = static_cast<std::uint8_t>(b | (rng() & 0xFE));
    for (int trial = 0; trial < 20; ++trial) {
        std::string a = RandomBlock(rng);
        std::string b = a;
        EncryptBlock(a, clean);
        EncryptBlock(b, dirty);
        EXPECT_EQ(a, b);
    }
}

TEST(SubstituteS, ZeroInputTakesRowZeroColumnZeroOfEveryBox) {
    std::string out(32, '\x01');
    // The output is prefilled with ones so that any bit the call fails to write shows; the
    // expected string holds four output bits per box, eight boxes in order.
    ASSERT_TRUE(SubstituteS(std::string(48, '\0'), out));
    EXPECT_EQ(out, test::Bits("1110 1111 1010 0111 0010 1100 0100 1101"));
}

TEST(SubstituteS, OuterBitsPickTheRowInnerBitsTheColumn) {
    // Box 0, row 3 (outer bits 1,1), column 15 (inner bits 1111): S1 gives 13 = 1101.
    std::string in(48, '\0');
    for (std::size_t k = 0; k < 6; ++k) in[k] = 1;
    std::string out(32, '\0');
    ASSERT_TRUE(SubstituteS(in, out));
    EXPECT_EQ(out.substr(0, 4), test::Bits("1101"));
    // Box 7 alone, row 1 (outer bits 0,1), column 0: S8 gives 1 = 0001.
    in.assign(48, '\0');
    // The input is reset so box 0's bits from the first case do not carry over; out is not reset,
    // but only box 7's four bits are checked.
    in[47] = 1;
    ASSERT_TRUE(SubstituteS(in, out));
    EXPECT_EQ(out.substr(28, 4), test::Bits("0001"));
}

TEST(PermuteIP, LowBitOfFirstByteMovesToPosition39) {
    std::string bits(64, '\0');
    ASSERT_TRUE(BytesToBits(FromHex("01 00 00 00 00 00 00 00"), bits));
    ASSERT_TRUE(PermuteIP(bits));
    // The one set input bit must land at position 39 and at no other position.
    for (std::size_t k = 0; k < 64; ++k) EXPECT_EQ(bits[k], k == 39 ? 1 : 0) << k;
}

TEST(PermuteFP, UndoesPermuteIP) {
    std::mt19937 rng(13);
    std::string bits(64, '\0');
    for (auto& b : bits) b = static_cast<char>(rng() & 1);
    std::string copy = bits;
    ASSERT_TRUE(PermuteIP(copy));
    // This guards against IP leaving this input unchanged, which would let the round trip pass
    // without testing FP.
    EXPECT_NE(copy, bits);
    ASSERT_TRUE(PermuteFP(copy));
    EXPECT_EQ(copy, bits);
}

TEST(ExpandE, WrapsTheEdgesOfTheHalf) {
    std::string in(32, '\0');
    // The last bit of the half must appear at outputs 0 and 46, and the first bit at 1 and 47:
    // each edge wraps around to the far end.
    in[31] = 1;
    std::string out(48, '\0');
    ASSERT_TRUE(ExpandE(in, out));
    for (std::size_t k = 0; k < 48; ++k) EXPECT_EQ(out[k], (k == 0 || k == 46) ? 1 : 0) << k;
    in.assign(32, '\0');
    in[0] = 1;
    ASSERT_TRUE(ExpandE(in, out));
    for (std::size_t k = 0; k < 48; ++k) EXPECT_EQ(out[k], (k == 1 || k == 47) ? 1 : 0) << k;
}

TEST(RoundSteps, RefuseWrongSizesAndChangeNothing) {
    const std::string in63(63, '\x01'), in31(31, '\x01'), in33(33, '\x01'), in47(47, '\x01');
    std::string s = in63;
    EXPECT_FALSE(PermuteIP(s));
    EXPECT_EQ(s, in63);
    EXPECT_FALSE(PermuteFP(s));
    EXPECT_EQ(s, in63);
    s = in31;
    EXPECT_FALSE(PermuteP(s));
    EXPECT_EQ(s, in31);
    s = in33;
    EXPECT_FALSE(PermuteP(s));
    EXPECT_EQ(s, in33);

    // In each pair one size is wrong: the input short, the output short, or the input long; the
    // 0x05 fill shows any write.
    const struct { std::size_t in, out; } expand[] = {{31, 48}, {32, 47}, {33, 48}};
    for (const auto& c : expand) {
        std::string out(c.out, '\x05');
        EXPECT_FALSE(ExpandE(std::string(c.in, '\x01'), out));
        EXPECT_EQ(out, std::string(c.out, '\x05'));
    }
    const struct { std::size_t in, out; } substitute[] = {{47, 32}, {48, 31}, {49, 32}, {48, 33}};
    for (const auto& c : substitute) {
        std::string out(c.out, '\x05');
        EXPECT_FALSE(SubstituteS(std::string(c.in, '\x01'), out));
        EXPECT_EQ(out, std::string(c.out, '\x05'));
    }
}

}  // namespace
}  // namespace vantrel
