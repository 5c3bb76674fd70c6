// The block transform against OpenSSL's DES. Read as bit strings the transform is DES on the subkeys
// it is given; only the byte-to-bit order differs. So: fill the subkey table with a standard DES key
// schedule, and compare EncryptBlock with DES-ECB applied to the block with the bits of each byte
// reversed, reversing the bits of each result byte again.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <random>

#include "cipher/BlockTransform.h"
#include "cipher/Tables.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

// The standard DES schedule: its own rotations, and PC-2 without the one changed entry.
constexpr std::array<int, 16> kDesShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::array<std::uint8_t, 48> DesPC2() {
    auto table = PC2Table;
    table[35] = 47;
    return table;
}

// FIPS numbering: bit 1 is the most significant bit of the first byte.
int FipsBit(const std::string& bytes, std::size_t position) {
    return (static_cast<unsigned char>(bytes[position / 8]) >> (7 - position % 8)) & 1;
}

SubKeyTable DesSchedule(const std::string& key) {
    std::array<int, 56> reg{};
    for (std::size_t k = 0; k < 56; ++k) reg[k] = FipsBit(key, PC1Table[k]);
    SubKeyTable subKey{};
    const auto pc2 = DesPC2();
    for (std::size_t r = 0; r < 16; ++r) {
        for (int half = 0; half < 2; ++half) {
            auto first = reg.begin() + 28 * half;
            std::rotate(first, first + kDesShifts[r], first + 28);
        }
        for (std::size_t k = 0; k < 48; ++k) subKey[r][k] = static_cast<std::uint8_t>(reg[pc2[k]]);
    }
    return subKey;
}

std::string ReverseBitsOfEachByte(std::string s) {
    for (auto& c : s) {
        unsigned v = static_cast<unsigned char>(c), r = 0;
        for (int j = 0; j < 8; ++j) r |= ((v >> j) & 1u) << (7 - j);
        c = static_cast<char>(r);
    }
    return s;
}

class DesOracle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        legacy_ = OSSL_PROVIDER_load(nullptr, "legacy");
        default_ = OSSL_PROVIDER_load(nullptr, "default");
        cipher_ = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
    }
    static void TearDownTestSuite() {
        EVP_CIPHER_free(cipher_);
        OSSL_PROVIDER_unload(default_);
        OSSL_PROVIDER_unload(legacy_);
    }

    static std::string Des(const std::string& key, const std::string& block, bool encrypt) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::string out(16, '\0');
        int len = 0;
        EVP_CipherInit_ex2(ctx, cipher_, reinterpret_cast<const unsigned char*>(key.data()), nullptr, encrypt ? 1 : 0,
                           nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                         reinterpret_cast<const unsigned char*>(block.data()), 8);
        EVP_CIPHER_CTX_free(ctx);
        out.resize(static_cast<std::size_t>(len));
        return out;
    }

    static inline OSSL_PROVIDER* legacy_ = nullptr;
    static inline OSSL_PROVIDER* default_ = nullptr;
    static inline EVP_CIPHER* cipher_ = nullptr;
};

TEST_F(DesOracle, EncryptBlockIsBitReversedDes) {
    ASSERT_NE(cipher_, nullptr) << "OpenSSL's legacy provider has no DES-ECB";
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 500; ++trial) {
        const std::string key = test::RandomBytes(rng, 8);
        const std::string block = test::RandomBytes(rng, 8);
        const SubKeyTable subKey = DesSchedule(key);

        std::string ours = block;
        ASSERT_TRUE(EncryptBlock(ours, subKey));
        const std::string expected = ReverseBitsOfEachByte(Des(key, ReverseBitsOfEachByte(block), true));
        ASSERT_EQ(ours, expected) << "trial " << trial;

        ASSERT_TRUE(DecryptBlock(ours, subKey));
        EXPECT_EQ(ours, block);
        std::string decrypted = block;
        ASSERT_TRUE(DecryptBlock(decrypted, subKey));
        EXPECT_EQ(decrypted, ReverseBitsOfEachByte(Des(key, ReverseBitsOfEachByte(block), false)));
    }
}

}  // namespace
}  // namespace vantrel
