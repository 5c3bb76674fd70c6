// The bitsliced engine against the reference block transform, at every CPU level this machine runs.
#include "cipher/bitslice/BitsliceEngine.h"

#include "cipher/bitslice/BitsliceSchedule.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/cipher/BlockVectors.h"
#include "tests/support/ForcedCpuLevel.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"
#include "tests/support/ReferenceBlocks.h"

namespace vantrel {
namespace {

using test::Bytes;
using test::RandomBytes;
using test::ReferenceBlocks;

SubKeyTable Schedule(const std::string& key) {
    SubKeyTable subKey{};
    MakeSubKeys(key, subKey);
    return subKey;
}

// Each table a fault of its own would show on.
struct KeyCase {
    SubKeyTable subKey;
    std::string why;
};

std::vector<KeyCase> KeyCases() {
    std::mt19937 rng(20240611);
    std::vector<KeyCase> cases;
    cases.push_back({Schedule("mole52KWD"), "the built-in key"});
    // Random keys of every length up to 16 bytes, high bits set, through the real key schedule.
    for (std::size_t length : {0u, 3u, 8u, 16u}) {
        std::string key = RandomBytes(rng, length);
        for (auto& c : key) c = static_cast<char>(c | 0x80);
        cases.push_back({Schedule(key), "random key of " + std::to_string(length) + " bytes, high bits set"});
    }
    SubKeyTable random{};
    for (auto& row : random)
        for (auto& b : row) b = static_cast<std::uint8_t>(rng() & 1);
    cases.push_back({random, "unrelated rows: any mix-up of rounds or of key bits within a row shows"});
    SubKeyTable dirty = random;
    for (auto& row : dirty)
        for (auto& b : row) b = static_cast<std::uint8_t>(b | (rng() & 0xFE));
    cases.push_back({dirty, "entries above 1 count by their low bit, as in EncryptBlock"});
    return cases;
}

class BitsliceEngine : public ::testing::TestWithParam<CpuLevel> {
protected:
    void SetUp() override {
        if (!CpuRunsLevel(GetParam())) GTEST_SKIP() << CpuLevelName(GetParam()) << " is not run by this CPU";
    }

    // Runs the engine at the level under test over the first `blocks` blocks of `in`, into a copy of
    // `out` so that anything written past them shows.
    std::string Run(const BitsliceKey& key, const std::string& in, std::size_t blocks, std::string out) {
        EXPECT_TRUE(BitsliceCipherBlocks(GetParam(), key, Bytes(in), Bytes(out), blocks));
        return out;
    }

