// The armour at every CPU level this machine runs, forced in turn, against Base64Encode and Base64Decode
// byte for byte: every length up to a few vector chunks, texts where every character is a symbol, damaged
// texts, and the writing of a short message's text. Texts and outputs live in heap buffers of exactly the
// promised size, so that AddressSanitizer sees any access past them.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "armour/ReferenceArmour.h"
#include "armour/ArmourCodec.h"
#include "tests/support/AtEveryCpuLevel.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::Damaged;
using test::FromHex;
using test::RandomBytes;
using test::ToHex;

const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

std::string Encode(const std::string& bytes) { return Base64Encode(Bytes(bytes), bytes.size()); }

// WriteArmoured from and into exact-size heap copies.
std::string Armour(const std::string& bytes) {
    const auto in = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), in.get());
    const std::size_t length = ArmouredLength(in.get(), bytes.size());
    const auto out = std::make_unique<char[]>(length);
    WriteArmoured(in.get(), bytes.size(), out.get());
    return std::string(out.get(), length);
}

// WriteShortArmoured from an exact-size heap copy into a heap buffer of exactly its room.
std::string ArmourShort(const std::string& bytes) {
    const auto in = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), in.get());
    const auto out = std::make_unique<char[]>(ShortWriteRoom(bytes.size()));
    const char* end = WriteShortArmoured(in.get(), bytes.size(), out.get());
    return std::string(out.get(), static_cast<std::size_t>(end - out.get()));
}

// ReadArmoured from and into exact-size heap copies.
std::string Read(const std::string& text) {
    const auto in = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), in.get());
    const std::size_t bound = ReadArmouredBound(text.size());
    const auto out = std::make_unique<std::uint8_t[]>(bound);
    const std::size_t length = ReadArmoured(in.get(), text.size(), out.get());
    EXPECT_LE(length, bound);
    return std::string(reinterpret_cast<const char*>(out.get()), length);
}

class ArmourLevels : public test::AtEveryCpuLevel {};

// Up to eight AVX-512 blocks of 48 bytes, and every remainder after them.
constexpr std::size_t kLongest = 8 * 48 + 100;

TEST_P(ArmourLevels, WritesWhatBase64EncodeWritesForEveryLength) {
    std::mt19937 rng(91);
    for (std::size_t n = 0; n <= kLongest; ++n) {
        const std::string bytes = RandomBytes(rng, n);
        ASSERT_EQ(ToHex(Armour(bytes)), ToHex(Encode(bytes))) << n;
        ASSERT_EQ(ToHex(ArmourShort(bytes)), ToHex(Encode(bytes))) << "short message's writing, " << n;
    }
}

TEST_P(ArmourLevels, WritesTextsOfOnlySymbolsAndOfNone) {
    const struct {
        std::string group;
        const char* why;
    } cases[] = {
        {FromHex("FB EF BE"), "'+' every character: twice the text"},
        {FromHex("FF FF FF"), "'/' every character"},
        {FromHex("FB FF BF"), "'+' and '/' alternating"},
        {FromHex("00 00 00"), "no symbol at all"},
        {FromHex("00 0F BE"), "a symbol as the last character of every group"},
    };
    for (const auto& c : cases)
        for (std::size_t groups = 0; groups < 100; ++groups) {
            std::string bytes;
            for (std::size_t g = 0; g < groups; ++g) bytes += c.group;
            for (const std::string& tail : {std::string(), std::string("\xFF"), std::string("\xFB\xEF")}) {
                ASSERT_EQ(ToHex(Armour(bytes + tail)), ToHex(Encode(bytes + tail))) << c.why << ", " << groups;
                ASSERT_EQ(ToHex(ArmourShort(bytes + tail)), ToHex(Encode(bytes + tail)))
                    << "short message's writing, " << c.why << ", " << groups;
            }
        }
}

TEST_P(ArmourLevels, ReadsEveryLengthOfValidText) {
    std::mt19937 rng(92);
    for (std::size_t n = 0; n <= kLongest; ++n) {
        const std::string bytes = RandomBytes(rng, n);
        const std::string text = Encode(bytes);
        ASSERT_EQ(ToHex(Read(text)), ToHex(bytes)) << n;
        ASSERT_EQ(ToHex(Read(RestoreSymbols(text))), ToHex(bytes)) << "plain '+', '/' and '=', " << n;
        // Cut anywhere, a symbol's first byte may end the text.
        const std::string cut = text.substr(0, rng() % (text.size() + 1));
        ASSERT_EQ(ToHex(Read(cut)), ToHex(Base64Decode(cut))) << n;
    }
}

