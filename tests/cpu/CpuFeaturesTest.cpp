// The CPU levels: their words, which features make which level, which implementation each level runs,
// and the switch that caps them.
#include "cpu/CpuFeatures.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ForcedCpuLevel.h"

namespace vantrel {
namespace {

// Builds a feature set by ORing the bit of each listed feature. An empty list gives 0, and a
// feature listed twice sets the same bit again.
CpuFeatureSet Features(std::initializer_list<CpuFeature> features) {
    CpuFeatureSet set = 0;
    for (const CpuFeature feature : features) set |= FeatureBit(feature);
    return set;
}

TEST(CpuLevelName, IsTheWordOfItsFolders) {
    const struct {
        CpuLevel level;
        std::string name;
    } cases[] = {
        {CpuLevel::Portable, "portable"},
        {CpuLevel::Avx2, "avx2"},
        {CpuLevel::Avx512, "avx512"},
        {CpuLevel::Avx512Vbmi, "avx512vbmi"},
    };
    // The sizes must match before the loop, or the loop would read past cases when AllCpuLevels
    // has more entries.
    ASSERT_EQ(std::size(cases), AllCpuLevels.size());
    for (std::size_t i = 0; i < AllCpuLevels.size(); ++i) {
        // AllCpuLevels must list the levels in the same order as cases, from Portable up to
        // Avx512Vbmi.
        EXPECT_EQ(AllCpuLevels[i], cases[i].level) << "narrowest first";
        EXPECT_EQ(CpuLevelName(cases[i].level), cases[i].name);
    }
}

// A level is reached only when every feature of that level and of each level below it is present.
// For example, the full AVX-512 set without AVX2 stays at Portable.
TEST(WidestLevelOf, NeedsEveryFeatureOfTheLevelAndOfEveryLevelBelow) {
    using enum CpuFeature;
    const struct {
        CpuFeatureSet present;
        CpuLevel widest;
        const char* why;
    } cases[] = {
        {0, CpuLevel::Portable, "no extension at all"},
        {Features({Avx2, Bmi2}), CpuLevel::Avx2, "AVX2 without AVX-512"},
        {Features({Avx2, Bmi2, Gfni}), CpuLevel::Avx2, "GFNI on a CPU without AVX-512"},
        {Features({Avx2, Avx512F}), CpuLevel::Avx2, "AVX-512F without BW"},
        {Features({Avx512F, Avx512Bw, Avx512Vbmi, Avx512Vbmi2, Gfni, Bmi2}), CpuLevel::Portable,
         "AVX-512 without AVX2, which the armour runs at the AVX-512 level"},
        {Features({Avx2, Avx512F, Avx512Bw, Bmi2}), CpuLevel::Avx512, "AVX-512 F and BW without VBMI"},
        {Features({Avx2, Avx512F, Avx512Bw, Avx512Vbmi, Bmi2}), CpuLevel::Avx512,
         "VBMI without VBMI2, which the armour's codec needs"},
        {Features({Avx2, Avx512F, Avx512Bw, Avx512Vbmi, Avx512Vbmi2, Bmi2}), CpuLevel::Avx512,
         "VBMI2 without GFNI, which the cipher's kernel needs"},
        {Features({Avx2, Avx512F, Avx512Bw, Avx512Vbmi, Avx512Vbmi2, Gfni}), CpuLevel::Avx512,
         "everything but BMI2, which the armour's codec needs"},
        {Features({Avx2, Avx512F, Avx512Bw, Avx512Vbmi, Avx512Vbmi2, Gfni, Bmi2}), CpuLevel::Avx512Vbmi,
         "every feature"},
    };
    for (const auto& c : cases) EXPECT_EQ(WidestLevelOf(c.present), c.widest) << c.why;
}

// Each of the four slots says whether that level has its own implementation. The slot the level
// runs is the widest held slot at or below it. For example, {true, true, false, true} makes the
// Avx512 slot run Avx2, and Portable is returned even when no slot is held.
TEST(ImplementationLevels, RunsTheWidestHeldAtOrBelowEachLevel) {
    using L = CpuLevel;
    const struct {
        std::array<bool, 4> held;
        std::array<L, 4> runs;
        const char* why;
    } cases[] = {
        {{true, true, true, true}, {L::Portable, L::Avx2, L::Avx512, L::Avx512Vbmi}, "every level held"},
        {{true, false, false, false}, {L::Portable, L::Portable, L::Portable, L::Portable}, "the portable one alone"},
        {{false, false, false, false},
         {L::Portable, L::Portable, L::Portable, L::Portable},
         "the portable one even when not marked"},
        {{true, true, false, true}, {L::Portable, L::Avx2, L::Avx2, L::Avx512Vbmi}, "a level without its own"},
        {{true, false, true, false}, {L::Portable, L::Portable, L::Avx512, L::Avx512}, "the widest left out"},
    };
    for (const auto& c : cases) EXPECT_EQ(ImplementationLevels(c.held), c.runs) << c.why;
}

// Forcing changes state that later calls of CurrentCpuLevel see, so each test that forces a level
// ends with ForceCpuLevel(std::nullopt).
TEST(ForceCpuLevel, CapsAtEveryLevelTheCpuRunsAndUnforcingRestoresTheWidest) {
    const auto supported = SupportedCpuLevels();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), CpuLevel::Portable) << "the portable level runs everywhere";
    // With nothing forced, the current level is the widest one the CPU supports.
    EXPECT_EQ(CurrentCpuLevel(), supported.back());
    for (const auto level : AllCpuLevels) {
        // ForceCpuLevel returns the same answer as CpuRunsLevel. The current level moves only when
        // the force is accepted.
        EXPECT_EQ(ForceCpuLevel(level), CpuRunsLevel(level)) << CpuLevelName(level);
        if (CpuRunsLevel(level)) {
            EXPECT_EQ(CurrentCpuLevel(), level);
        }
    }
    EXPECT_TRUE(ForceCpuLevel(CpuLevel::Portable));
    EXPECT_TRUE(ForceCpuLevel(std::nullopt));
    EXPECT_EQ(CurrentCpuLevel(), supported.back());
}

