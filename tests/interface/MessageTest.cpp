// The message layer against the message path written on the bit-string reference
// (tests/support/ReferenceMessage.h): the known answers through both, then random and damaged texts
// and keys, byte for byte.
#include "interface/Message.h"
#include "interface/ResultHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "tests/interface/KnownAnswers.h"
#include "tests/support/Armoured.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"
#include "tests/support/ReferenceMessage.h"

namespace vantrel {
namespace {

using test::Armoured;
using test::Damaged;
using test::RandomBytes;
using test::ReferenceDecryptMessage;
using test::ReferenceEncryptMessage;
using test::ToHex;

struct MessagePath {
    const char* name;
    std::string (*encrypt)(const std::string& plain);
    std::string (*decrypt)(const std::string& cipher, const std::string& key);
};

class MessagePaths : public ::testing::TestWithParam<MessagePath> {};

INSTANTIATE_TEST_SUITE_P(
    Both, MessagePaths,
    ::testing::Values(MessagePath{"reference", ReferenceEncryptMessage, ReferenceDecryptMessage},
                      MessagePath{"library", [](const std::string& plain) { return EncryptMessage(plain, ""); },
                                  DecryptMessage}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_P(MessagePaths, KnownAnswersBothWays) {
    for (const auto& ka : test::kKnownAnswers) {
        const std::string plain = ka.plain;
        const std::string text = Armoured(ka.base64);
        EXPECT_EQ(ToHex(GetParam().encrypt(plain)), ToHex(text)) << ka.why;
        const std::string padded = plain + std::string((8 - plain.size() % 8) % 8, '\0');
        EXPECT_EQ(ToHex(GetParam().decrypt(text, "mole52KWD")), ToHex(padded)) << ka.why;
    }
}

TEST(Message, EnciphersEveryLengthAsTheReference) {
    std::mt19937 rng(91);
    for (std::size_t n = 0; n < 200; ++n) {
        const std::string plain = RandomBytes(rng, n);
        ASSERT_EQ(ToHex(EncryptMessage(plain, "ignored")), ToHex(ReferenceEncryptMessage(plain))) << n;
    }
    // Long enough for the cipher bytes to leave the stack buffer, with a part block at the end.
    const std::string plain = RandomBytes(rng, 5000 + 3);
    EXPECT_EQ(EncryptMessage(plain, ""), ReferenceEncryptMessage(plain));
}

// Keys that share the built-in key's schedule take the precomputed one; every other key has its
// schedule computed. Both must give the reference's bytes.
TEST(Message, DeciphersUnderEveryKindOfKeyAsTheReference) {
    std::mt19937 rng(92);
    const struct {
        std::string key;
        const char* why;
    } keys[] = {
        {"mole52KWD", "the built-in key"},
        {"mole52KW", "its first eight bytes"},
        {"\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7!", "its schedule with every high bit set"},
        {"mole52KV", "one low bit away"},
        {"mole52K", "seven bytes"},
        {"\x01", "one byte"},
        {"", "empty: nothing is deciphered"},
        {RandomBytes(rng, 16), "sixteen random bytes"},
    };
    for (std::size_t n : {1u, 8u, 9u, 23u, 24u, 100u, 2000u}) {
        const std::string text = EncryptMessage(RandomBytes(rng, n), "");
        for (const auto& k : keys)
            EXPECT_EQ(ToHex(DecryptMessage(text, k.key)), ToHex(ReferenceDecryptMessage(text, k.key)))
                << n << ": " << k.why;
    }
}

TEST(Message, DeciphersDamagedTextsAsTheReference) {
    std::mt19937 rng(93);
    const std::string special = "\xEB\xAD\xAE\xB0\x80=+/\nA";
    for (int trial = 0; trial < 3000; ++trial) {
        const std::string text = Damaged(EncryptMessage(RandomBytes(rng, 1 + rng() % 40), ""), rng, special, 3);
        ASSERT_EQ(ToHex(DecryptMessage(text, "mole52KWD")), ToHex(ReferenceDecryptMessage(text, "mole52KWD")))
            << "trial " << trial << ": " << ToHex(text);
    }
}

struct Release {
    void operator()(char* p) const { ReleaseResult(p); }
};
using Buffer = std::unique_ptr<char, Release>;

TEST(Message, EncryptBufferIsTheTextAndItsTerminator) {
    for (const char* plain : {"", "a", "12345678", "hello world, this is VantrelCodec"}) {
        const std::string expected = EncryptMessage(plain, "");
        const Buffer buffer(EncryptToNewBuffer(plain));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(std::string(buffer.get(), expected.size() + 1), expected + '\0') << plain;
    }
}

// Long texts go through cipher and armour piece by piece (12 KiB) into a buffer cut down at the end;
// the string form enciphers all, then armours all. Both must give the same bytes at every boundary.
TEST(Message, EncryptBufferEqualsTheStringFormAroundEveryPieceBoundary) {
    std::mt19937 rng(2718);
    // Cipher bytes FB EF BE armour to "++++" and BE FB EF to "////": a text made of their plain
    // bytes has nothing but two-byte symbols in its armour, which then fills all of its room.
    const std::string allSymbols = DecryptMessage(std::string(65536, '+') + std::string(65568, '/'), "mole52KWD");
    ASSERT_EQ(allSymbols.size(), 98328u);  // eight pieces and 24 bytes
    const struct {
        std::string plain;
        const char* why;
    } cases[] = {
        {RandomBytes(rng, 1024), "the longest text done on the stack"},
        {RandomBytes(rng, 1025), "the shortest done in pieces"},
        {RandomBytes(rng, 12287), "one piece, its last block part-filled"},
        {RandomBytes(rng, 12288), "exactly one piece"},
        {RandomBytes(rng, 12289), "one byte into a second piece"},
        {RandomBytes(rng, 3 * 12288 + 12), "three pieces and a half-block"},
        {std::string(40000, '\0'), "zero bytes are text too"},
        {allSymbols, "every character a symbol: the armour takes twice its Base64 length, and its buffer grows"},
    };
    for (const auto& c : cases) {
        const std::string expected = EncryptMessage(c.plain, "");
        const Buffer buffer(EncryptToNewBuffer(c.plain));
        ASSERT_NE(buffer, nullptr) << c.why;
        EXPECT_EQ(std::string(buffer.get(), expected.size() + 1), expected + '\0') << c.why;
    }
    EXPECT_EQ(EncryptMessage(allSymbols, "").size(), 2 * (allSymbols.size() / 3 * 4)) << "the text is not all symbols";
}

// The deciphered bytes up to the first zero, then nothing but zeros to the end of the padded text: a
// host that reads past the terminator finds no leftover plain text.
TEST(Message, DecryptBufferIsZeroAfterTheFirstZeroByte) {
    const struct {
        std::string plain;
        const char* why;
    } cases[] = {
        {"abc", "padding only"},
        {std::string("abc\0defghijk", 12), "a zero inside the text hides the rest"},
        {"12345678", "a whole block: the terminator follows at once"},
    };
    for (const auto& c : cases) {
        const std::string padded = DecryptMessage(EncryptMessage(c.plain, ""), "mole52KWD");
        const Buffer buffer(DecryptToNewBuffer(EncryptMessage(c.plain, ""), "mole52KWD"));
        ASSERT_NE(buffer, nullptr);
        const std::size_t shown = padded.find('\0') == std::string::npos ? padded.size() : padded.find('\0');
        EXPECT_EQ(ToHex(std::string(buffer.get(), padded.size() + 1)),
                  ToHex(padded.substr(0, shown) + std::string(padded.size() + 1 - shown, '\0')))
            << c.why;
    }
}

// Cipher texts of up to 1 KiB are read and deciphered on the stack and copied into a result of their
// size; longer ones are read into the result itself. Both must hold what the string form gives, up to
// its first zero byte, and zeros after it, under the built-in key and under another.
TEST(Message, DecryptBufferEqualsTheStringFormAroundTheShortTextLimit) {
    std::mt19937 rng(94);
    // Base64 characters without "+" and "/": the armour of some bytes, of any length wanted.
    const auto characters = [&rng](std::size_t n) {
        static constexpr char kPlain[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string text(n, 'A');
        for (char& c : text) c = kPlain[rng() % 62];
        return text;
    };
    const struct {
        std::string cipher;
        const char* why;
    } cases[] = {
        {characters(1024), "1024 bytes, 96 blocks: the longest text read on the stack"},
        {characters(1024) + "=", "the same and a pad: read into the result"},
        {characters(1024) + "\xEB\xAD", "a symbol past the limit reads as a lone character, to nothing"},
        {characters(992) + "\xEB\xB0" + characters(30), "a pad symbol stops reading well before the limit"},
        {characters(992) + "\xEB\xB0" + characters(31), "the same one byte past it"},
        {characters(1000), "not whole blocks: empty"},
    };
    for (const auto& c : cases)
        for (const std::string key : {"mole52KWD", "another key"}) {
            const std::string padded = DecryptMessage(c.cipher, key);
            const std::size_t shown = std::min(padded.find('\0'), padded.size());
            const Buffer buffer(DecryptToNewBuffer(c.cipher, key));
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(ToHex(std::string(buffer.get(), padded.size() + 1)),
                      ToHex(padded.substr(0, shown) + std::string(padded.size() + 1 - shown, '\0')))
                << c.why << ", key " << key;
        }
}

TEST(Message, DecryptBufferIsEmptyForUnusableInput) {
    const std::string good = EncryptMessage("payload", "");
    const struct {
        std::string cipher, key;
        const char* why;
    } cases[] = {
        {good, "", "no key"},
        {"", "mole52KWD", "no text"},
        {"AAAAAAAAAA", "mole52KWD", "seven bytes: not whole blocks"},
        {"!!!!", "mole52KWD", "nothing readable"},
    };
    for (const auto& c : cases) {
        const Buffer buffer(DecryptToNewBuffer(c.cipher, c.key));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer.get()[0], '\0') << c.why;
    }
}

}  // namespace
}  // namespace vantrel
