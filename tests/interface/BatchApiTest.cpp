// The column functions through the public header, item by item against the single calls: a column
// of one text, of empty texts, of texts of very different lengths (16 bytes beside 1 MiB), damaged
// cipher texts and texts that are no whole number of blocks, offsets that do not start at 0, and the
// errors. Columns live in exact-size heap buffers, so that AddressSanitizer sees any access past them.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace {

using vantrel::test::Damaged;
using vantrel::test::FromHex;
using vantrel::test::RandomBytes;
using vantrel::test::ToHex;

const std::string kKey = "mole52KWD";

std::string EncryptOne(const std::string& text) {
    std::size_t length = 0;
    char* r = VantrelEncryptBytes(text.data(), text.size(), &length);
    std::string s(r, length);
    FreeResult(r);
    return s;
}

// Decrypt of a counted cipher text: the pointer export sees it up to its first zero byte, which is
// where the lenient reading stops anyway.
std::string DecryptOne(const std::string& cipher, const std::string& key) {
    char* r = Decrypt(cipher.c_str(), key.c_str());
    std::string s(r);
    FreeResult(r);
    return s;
}

// Runs a column function over `items`, laid out after `lead` unused bytes, and returns the items of
// the result; checks the result's own layout on the way.
std::vector<std::string> RunColumn(const std::vector<std::string>& items, const std::string* key,
                                   std::size_t lead = 0) {
    std::string joined(lead, '#');
    std::vector<std::size_t> offsets = {lead};
    for (const std::string& item : items) {
        joined += item;
        offsets.push_back(joined.size());
    }
    const auto data = std::make_unique<char[]>(joined.size());
    std::memcpy(data.get(), joined.data(), joined.size());
    char* resultData = nullptr;
    std::size_t* resultOffsets = nullptr;
    const int code = key ? VantrelDecryptMany(data.get(), offsets.data(), items.size(), key->data(), key->size(),
                                              &resultData, &resultOffsets)
                         : VantrelEncryptMany(data.get(), offsets.data(), items.size(), &resultData, &resultOffsets);
    EXPECT_EQ(code, 0) << VantrelErrorName(code);
    std::vector<std::string> results;
    if (code != 0) return results;
    EXPECT_EQ(resultOffsets[0], 0u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_LE(resultOffsets[i], resultOffsets[i + 1]);
        results.emplace_back(resultData + resultOffsets[i], resultOffsets[i + 1] - resultOffsets[i]);
    }
    EXPECT_EQ(resultData[resultOffsets[items.size()]], '\0') << "the data ends with a zero byte";
    FreeResult(resultData);
    FreeResult(reinterpret_cast<char*>(resultOffsets));
    return results;
}

void ExpectColumnsMatchSingleCalls(const std::vector<std::string>& texts, const std::string& why) {
    const std::vector<std::string> ciphers = RunColumn(texts, nullptr, why.size() % 5);
    ASSERT_EQ(ciphers.size(), texts.size()) << why;
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(ToHex(ciphers[i]), ToHex(EncryptOne(texts[i]))) << why << ", text " << i;
    const std::vector<std::string> plains = RunColumn(ciphers, &kKey);
    ASSERT_EQ(plains.size(), texts.size()) << why;
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(ToHex(plains[i]), ToHex(DecryptOne(ciphers[i], kKey))) << why << ", cipher text " << i;
}

TEST(Columns, MatchTheSingleCalls) {
    std::mt19937 rng(23);
    const std::string megabyte = RandomBytes(rng, (std::size_t{1} << 20) + 5);
    struct Case {
        std::string why;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"no texts", {}},
        {"one text", {"some text"}},
        {"empty texts", {"", "", ""}},
        {"empty texts among others", {"", "a", "", "12345678", ""}},
        {"zero bytes inside and at the end", {std::string("a\0b", 3), std::string(8, '\0'), std::string("xy\0", 3)}},
        {"16 bytes beside 1 MiB", {"0123456789abcdef", megabyte, "0123456789abcdef", ""}},
        {"lengths around the chunk", {std::string(16383, 'c'), std::string(16385, 'd'), std::string(70000, 'e')}},
    };
    for (const Case& c : cases) ExpectColumnsMatchSingleCalls(c.texts, c.why);

    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i) many.push_back(RandomBytes(rng, rng() % 3 ? 16 : rng() % 200));
    ExpectColumnsMatchSingleCalls(many, "5000 short texts of mixed lengths");
}

TEST(Columns, DamagedCipherTextsAndOtherKeysMatchTheSingleCalls) {
    std::mt19937 rng(32);
    const std::string special = FromHex("EB AD AE B0 C4") + "=+/\n ";
    std::vector<std::string> ciphers;
    for (int i = 0; i < 3000; ++i) {
        const std::string cipher = EncryptOne(RandomBytes(rng, rng() % 64));
        ciphers.push_back(i % 3 ? cipher : Damaged(cipher, rng, special, 3));
    }
    ciphers.push_back(EncryptOne("12345678").substr(0, 11));  // no whole block
    ciphers.push_back("");
    for (const std::string& key : {kKey, std::string("other key"), std::string("mole52KW"), std::string("")}) {
        const std::vector<std::string> plains = RunColumn(ciphers, &key);
        ASSERT_EQ(plains.size(), ciphers.size());
        for (std::size_t i = 0; i < ciphers.size(); ++i)
            ASSERT_EQ(ToHex(plains[i]), ToHex(DecryptOne(ciphers[i], key))) << "key '" << key << "', cipher text " << i;
    }
}

TEST(Columns, RefuseBadArgumentsAndSetTheResultsToNull) {
    const char data[] = "abcdef";
    const std::size_t descending[] = {0, 4, 2};
    char* resultData = reinterpret_cast<char*>(1);
    std::size_t* resultOffsets = reinterpret_cast<std::size_t*>(1);
    EXPECT_EQ(VantrelEncryptMany(data, descending, 2, &resultData, &resultOffsets), VANTREL_ERROR_OFFSETS);
    EXPECT_EQ(resultData, nullptr);
    EXPECT_EQ(resultOffsets, nullptr);
    EXPECT_EQ(VantrelDecryptMany(data, descending, 2, "k", 1, &resultData, &resultOffsets), VANTREL_ERROR_OFFSETS);
    const std::size_t ascending[] = {0, 2, 6};
    EXPECT_EQ(VantrelEncryptMany(nullptr, ascending, 2, &resultData, &resultOffsets), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelEncryptMany(data, nullptr, 2, &resultData, &resultOffsets), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelEncryptMany(data, ascending, 2, nullptr, &resultOffsets), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelDecryptMany(data, ascending, 2, "k", 1, &resultData, nullptr), VANTREL_ERROR_NULL);
    EXPECT_STREQ(VantrelErrorName(VANTREL_ERROR_OFFSETS), "the offsets are not ascending");

    // No texts at all, and empty texts without data, are columns like any other.
    ASSERT_EQ(VantrelEncryptMany(nullptr, nullptr, 0, &resultData, &resultOffsets), 0);
    EXPECT_EQ(resultOffsets[0], 0u);
    EXPECT_EQ(resultData[0], '\0');
    FreeResult(resultData);
    FreeResult(reinterpret_cast<char*>(resultOffsets));
    const std::size_t empties[] = {3, 3, 3};
    ASSERT_EQ(VantrelDecryptMany(nullptr, empties, 2, "k", 1, &resultData, &resultOffsets), 0);
    EXPECT_EQ(resultOffsets[2], 0u);
    FreeResult(resultData);
    FreeResult(reinterpret_cast<char*>(resultOffsets));
}

}  // namespace
