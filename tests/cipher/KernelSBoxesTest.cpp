// Each kernel's own S-box circuits, as built for its instruction set, against SubstituteS on every
// input of every box, at every CPU level this machine runs. (SBoxCircuitsTest.cpp checks the circuits as
// this test program builds them, which is not the code a wide kernel runs.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cipher/BlockTransform.h"
#include "cipher/bitslice/BitsliceEngine.h"
#include "tests/support/ForcedCpuLevel.h"

namespace vantrel {
namespace {

// The S-box input that box `box` sees at bit `bit` of lane `lane`: every lane and box runs through all
// 64 inputs in an order of its own, so lanes or boxes mixed up, or computed alike, show.
unsigned InputAt(unsigned box, unsigned lane, unsigned bit) { return (bit + 17 * lane + 5 * box) % 64; }

class KernelSBoxes : public ::testing::TestWithParam<CpuLevel> {};

TEST_P(KernelSBoxes, AgreeWithSubstituteSOnEveryInputOfEveryBoxInEveryLane) {
    const CpuLevel level = GetParam();
    if (!CpuRunsLevel(level)) GTEST_SKIP() << CpuLevelName(level) << " is not run here";
    const unsigned lanes = static_cast<unsigned>(BitsliceBatchBlocks(BitsliceKernelAt(level)) / 64);
    std::vector<std::uint64_t> in(48 * lanes), out(32 * lanes, 0x5A5A5A5A5A5A5A5Aull);
    for (unsigned box = 0; box < 8; ++box)
        for (unsigned lane = 0; lane < lanes; ++lane)
            for (unsigned bit = 0; bit < 64; ++bit)
                for (unsigned j = 0; j < 6; ++j)
                    in[(6 * box + j) * lanes + lane] |= std::uint64_t{(InputAt(box, lane, bit) >> (5 - j)) & 1u} << bit;
    ASSERT_TRUE(BitsliceSBoxLayer(level, in.data(), out.data()));

    for (unsigned lane = 0; lane < lanes; ++lane)
        for (unsigned bit = 0; bit < 64; ++bit) {
            std::string input(48, 0), expected(32, 0);
            for (unsigned box = 0; box < 8; ++box)
                for (unsigned j = 0; j < 6; ++j)
                    input[6 * box + j] = static_cast<char>((InputAt(box, lane, bit) >> (5 - j)) & 1u);
            ASSERT_TRUE(SubstituteS(input, expected));
            for (unsigned q = 0; q < 32; ++q)
                ASSERT_EQ((out[q * lanes + lane] >> bit) & 1u, static_cast<unsigned>(expected[q]))
                    << "box " << q / 4 << " output " << q % 4 << ", input " << InputAt(q / 4, lane, bit) << ", lane "
                    << lane;
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, KernelSBoxes, ::testing::ValuesIn(AllCpuLevels),
                         [](const auto& levelInfo) { return std::string(CpuLevelName(levelInfo.param)); });

}  // namespace
}  // namespace vantrel
