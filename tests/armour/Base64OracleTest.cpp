// The encoder against OpenSSL's EVP_EncodeBlock, which writes standard Base64 with "=" padding: once
// the symbols are restored, the two must agree byte for byte.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include "armour/ReferenceArmour.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

TEST(Base64Oracle, RestoredArmourIsStandardBase64) {
    std::mt19937 rng(4);
    for (std::size_t n = 0; n < 200; ++n) {
        const std::string bytes = test::RandomBytes(rng, n);
        std::string expected(4 * ((n + 2) / 3) + 1, '\0');
        const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(n));
        expected.resize(static_cast<std::size_t>(len));
        const std::string armoured = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), n);
        ASSERT_EQ(RestoreSymbols(armoured), expected) << n;
        ASSERT_EQ(Base64Decode(expected), bytes) << n;
    }
}

}  // namespace
}  // namespace vantrel
