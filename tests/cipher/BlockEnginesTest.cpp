// Both block engines, the bit-string reference and the word engine, on one table of known answers,
// and the word engine against the reference on random keys and runs of blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "cipher/BlockTransform.h"
#include "cipher/KeySchedule.h"
#include "cipher/word/WordEngine.h"
#include "tests/cipher/BlockVectors.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::FromHex;
using test::ToHex;

// Enciphers or deciphers whole blocks under a key.
using Transform = std::string (*)(std::string_view key, const std::string& blocks, bool decipher);

std::string ReferenceTransform(std::string_view key, const std::string& blocks, bool decipher) {
    SubKeyTable subKey{};
    MakeSubKeys(std::string(key), subKey);
    std::string out;
    for (std::size_t offset = 0; offset < blocks.size(); offset += 8) {
        std::string block = blocks.substr(offset, 8);
        decipher ? DecryptBlock(block, subKey) : EncryptBlock(block, subKey);
        out += block;
    }
    return out;
}

std::string WordTransform(std::string_view key, const std::string& blocks, bool decipher) {
    const PackedSchedule schedule = decipher ? DecipheringSchedule(key) : EncipheringSchedule(key);
    std::string out(blocks.size(), '\0');
    TransformBlocks(schedule, reinterpret_cast<const std::uint8_t*>(blocks.data()),
                    reinterpret_cast<std::uint8_t*>(out.data()), blocks.size() / 8);
    return out;
}

struct Engine {
    const char* name;
    Transform transform;
};

class BlockEngines : public ::testing::TestWithParam<Engine> {};

INSTANTIATE_TEST_SUITE_P(Both, BlockEngines,
                         ::testing::Values(Engine{"reference", ReferenceTransform}, Engine{"word", WordTransform}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_P(BlockEngines, KnownAnswersBothWays) {
    const Transform transform = GetParam().transform;
    const auto check = [transform](const test::BlockVector& v) {
        EXPECT_EQ(ToHex(transform(v.key, FromHex(v.plain), false)), v.cipher) << v.why;
        EXPECT_EQ(ToHex(transform(v.key, FromHex(v.cipher), true)), v.plain) << v.why;
    };
    for (const auto& v : test::kZeroKeyVectors) check(v);
    for (const auto& v : test::kKeyedVectors) check(v);
}

// Runs of every length up to 10 blocks take every mix of the engine's three-, two- and one-lane steps;
// keys of 0 to 16 bytes with any byte values cover zero-filling, cutting and the ignored high bits.
TEST(WordEngine, AgreesWithTheReferenceOnRandomKeysAndRuns) {
    std::mt19937 rng(61);
    for (int trial = 0; trial < 2000; ++trial) {
        const std::string key = test::RandomBytes(rng, rng() % 17);
        const std::string blocks = test::RandomBytes(rng, 8 * (1 + rng() % 10));
        const bool decipher = trial % 2 == 1;
        ASSERT_EQ(ToHex(WordTransform(key, blocks, decipher)), ToHex(ReferenceTransform(key, blocks, decipher)))
            << "trial " << trial << (decipher ? " deciphering" : " enciphering") << " key " << ToHex(key);
    }
}

TEST(WordEngine, TransformsInPlaceAsIntoAnotherBuffer) {
    std::mt19937 rng(62);
    std::string blocks = test::RandomBytes(rng, 8 * 7);
    const std::string expected = WordTransform("mole52KWD", blocks, false);
    auto* bytes = reinterpret_cast<std::uint8_t*>(blocks.data());
    TransformBlocks(EncipheringSchedule("mole52KWD"), bytes, bytes, 7);
    EXPECT_EQ(ToHex(blocks), ToHex(expected));
}

TEST(WordEngine, WritesOnlyTheBlocksItIsGiven) {
    std::string out(24, '\x5A');
    const std::string in(16, '\x01');
    TransformBlocks(EncipheringSchedule(""), reinterpret_cast<const std::uint8_t*>(in.data()),
                    reinterpret_cast<std::uint8_t*>(out.data()), 0);
    EXPECT_EQ(out, std::string(24, '\x5A')) << "no blocks, no bytes";
    TransformBlocks(EncipheringSchedule(""), reinterpret_cast<const std::uint8_t*>(in.data()),
                    reinterpret_cast<std::uint8_t*>(out.data()), 2);
    EXPECT_EQ(out.substr(16), std::string(8, '\x5A')) << "two blocks, sixteen bytes";
}

}  // namespace
}  // namespace vantrel
