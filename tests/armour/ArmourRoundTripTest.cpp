/*
 * Checks that each reference decoder undoes its encoder, and that armoured text keeps the shape a
 * zero-terminated string needs. Fixed seeds for std::mt19937 make every run draw the same bytes,
 * so a failure printed with its length or trial repeats exactly.
 */
#include <gtest/gtest.h>

#include <random>

#include "armour/ReferenceArmour.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::RandomBytes;

// Lengths 0 through 299 cover every remainder modulo three, so all three padding endings occur
// many times.
TEST(ArmourRoundTrip, Base64DecodeUndoesBase64EncodeForEveryLength) {
    std::mt19937 rng(1);
    for (std::size_t n = 0; n < 300; ++n) {
        const std::string bytes = RandomBytes(rng, n);
        const std::string text = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), n);
        ASSERT_EQ(Base64Decode(text), bytes) << n;
    }
}

TEST(ArmourRoundTrip, TextToCipherUndoesCipherToTextForWholeBlocks) {
    std::mt19937 rng(2);
    // Steps of eight keep every input a whole number of blocks, since CipherToText returns nothing
    // for other lengths.
    for (std::size_t n = 8; n <= 800; n += 8) {
        const std::string bytes = RandomBytes(rng, n);
        ASSERT_EQ(TextToCipher(CipherToText(bytes)), bytes) << n;
    }
}

// The armoured text travels as a zero-terminated string, and its only high bytes are symbol pairs.
TEST(ArmourRoundTrip, ArmouredTextHasNoZeroByteAndHighBytesOnlyInSymbols) {
    std::mt19937 rng(3);
    for (std::size_t trial = 0; trial < 200; ++trial) {
        // Gives lengths from 8 to 160 bytes, always whole blocks.
        const std::string bytes = RandomBytes(rng, 8 * (1 + trial % 20));
        const std::string text = CipherToText(bytes);
        ASSERT_EQ(text.find('\0'), std::string::npos);
        for (std::size_t p = 0; p < text.size(); ++p) {
            const auto c = static_cast<unsigned char>(text[p]);
            // Any high byte must lead a pair with one of three allowed second bytes, and that
            // second byte must still lie within the text.
            if (c < 0x80) continue;
            ASSERT_EQ(c, 0xEB);
            ASSERT_LT(p + 1, text.size());
            // Pre-increment moves past the second byte, so the loop never reads it as the lead of
            // another pair.
            const auto second = static_cast<unsigned char>(text[++p]);
            ASSERT_TRUE(second == 0xAD || second == 0xAE || second == 0xB0);
        }
    }
}

}  // namespace
}  // namespace vantrel