TEST_P(ArmourLevels, ReadsDamagedTextsAsBase64DecodeDoes) {
    std::mt19937 rng(93);
    const std::string special = FromHex("EB AD AE B0 80 C4 FF 00") + "=+/\nAz9";
    for (int trial = 0; trial < 3000; ++trial) {
        const std::string text = Damaged(Encode(RandomBytes(rng, rng() % 400)), rng, special, 1 + trial % 6);
        ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text))) << "trial " << trial << ": " << ToHex(text);
    }
}

// Texts of some KiB, where the vector readers' store of characters fills up and starts over, whole and
// with a little damage anywhere.
TEST_P(ArmourLevels, ReadsTextsOfSomeKibibytes) {
    std::mt19937 rng(95);
    const std::string special = FromHex("EB AD AE B0 C4") + "=+\n";
    for (const std::size_t size : {1533u, 1536u, 1539u, 3072u, 4099u, 12000u}) {
        const std::string bytes = RandomBytes(rng, size);
        const std::string text = Encode(bytes);
        ASSERT_EQ(ToHex(Read(text)), ToHex(bytes)) << size;
        for (int trial = 0; trial < 30; ++trial) {
            const std::string damaged = Damaged(text, rng, special, 1 + trial % 3);
            ASSERT_EQ(ToHex(Read(damaged)), ToHex(Base64Decode(damaged))) << size << ", trial " << trial;
        }
    }
}

TEST_P(ArmourLevels, ReadsLongTextsWithOneOddByteAnywhere) {
    const std::string valid = Encode(RandomBytes(*std::make_unique<std::mt19937>(94), 300));
    const struct {
        std::string bytes;
        const char* why;
    } odd[] = {
        {FromHex("C4 E3"), "a pair of another code page: removed, reading goes on"},
        {FromHex("EB"), "a lone lead byte: takes the next byte with it"},
        {FromHex("EB EB AD"), "a lead byte takes a lead byte: the symbol's second byte then leads"},
        {FromHex("EB B0"), "the pad symbol: reading stops"},
        {"+/", "plain '+' and '/' read as characters"},
        {"\n", "a line break: reading stops"},
    };
    for (const auto& o : odd)
        for (std::size_t at = 0; at <= valid.size(); ++at) {
            const std::string text = valid.substr(0, at) + o.bytes + valid.substr(at);
            ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text))) << o.why << ", at " << at;
        }
}

// Runs of symbols from none to more than a chunk, starting at every place of two chunks: a reader
// drops each symbol's first byte from the characters of its chunk, the first few per half chunk
// without a branch and any more one by one, and a symbol may straddle the halves or the chunks.
TEST_P(ArmourLevels, ReadsRunsOfSymbolsOfEveryLengthAtEveryPlace) {
    const std::string plus = FromHex("EB AD");
    const std::string slash = FromHex("EB AE");
    const std::string plain = Encode(RandomBytes(*std::make_unique<std::mt19937>(96), 150));
    for (std::size_t symbols = 0; symbols <= 40; ++symbols) {
        std::string run;
        for (std::size_t i = 0; i < symbols; ++i) run += (i * 7 % 3 == 0) ? plus : slash;  // values 62, 63 mixed
        for (std::size_t at = 0; at <= 70; ++at) {
            const std::string text = plain.substr(0, at) + run + plain.substr(at);
            ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text))) << symbols << " symbols at " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Supported, ArmourLevels, testing::ValuesIn(SupportedCpuLevels()), test::LevelName);

// Each level runs a codec at or below it, and a codec's own level runs that codec.
TEST(ArmourCodecAt, RunsTheWidestCodecAtOrBelowEachLevel) {
    EXPECT_EQ(ArmourCodecAt(CpuLevel::Portable), CpuLevel::Portable);
    EXPECT_NE(ArmourCodecAt(CpuLevel::Avx512), CpuLevel::Avx512) << "the armour has no plain AVX-512 codec";
    EXPECT_EQ(ArmourCodecAt(CpuLevel::Avx512), ArmourCodecAt(CpuLevel::Avx2));
    for (const CpuLevel level : AllCpuLevels) {
        EXPECT_LE(ArmourCodecAt(level), level) << CpuLevelName(level);
        EXPECT_EQ(ArmourCodecAt(ArmourCodecAt(level)), ArmourCodecAt(level)) << CpuLevelName(level);
    }
}

}  // namespace
}  // namespace vantrel
