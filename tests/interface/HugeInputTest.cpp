// The largest input of the suite: 64 MiB and 5 bytes (so the last block is cut short) through the
// pointer exports and back. Slow on the bit-string reference engine, hence its own executable and the
// ctest label "huge", which the sanitizer and valgrind runs leave out.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/Result.h"

namespace {

using vantrel::test::Result;

TEST(HugeInput, SixtyFourMebibytesAndAPartialBlockRoundTrip) {
    constexpr std::size_t kSize = (std::size_t{64} << 20) + 5;
    // Every byte value but zero, in a pattern that does not repeat with the block length, so that a
    // block written to the wrong place shows.
    std::string plain(kSize, '\0');
    for (std::size_t i = 0; i < kSize; ++i) plain[i] = static_cast<char>(1 + (i * 131 + i / 251) % 255);

    const Result cipher(Encrypt(plain.c_str(), "ignored"));
    ASSERT_NE(cipher, nullptr);
    const std::size_t cipherBytes = (kSize + 7) / 8 * 8;
    EXPECT_GE(std::strlen(cipher.get()), (cipherBytes + 2) / 3 * 4);

    const Result back(Decrypt(cipher.get(), "mole52KW"));
    ASSERT_NE(back, nullptr);
    const std::size_t length = std::strlen(back.get());
    ASSERT_EQ(length, kSize);
    EXPECT_EQ(std::memcmp(back.get(), plain.data(), kSize), 0);
}

}  // namespace