    std::size_t Batch() const { return BitsliceBatchBlocks(BitsliceKernelAt(GetParam())); }
};

// Every block count from 0 to three batches and one, so that every length of a short last batch
// occurs after zero to three whole batches, in both directions; blocks after the count must stay as
// they were.
TEST_P(BitsliceEngine, MatchesTheReferenceForEveryBlockCount) {
    const std::size_t most = 3 * Batch() + 1;
    std::mt19937 rng(7);
    const SubKeyTable subKey = Schedule(RandomBytes(rng, 8));
    const std::string in = RandomBytes(rng, 8 * most);
    const std::string untouched = RandomBytes(rng, 8 * most);
    for (const auto direction : {CipherDirection::Encrypt, CipherDirection::Decrypt}) {
        const std::string expected = ReferenceBlocks(subKey, in, direction);
        const BitsliceKey key = MakeBitsliceKey(subKey, direction);
        for (std::size_t blocks = 0; blocks <= most; ++blocks) {
            const std::string out = Run(key, in, blocks, untouched);
            ASSERT_EQ(out.substr(0, 8 * blocks), expected.substr(0, 8 * blocks))
                << blocks << " blocks, " << (direction == CipherDirection::Encrypt ? "enciphering" : "deciphering");
            ASSERT_EQ(out.substr(8 * blocks), untouched.substr(8 * blocks)) << "written past " << blocks << " blocks";
        }
    }
}

TEST_P(BitsliceEngine, MatchesTheReferenceUnderEveryKeyCase) {
    std::mt19937 rng(17);
    const std::size_t blocks = 2 * Batch() + Batch() / 2 + 1;
    const std::string in = RandomBytes(rng, 8 * blocks);
    for (const auto& c : KeyCases()) {
        for (const auto direction : {CipherDirection::Encrypt, CipherDirection::Decrypt}) {
            const std::string out = Run(MakeBitsliceKey(c.subKey, direction), in, blocks, in);
            EXPECT_EQ(out, ReferenceBlocks(c.subKey, in, direction))
                << c.why << ", " << (direction == CipherDirection::Encrypt ? "enciphering" : "deciphering");
        }
    }
}

TEST_P(BitsliceEngine, KnownAnswersInEveryLaneOfABatch) {
    std::vector<test::BlockVector> vectors(std::begin(test::kZeroKeyVectors), std::end(test::kZeroKeyVectors));
    vectors.insert(vectors.end(), std::begin(test::kKeyedVectors), std::end(test::kKeyedVectors));
    for (const auto& ka : vectors) {
        const SubKeyTable subKey = Schedule(std::string(ka.key));
        const BitsliceKey encrypt = MakeBitsliceKey(subKey, CipherDirection::Encrypt);
        const BitsliceKey decrypt = MakeBitsliceKey(subKey, CipherDirection::Decrypt);
        std::string plain, cipher;
        for (std::size_t i = 0; i < Batch(); ++i) {
            plain += test::FromHex(ka.plain);
            cipher += test::FromHex(ka.cipher);
        }
        EXPECT_EQ(Run(encrypt, plain, Batch(), plain), cipher) << ka.why;
        EXPECT_EQ(Run(decrypt, cipher, Batch(), cipher), plain) << ka.why;
    }
}

// The message layer will cipher a buffer in place.
TEST_P(BitsliceEngine, InPlaceEqualsOutOfPlace) {
    std::mt19937 rng(11);
    const SubKeyTable subKey = Schedule(RandomBytes(rng, 8));
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Encrypt);
    const std::size_t blocks = 2 * Batch() + 5;
    const std::string in = RandomBytes(rng, 8 * blocks);
    std::string buffer = in;
    ASSERT_TRUE(BitsliceCipherBlocks(GetParam(), key, Bytes(buffer), Bytes(buffer), blocks));
    EXPECT_EQ(buffer, ReferenceBlocks(subKey, in, CipherDirection::Encrypt));
}

// Kernels load and store whole vectors straight from the caller's buffers, which the message layer
// hands over at any byte offset.
TEST_P(BitsliceEngine, TakesBuffersAtAnyByteOffset) {
    std::mt19937 rng(23);
    const SubKeyTable subKey = Schedule(RandomBytes(rng, 8));
    const BitsliceKey key = MakeBitsliceKey(subKey, CipherDirection::Encrypt);
    const std::size_t blocks = 2 * Batch() + 3;
    const std::string plain = RandomBytes(rng, 8 * blocks);
    const std::string expected = ReferenceBlocks(subKey, plain, CipherDirection::Encrypt);
    for (const std::size_t offset : {1u, 7u, 33u}) {
        std::string in(offset, '\0'), out(offset + 5, '\0');
        in += plain;
        out += std::string(plain.size(), '\0');
        ASSERT_TRUE(BitsliceCipherBlocks(GetParam(), key, Bytes(in) + offset, Bytes(out) + offset + 5, blocks));
        EXPECT_EQ(out.substr(offset + 5), expected) << "input at offset " << offset << ", output at " << offset + 5;
    }
}

// Forcing a level steers the two entry points that take a plain subkey table.
TEST_P(BitsliceEngine, ForcedLevelRunsBothDirections) {
    ASSERT_TRUE(ForceCpuLevel(GetParam()));
    EXPECT_EQ(CurrentCpuLevel(), GetParam());
    std::mt19937 rng(13);
    const SubKeyTable subKey = Schedule("mole52KWD");
    const std::size_t blocks = Batch() + 3;
    const std::string plain = RandomBytes(rng, 8 * blocks);
    std::string cipher(plain.size(), '\0');
    BitsliceEncryptBlocks(subKey, Bytes(plain), Bytes(cipher), blocks);
    EXPECT_EQ(cipher, ReferenceBlocks(subKey, plain, CipherDirection::Encrypt));
    std::string back(plain.size(), '\0');
    BitsliceDecryptBlocks(subKey, Bytes(cipher), Bytes(back), blocks);
    EXPECT_EQ(back, plain);
    ASSERT_TRUE(ForceCpuLevel(std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(Levels, BitsliceEngine, ::testing::ValuesIn(AllCpuLevels),
                         [](const auto& levelInfo) { return std::string(CpuLevelName(levelInfo.param)); });

// The message layer spreads its keys from packed schedules; any slip in the packing's slots, or in
// the order of a deciphering schedule, would show here before any block is ciphered.
TEST(BitsliceKeyOf, EqualsTheKeySpreadFromTheBitStringSchedule) {
    std::mt19937 rng(19);
    for (int trial = 0; trial < 40; ++trial) {
        const std::string key = trial == 0 ? std::string("mole52KWD") : RandomBytes(rng, rng() % 17);
        const SubKeyTable subKey = Schedule(key);
        const struct {
            BitsliceKey ours, expected;
            const char* direction;
        } cases[] = {
            {BitsliceKeyOf(EncipheringSchedule(key)), MakeBitsliceKey(subKey, CipherDirection::Encrypt), "enciphering"},
            {BitsliceKeyOf(DecipheringSchedule(key)), MakeBitsliceKey(subKey, CipherDirection::Decrypt), "deciphering"},
        };
        for (const auto& c : cases)
            for (std::size_t step = 0; step < 16; ++step)
                for (std::size_t j = 0; j < 48; ++j)
                    ASSERT_EQ(c.ours.mask[step][j], c.expected.mask[step][j])
                        << c.direction << ", key " << test::ToHex(key) << ", step " << step << ", entry " << j;
    }
}

// Each level runs a kernel at or below it, and a kernel's own level runs that kernel; the portable
// kernel is in every build.
TEST(BitsliceKernelAt, RunsTheWidestKernelAtOrBelowEachLevel) {
    EXPECT_EQ(BitsliceKernelAt(CpuLevel::Portable), CpuLevel::Portable);
    for (const CpuLevel level : AllCpuLevels) {
        EXPECT_LE(BitsliceKernelAt(level), level) << CpuLevelName(level);
        EXPECT_EQ(BitsliceKernelAt(BitsliceKernelAt(level)), BitsliceKernelAt(level)) << CpuLevelName(level);
    }
}

TEST(BitsliceEngineLevels, RefusesALevelTheCpuCannotRun) {
    const auto supported = SupportedCpuLevels();
    if (supported.size() == AllCpuLevels.size()) GTEST_SKIP() << "this machine runs every level";
    const CpuLevel missing = AllCpuLevels[supported.size()];
    ASSERT_FALSE(CpuRunsLevel(missing));
    const CpuLevel before = CurrentCpuLevel();
    EXPECT_FALSE(ForceCpuLevel(missing));
    EXPECT_EQ(CurrentCpuLevel(), before);
    const std::string in(8, '\x11');
    std::string out(8, '\x22');
    const BitsliceKey key = MakeBitsliceKey(SubKeyTable{}, CipherDirection::Encrypt);
    EXPECT_FALSE(BitsliceCipherBlocks(missing, key, Bytes(in), Bytes(out), 1));
    EXPECT_EQ(out, std::string(8, '\x22'));
}

}  // namespace
}  // namespace vantrel
