// The one-pass armour against Base64Encode and Base64Decode, byte for byte, on random and damaged
// texts, with guard bytes around every output to show a write outside the promised size.
#include "armour/ArmourCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "armour/ReferenceArmour.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::Damaged;
using test::FromHex;
using test::RandomBytes;
using test::ToHex;

constexpr char kGuard = '\x5A';
constexpr std::size_t kGuardBytes = 8;

const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// WriteArmoured into a buffer of exactly ArmouredLength bytes, with guard bytes after it.
std::string Armour(const std::string& bytes) {
    const std::size_t length = ArmouredLength(Bytes(bytes), bytes.size());
    std::string buffer(length + kGuardBytes, kGuard);
    WriteArmoured(Bytes(bytes), bytes.size(), buffer.data());
    EXPECT_EQ(buffer.substr(length), std::string(kGuardBytes, kGuard)) << "wrote past ArmouredLength";
    buffer.resize(length);
    return buffer;
}

// ReadArmoured into a buffer of exactly ReadArmouredBound bytes, with guard bytes after it.
std::string Read(const std::string& text) {
    const std::size_t bound = ReadArmouredBound(text.size());
    std::string buffer(bound + kGuardBytes, kGuard);
    const std::size_t length = ReadArmoured(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(buffer.data()));
    EXPECT_LE(length, bound);
    EXPECT_EQ(buffer.substr(bound), std::string(kGuardBytes, kGuard)) << "wrote past ReadArmouredBound";
    buffer.resize(length);
    return buffer;
}

std::string Encode(const std::string& bytes) { return Base64Encode(Bytes(bytes), bytes.size()); }

TEST(FastArmour, WritesWhatBase64EncodeWritesForEveryLength) {
    std::mt19937 rng(81);
    for (std::size_t n = 0; n < 400; ++n) {
        const std::string bytes = RandomBytes(rng, n);
        ASSERT_EQ(ToHex(Armour(bytes)), ToHex(Encode(bytes))) << n;
    }
}

TEST(FastArmour, WritesSymbolsInEveryPlaceOfAGroup) {
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {FromHex("FB EF BE FB EF BE"), "every character a symbol: the text is twice as long"},
        {FromHex("FF FF FF"), "every character '/', the group last"},
        {FromHex("FB EF BE 00"), "symbols, then a character and two pads"},
        {FromHex("00 00 3F"), "a symbol as the very last character"},
        {FromHex("FF"), "'/' before two pads"},
        {FromHex("FF FF"), "'/' twice, then a character and a pad"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(Armour(c.bytes)), ToHex(Encode(c.bytes))) << c.why;
}

std::string T(const char* ascii) { return ascii; }
std::string H(const char* hex) { return FromHex(hex); }

TEST(FastArmour, ReadsDamagedTextsAsBase64DecodeDoes) {
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "no text"},
        {T("QUJD"), "one plain group"},
        {H("EB AD EB AE 38 EB B0"), "symbols only"},
        {T("+/8="), "plain '+', '/' and '='"},
        {T("QUJDRA") + H("EB B0 EB B0") + T("QUJD"), "reading stops for good at a pad symbol"},
        {T("QU") + H("EB") + T("JD"), "a lead byte takes the ASCII byte after it"},
        {T("QUJD") + H("EB"), "a lead byte in the last place"},
        {T("QUJD") + H("EB AD EB"), "a symbol, then a cut one"},
        {T("QUJ") + H("EB AF") + T("DRA"), "a near-symbol pair is removed"},
        {T("QUJD\r\nQUJD"), "a line break ends reading"},
        {T("Q"), "a lone character gives nothing"},
        {T("QUJDQ"), "a group, then a lone character"},
        {T("QUJDQU"), "two characters of a last group give one byte"},
        {T("QUJDQUJ"), "three give two"},
        {H("C4 E3 BA C3") + T("QUJD"), "pairs of another code page vanish, ASCII after them is read"},
        {T("QU\x80JDQU"), "0x80 is a lead byte too: it takes the J with it"},
        {T("QUJD") + std::string(1, '\0') + T("QUJD"), "a zero byte ends reading"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(Read(c.text)), ToHex(Base64Decode(c.text))) << c.why;
}

