// CipherRun, the cipher's entry for runs of blocks, under every engine choice this machine runs (the
// word engine alone; at each CPU level, the measured split and the bitsliced engine throughout) against
// the reference block transform: under the built-in key, under keys that share its schedule without
// being it, and under others, in both directions, for block counts on either side of every batch and
// break-even, into a buffer apart and in place.
#include "cipher/BlockRun.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ForcedEngine.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"
#include "tests/support/ReferenceBlocks.h"

namespace vantrel {
namespace {

using test::Bytes;
using test::ToHex;

struct KeyCase {
    std::string key;
    bool builtInSchedule;
    const char* why;
};

const KeyCase kKeyCases[] = {
    {"mole52KWD", true, "the built-in key"},
    {"\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", true, "the built-in key's bytes with their high bits set"},
    {"mole52KW and more", true, "the built-in key's first eight bytes, then others"},
    {"mole52K", false, "the built-in key short of its eighth byte, which counts as zero"},
    {"mole52KV", false, "one low bit away from the built-in key"},
    {"", false, "the empty key"},
    {"\x80\x91\xA2\xB3\xC4\xD5\xE6\xF7\x08\x19\x2A\x3B", false, "high bits set, twelve bytes"},
};

// On either side of a batch of every kernel (128, 256, 512) and of every break-even (42 to 51), and
// past two of the widest batches.
constexpr std::size_t kBlockCounts[] = {0,   1,   7,   41,  42,  43,  44,  45,  50,  51,           52,          127,
                                        128, 129, 255, 256, 257, 300, 511, 512, 513, 2 * 512 + 42, 2 * 512 + 51};
constexpr std::size_t kMostBlocks = 2 * 512 + 51;

const std::string& Input() {
    static const std::string in = [] {
        std::mt19937 rng(31);
        return test::RandomBytes(rng, 8 * kMostBlocks);
    }();
    return in;
}

// The reference's blocks for Input() under kKeyCases[k], computed once for every engine choice.
const std::string& Expected(std::size_t k, CipherDirection direction) {
    static const auto expected = [] {
        std::vector<std::array<std::string, 2>> all;
        for (const KeyCase& c : kKeyCases) {
            SubKeyTable subKey{};
            MakeSubKeys(c.key, subKey);
            all.push_back({test::ReferenceBlocks(subKey, Input(), CipherDirection::Encrypt),
                           test::ReferenceBlocks(subKey, Input(), CipherDirection::Decrypt)});
        }
        return all;
    }();
    return expected[k][direction == CipherDirection::Encrypt ? 0 : 1];
}

class BlockRun : public ::testing::TestWithParam<test::EngineChoice> {};

TEST_P(BlockRun, TransformsAsTheReferenceUnderEveryKeyCase) {
    std::mt19937 rng(37);
    const std::string& in = Input();
    for (std::size_t k = 0; k < std::size(kKeyCases); ++k) {
        const KeyCase& c = kKeyCases[k];
        ASSERT_EQ(HasBuiltInSchedule(c.key), c.builtInSchedule) << c.why;
        for (const auto direction : {CipherDirection::Encrypt, CipherDirection::Decrypt}) {
            const std::string& expected = Expected(k, direction);
            const char* const directionName = direction == CipherDirection::Encrypt ? "enciphering" : "deciphering";
            for (const std::size_t blocks : kBlockCounts) {
                // Apart into a buffer whose bytes after the run must stay, and in place.
                const std::string untouched = test::RandomBytes(rng, 8 * kMostBlocks);
                std::string apart = untouched;
                std::string inPlace = in;
                {
                    const test::ForcedEngine forced(GetParam());
                    CipherRun(direction, c.key, Bytes(in), Bytes(apart), blocks);
                    CipherRun(direction, c.key, Bytes(inPlace), Bytes(inPlace), blocks);
                }
                ASSERT_EQ(ToHex(apart.substr(0, 8 * blocks)), ToHex(expected.substr(0, 8 * blocks)))
                    << c.why << ", " << directionName << ", " << blocks << " blocks";
                ASSERT_EQ(apart.substr(8 * blocks), untouched.substr(8 * blocks))
                    << c.why << ", " << directionName << ": written past " << blocks << " blocks";
                ASSERT_EQ(inPlace.substr(0, 8 * blocks), expected.substr(0, 8 * blocks))
                    << c.why << ", " << directionName << ", in place, " << blocks << " blocks";
                ASSERT_EQ(inPlace.substr(8 * blocks), in.substr(8 * blocks))
                    << c.why << ", " << directionName << ": written past " << blocks << " blocks in place";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Supported, BlockRun, ::testing::ValuesIn(test::SupportedEngineChoices()),
                         [](const auto& choiceInfo) { return choiceInfo.param.Name(); });

}  // namespace
}  // namespace vantrel