TEST(ForceCpuLevel, RefusesALevelAboveWhatTheCpuRuns) {
    const auto supported = SupportedCpuLevels();
    // If every level is supported, there is no level above the CPU to refuse.
    if (supported.size() == AllCpuLevels.size()) GTEST_SKIP() << "this machine runs every level";
    // Indexing by the count picks the first unsupported level only because SupportedCpuLevels
    // lists the first levels of AllCpuLevels in order.
    const CpuLevel missing = AllCpuLevels[supported.size()];
    // The level is capped at Portable first, so the check that follows can show that a refused
    // force leaves the cap where it was.
    ASSERT_TRUE(ForceCpuLevel(CpuLevel::Portable));
    EXPECT_FALSE(ForceCpuLevel(missing)) << CpuLevelName(missing);
    EXPECT_EQ(CurrentCpuLevel(), CpuLevel::Portable) << "a refused level changes nothing";
    EXPECT_TRUE(ForceCpuLevel(std::nullopt));
}

TEST(ForceCpuLevel, RefusesAValuePastTheLastLevel) {
    // The value equal to the number of levels is not one of the four listed levels.
    const auto beyond = static_cast<CpuLevel>(AllCpuLevels.size());
    EXPECT_FALSE(CpuRunsLevel(beyond));
    ASSERT_TRUE(ForceCpuLevel(CpuLevel::Portable));
    EXPECT_FALSE(ForceCpuLevel(beyond));
    EXPECT_EQ(CurrentCpuLevel(), CpuLevel::Portable) << "a refused level changes nothing";
    EXPECT_TRUE(ForceCpuLevel(std::nullopt));
}

}  // namespace
}  // namespace vantrel