// The reader takes eight bytes a step with up to three characters pending from before; each byte
// that is not plain must be read right at every place in a step, with every count pending, and with
// the step's end or the text's end cutting into it.
TEST(FastArmour, ReadsEachKindOfOtherByteAtEveryPlaceOfAStep) {
    const struct {
        std::string bytes;
        const char* why;
    } others[] = {
        {H("EB AD"), "the symbol of '+', taken inside the step"},
        {H("EB AE"), "the symbol of '/', taken inside the step"},
        {H("EB B0"), "the symbol of '=': reading stops"},
        {H("EB AF"), "a near-symbol pair: removed"},
        {H("EB 41"), "a lead byte with an ASCII partner: both removed"},
        {H("80 41 EB AD"), "0x80 leads a pair too, then a symbol"},
        {H("EB AD EB AE EB AD"), "three symbols in a row"},
        {T("="), "a plain pad stops"},
        {T("\n"), "a line break stops"},
        {H("EB"), "a lead byte; at the end it pairs with 0x00"},
    };
    const std::string plain = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldY";
    for (const auto& other : others)
        for (std::size_t before = 0; before < 20; ++before)
            for (std::size_t after = 0; after < 12; ++after) {
                const std::string text = plain.substr(0, before) + other.bytes + plain.substr(before, after);
                ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text)))
                    << other.why << ", " << before << " characters before, " << after << " after";
            }
}

// Texts under 32 bytes are read by a reader of their own, a group of four plain characters a step;
// longer ones by the eight-byte steps or a vector codec. Every ending, at every length across the
// switch, must read alike.
TEST(FastArmour, ReadsEveryEndingAlikeOnBothSidesOfTheShortTextLimit) {
    const struct {
        std::string ending;
        const char* why;
    } endings[] = {
        {"", "plain characters to the end"},
        {H("EB B0 EB B0"), "two pad symbols, as a 16-byte message ends"},
        {H("EB AD") + T("Q") + H("EB B0"), "a symbol, a character and a pad"},
        {H("EB"), "a lead byte in the last place"},
        {H("EB AD EB"), "a symbol, then a cut one"},
        {H("C4 E3") + T("QUJD"), "a pair of another code page, then a group"},
        {T("\r\n"), "a line end"},
    };
    const std::string plain = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZn";
    for (const auto& e : endings)
        for (std::size_t length = 24; length <= 40; ++length) {
            if (e.ending.size() > length) continue;
            const std::string text = plain.substr(0, length - e.ending.size()) + e.ending;
            ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text))) << e.why << ", " << length << " bytes";
        }
}

// Valid texts with a few bytes replaced, inserted or removed, drawn mostly from the bytes that the
// decoder treats specially; and texts of random bytes.
TEST(FastArmour, ReadsRandomlyDamagedTextsAsBase64DecodeDoes) {
    std::mt19937 rng(82);
    const std::string special = H("EB AD AE B0 80 FF 00") + T("=+/\nAz9");
    for (int trial = 0; trial < 5000; ++trial) {
        const std::string text = Damaged(Encode(RandomBytes(rng, rng() % 60)), rng, special, 4);
        ASSERT_EQ(ToHex(Read(text)), ToHex(Base64Decode(text))) << "trial " << trial << ": " << ToHex(text);
        const std::string noise = RandomBytes(rng, rng() % 40);
        ASSERT_EQ(ToHex(Read(noise)), ToHex(Base64Decode(noise))) << "trial " << trial << ": " << ToHex(noise);
    }
}

}  // namespace
}  // namespace vantrel
