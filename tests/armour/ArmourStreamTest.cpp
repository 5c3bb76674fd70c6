// The armour's reading in pieces split anywhere, at every CPU level this machine runs, against the
// reference decoder of the whole text: splits of one byte, inside a symbol and inside a pair that
// stands for nothing, just before and after a stop, and random splits of damaged texts. Every piece is
// read from and into exact-size heap buffers, so that AddressSanitizer sees any access past them.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "armour/ArmourCodec.h"
#include "armour/ReferenceArmour.h"
#include "tests/support/AtEveryCpuLevel.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::Damaged;
using test::FromHex;
using test::RandomBytes;
using test::ToHex;

// Reads `text` cut at `cuts` (ascending offsets) with ReadArmouredStream, then FinishArmouredStream.
std::string ReadCut(const std::string& text, const std::vector<std::size_t>& cuts) {
    ArmourStream stream;
    std::string joined;
    std::size_t from = 0;
    auto readPiece = [&](std::size_t to) {
        const std::size_t length = to - from;
        const auto in = std::make_unique<char[]>(length);
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                  in.get());
        const auto out = std::make_unique<std::uint8_t[]>(ReadArmouredStreamRoom(length));
        const std::size_t written = ReadArmouredStream(stream, in.get(), length, out.get());
        EXPECT_LE(written, ReadArmouredStreamRoom(length));
        joined.append(reinterpret_cast<const char*>(out.get()), written);
        from = to;
    };
    for (const std::size_t cut : cuts) readPiece(cut);
    readPiece(text.size());
    std::uint8_t last[2];
    const std::size_t written = FinishArmouredStream(stream, last);
    joined.append(reinterpret_cast<const char*>(last), written);
    return joined;
}

std::string Encode(const std::string& bytes) {
    return Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class ArmourStreamLevels : public test::AtEveryCpuLevel {};

TEST_P(ArmourStreamLevels, EveryCutOfShortTextsReadsAsTheWhole) {
    // Symbols, a pair that stands for nothing, a lone high byte before a symbol, plain "+", a stop
    // ("=" and a line break) with text after it, and a lead byte at the very end.
    const std::vector<std::string> texts = {
        Encode(FromHex("FB FF BF FB FF BF FB FF")),
        "QU" + FromHex("C4 E3") + "JDQUJD",
        FromHex("C4") + "QUJDQUJD",
        FromHex("C4 EB AD") + "QUJD+/8=",
        Encode(FromHex("FB FF")) + "\r\nQUJD",
        "QQ==QUJD",
        "QUJDQUJD" + FromHex("EB"),
        "QUJDRA" + FromHex("EB B0") + "QUJD",
    };
    for (const std::string& text : texts) {
        const std::string whole = ToHex(Base64Decode(text));
        EXPECT_EQ(ToHex(ReadCut(text, {})), whole) << ToHex(text);
        for (std::size_t a = 0; a <= text.size(); ++a) {
            for (std::size_t b = a; b <= text.size(); ++b)
                ASSERT_EQ(ToHex(ReadCut(text, {a, b})), whole) << ToHex(text) << " cut at " << a << " and " << b;
        }
        std::vector<std::size_t> everyByte;
        for (std::size_t at = 1; at < text.size(); ++at) everyByte.push_back(at);
        EXPECT_EQ(ToHex(ReadCut(text, everyByte)), whole) << ToHex(text) << " a byte at a time";
    }
}

TEST_P(ArmourStreamLevels, RandomCutsOfLongDamagedTextsReadAsTheWhole) {
    std::mt19937 rng(2024);
    const std::string special = FromHex("EB AD AE B0 C4") + "=+\n";
    for (int trial = 0; trial < 300; ++trial) {
        const std::string valid = Encode(RandomBytes(rng, rng() % 5000));
        const std::string text = trial % 2 ? valid : Damaged(valid, rng, special, 4);
        std::vector<std::size_t> cuts;
        const std::size_t mean = std::size_t{1} << (rng() % 12);
        for (std::size_t at = rng() % (mean + 1); at < text.size(); at += 1 + rng() % (2 * mean)) cuts.push_back(at);
        ASSERT_EQ(ToHex(ReadCut(text, cuts)), ToHex(Base64Decode(text))) << "trial " << trial;
    }
}

TEST_P(ArmourStreamLevels, IgnoresWhatFollowsAStopAndAfterTheEnd) {
    ArmourStream stream;
    const std::string first = "QUJD=";
    std::uint8_t out[ReadArmouredStreamRoom(16)];
    EXPECT_EQ(ReadArmouredStream(stream, first.data(), first.size(), out), 3u);
    EXPECT_TRUE(stream.stopped);
    const std::string second = "QUJDQUJD";
    EXPECT_EQ(ReadArmouredStream(stream, second.data(), second.size(), out), 0u);
    EXPECT_EQ(FinishArmouredStream(stream, out), 0u);
    EXPECT_EQ(ReadArmouredStream(stream, second.data(), second.size(), out), 0u);
}

INSTANTIATE_TEST_SUITE_P(Supported, ArmourStreamLevels, testing::ValuesIn(SupportedCpuLevels()), test::LevelName);

}  // namespace
}  // namespace vantrel
