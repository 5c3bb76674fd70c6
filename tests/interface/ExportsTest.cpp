// The library through its public header, as a C or C++ host links it.
#include "interface/VantrelCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "armour/Armour.h"
#include "tests/interface/KnownAnswers.h"
#include "tests/support/Armoured.h"
#include "tests/support/Hex.h"
#include "tests/support/Result.h"

namespace {

using vantrel::test::Armoured;
using vantrel::test::Result;
using vantrel::test::ToHex;

std::string Call(char* (*fn)(const char*, const char*), const char* a, const char* b) {
    Result r(fn(a, b));
    EXPECT_NE(r, nullptr);
    return r ? std::string(r.get()) : std::string("<null>");
}

// A key that matches the built-in key in the seven low bits of its first eight bytes.
const std::string kMatchingKey = "mole52KW";

TEST(Exports, KnownAnswersAndTheirRoundTrips) {
    for (const auto& ka : vantrel::test::kKnownAnswers) {
        const std::string expected = Armoured(ka.base64);
        EXPECT_EQ(ToHex(Call(Encrypt, ka.plain, "")), ToHex(expected)) << ka.why;
        EXPECT_EQ(Call(Decrypt, expected.c_str(), kMatchingKey.c_str()), ka.plain) << ka.why;
        EXPECT_EQ(_Encrypt(ka.plain, "any key"), expected) << ka.why;
    }
}

struct MessageCase {
    std::string plain;
    std::size_t cipherBytes;
    const char* why;
};

TEST(Exports, CipherLengthIsThePlainLengthRoundedUpToBlocks) {
    const MessageCase cases[] = {
        {"1", 8, "one byte fills a block"},
        {"12345678", 8, "8 bytes: one block, no extra block"},
        {"123456789", 16, "9 bytes: two blocks"},
        {"1234567890123456", 16, "16 bytes: two blocks"},
        {"12345678901234567", 24, "17 bytes: three blocks"},
    };
    for (const auto& c : cases) {
        const std::string text = _Encrypt(c.plain, "");
        // Base64 length: 4 characters per 3 bytes, the last group padded; each symbol is one byte longer.
        std::size_t symbols = 0;
        for (char ch : text) symbols += static_cast<unsigned char>(ch) >= 0x80 ? 1 : 0;
        EXPECT_EQ(text.size() - symbols / 2, (c.cipherBytes + 2) / 3 * 4) << c.why;
        EXPECT_EQ(_Decrypt(text, kMatchingKey).size(), c.cipherBytes) << c.why;
    }
}

TEST(Exports, EncryptionIgnoresTheKeyItIsGiven) {
    const std::string reference = Call(Encrypt, "secret text", "");
    for (const char* key : {"", "mole52KWD", "another key", "\xFF\xFE", static_cast<const char*>(nullptr)})
        EXPECT_EQ(Call(Encrypt, "secret text", key), reference);
}

TEST(Exports, PaddingIsKeptByTheByteStringFormAndDroppedByThePointerForm) {
    const std::string text = _Encrypt("abc", "");
    EXPECT_EQ(_Decrypt(text, kMatchingKey), std::string("abc\0\0\0\0\0", 8));
    EXPECT_EQ(Call(Decrypt, text.c_str(), kMatchingKey.c_str()), "abc");
}

TEST(Exports, PlainTextEndsAtItsFirstZeroByte) {
    const std::string withZero("abc\0def", 7);
    EXPECT_EQ(Call(Encrypt, withZero.c_str(), ""), Call(Encrypt, "abc", ""));
    // The byte-string form enciphers the zero and what follows; the pointer form shows up to the zero.
    const std::string text = _Encrypt(withZero, "");
    EXPECT_EQ(_Decrypt(text, kMatchingKey), std::string("abc\0def\0", 8));
    EXPECT_EQ(Call(Decrypt, text.c_str(), kMatchingKey.c_str()), "abc");
}

TEST(Exports, OnlyTheSevenLowBitsOfTheFirstEightKeyBytesMatter) {
    const std::string text = _Encrypt("payload", "");
    const struct { std::string key; bool restores; const char* why; } cases[] = {
        {"mole52KW", true, "the first eight bytes of the built-in key"},
        {"mole52KWD", true, "the built-in key itself"},
        {"mole52KWanything", true, "bytes after the eighth are never read"},
        {"\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", true, "high bits set on every byte"},
        {"mole52KV", false, "one low bit differs"},
        {"mole52K", false, "seven bytes: the eighth counts as zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_Decrypt(text, c.key) == std::string("payload\0", 8), c.restores) << c.why;
}

TEST(Exports, EqualAlignedBlocksGiveEqualCipherBlocks) {
    const std::string text = _Encrypt("ABCDEFGHABCDEFGH", "");
    EXPECT_EQ(text, Armoured("U9ZxwSezqslT1nHBJ7OqyQ=="));
    const std::string cipher = vantrel::TextToCipher(text);
    ASSERT_EQ(cipher.size(), 16u);
    EXPECT_EQ(cipher.substr(0, 8), cipher.substr(8));
    EXPECT_EQ(cipher.substr(0, 8), vantrel::TextToCipher(_Encrypt("ABCDEFGH", "")));
}

TEST(Exports, EmptyAndUnusableInputsGiveTheEmptyString) {
    const std::string good = _Encrypt("payload", "");
    const struct { const char* cipher; const char* key; const char* why; } cases[] = {
        {"", "mole52KW", "empty cipher text"},
        {good.c_str(), "", "empty key"},
        {nullptr, "mole52KW", "null cipher text counts as empty"},
        {good.c_str(), nullptr, "null key counts as empty"},
        {"AAAAAAAAAA", "mole52KW", "de-armours to 7 bytes: not whole blocks"},
        {"!!!!", "mole52KW", "de-armours to nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Call(Decrypt, c.cipher, c.key), "") << c.why;
    EXPECT_EQ(Call(Encrypt, "", ""), "");
    EXPECT_EQ(Call(Encrypt, nullptr, nullptr), "");
    EXPECT_EQ(_Encrypt("", "key"), "");
    EXPECT_EQ(_Decrypt("", "key"), "");
}

TEST(Exports, AWrongKeyGivesOtherBytesNotAnError) {
    const std::string text = _Encrypt("payload!", "");
    const std::string wrong = _Decrypt(text, "wrongkey");
    EXPECT_EQ(wrong.size(), 8u);
    EXPECT_NE(wrong, "payload!");
}

TEST(Exports, ResultBufferIsTheTextPlusItsTerminator) {
    // The result is exactly as long as the armoured text, and FreeResult takes NULL.
    Result r(Encrypt("12345678", ""));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::strlen(r.get()), Armoured("OX3dwe8KJB4=").size());
    FreeResult(nullptr);
}

TEST(Exports, DeleteArrayFromTheSameToolchainStillReleasesResults) {
    char* result = Encrypt("abc", "");
    ASSERT_NE(result, nullptr);
    delete[] result;
}

}  // namespace
