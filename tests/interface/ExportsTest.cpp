// The library through its public header, as a C or C++ host links it.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#endif

#include "armour/ReferenceArmour.h"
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

// A zero at every place of three blocks, among bytes around it (0x01, 0x80, 0xFF) that a search for
// the zero a word at a time could mistake for one, and a second zero later that it must not find.
TEST(Exports, DecryptShowsTheTextUpToItsFirstZeroWhereverItIs) {
    for (std::size_t zero = 0; zero < 24; ++zero) {
        std::string plain(24, '\0');
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = "\x01\x80\xFF\x7F"[i % 4];
        plain[zero] = '\0';
        plain[(zero + 9) % 24] = '\0';
        const std::string text = _Encrypt(plain, "");
        const std::size_t shown = std::min(zero, (zero + 9) % 24);
        EXPECT_EQ(Call(Decrypt, text.c_str(), kMatchingKey.c_str()), plain.substr(0, shown)) << "zero at " << zero;
    }
}

TEST(Exports, OnlyTheSevenLowBitsOfTheFirstEightKeyBytesMatter) {
    const std::string text = _Encrypt("payload", "");
    const struct {
        std::string key;
        bool restores;
        const char* why;
    } cases[] = {
        {"mole52KW", true, "the first eight bytes of the built-in key"},
        {"mole52KWD", true, "the built-in key itself"},
        {"mole52KWanything", true, "bytes after the eighth are never read"},
        {"\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", true, "high bits set on every byte"},
        {"mole52KV", false, "one low bit differs"},
        {"mole52K", false, "seven bytes: the eighth counts as zero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_Decrypt(text, c.key) == std::string("payload\0", 8), c.restores) << c.why;
        EXPECT_EQ(Call(Decrypt, text.c_str(), c.key.c_str()) == "payload", c.restores) << "Decrypt: " << c.why;
    }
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
    const struct {
        const char* cipher;
        const char* key;
        const char* why;
    } cases[] = {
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

// What a host on this platform releases results with, besides FreeResult: the C heap's free() on
// Linux, the process heap on Windows.
void ReleaseAsAHostDoes(char* result) {
#if defined(_WIN32)
    EXPECT_NE(HeapFree(GetProcessHeap(), 0, result), 0);
#else
    std::free(result);
#endif
}

// The size of the heap block behind a result, as the heap itself reports it.
std::size_t BlockSize(char* result) {
#if defined(_WIN32)
    return HeapSize(GetProcessHeap(), 0, result);
#else
    return malloc_usable_size(result);
#endif
}

TEST(Exports, ResultsReleaseWithThePlatformsOwnHeap) {
    for (int round = 0; round < 200; ++round) {
        const std::string plain(static_cast<std::size_t>(1 + round * 37), static_cast<char>('a' + round % 26));
        char* cipher = Encrypt(plain.c_str(), "");
        ASSERT_NE(cipher, nullptr);
        char* back = Decrypt(cipher, kMatchingKey.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back), plain);
        ReleaseAsAHostDoes(cipher);
        ReleaseAsAHostDoes(back);
    }
}

// A buffer for a result of `needed` bytes may exceed it by the little that a well-formed text leaves
// unused, and by the heap's own rounding (whole pages for large blocks), but not by the text's size.
std::size_t Allowed(std::size_t needed) { return needed + needed / 16 + 64 + 4096; }

TEST(Exports, ADecryptResultIsSizedByTheResultNotByTheText) {
    const std::string head = Armoured("OX3dwe8KJB4=");  // "12345678"
    const std::size_t kLong = std::size_t{4} << 20;
    std::string pairs;
    for (std::size_t i = 0; i < kLong / 2; ++i) pairs += "\xC4\xE3";
    std::string whole(std::size_t{1} << 20, 'x');
    for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<char>(1 + i % 250);
    const Result wholeCipher(Encrypt(whole.c_str(), ""));
    ASSERT_NE(wholeCipher, nullptr);
    const struct {
        std::string cipher;
        std::size_t length;  // of the deciphered bytes, zero padding included
        const char* why;
    } cases[] = {
        {head + "\n" + std::string(kLong, 'A'), 8, "reading stops at the line break, 4 MiB before the end"},
        {pairs + head, 8, "pairs that start with a high byte read to nothing"},
        {head.substr(0, 10) + "\n" + std::string(kLong, 'A'), 0, "a cut block reads to an empty result"},
        {wholeCipher.get(), whole.size(), "a whole message fills nearly all of the bound"},
    };
    for (const auto& c : cases) {
        const Result r(Decrypt(c.cipher.c_str(), kMatchingKey.c_str()));
        ASSERT_NE(r, nullptr) << c.why;
        EXPECT_EQ(std::strlen(r.get()), c.length) << c.why;
        EXPECT_LE(BlockSize(r.get()), Allowed(c.length + 1)) << c.why;

        const std::string padded = _Decrypt(c.cipher, kMatchingKey);
        EXPECT_EQ(padded.size(), c.length) << c.why;
        EXPECT_LE(padded.capacity(), Allowed(c.length)) << c.why;
    }
}

// A long text is armoured piece by piece into room for its usual armour and a margin, grown when
// needed; a buffer for the most it could take (twice its Base64 length) is much larger than this.
TEST(Exports, AnEncryptResultIsAboutAsLargeAsItsText) {
    for (const std::size_t size : {std::size_t{5000}, std::size_t{300} << 10}) {
        std::string plain(size, 'x');
        for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(1 + (i * 131 + i / 251) % 255);
        const Result r(Encrypt(plain.c_str(), ""));
        ASSERT_NE(r, nullptr);
        EXPECT_LE(BlockSize(r.get()), Allowed(std::strlen(r.get()) + 1)) << size;
    }
}

}  // namespace
