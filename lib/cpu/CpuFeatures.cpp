#include "cpu/CpuFeatures.h"

namespace vantrel {
namespace {

constexpr std::array<const char*, AllCpuLevels.size()> kLevelNames = {"portable", "avx2", "avx512", "avx512vbmi"};

// What each level needs beyond the level below it, in AllCpuLevels' order. At the AVX-512 level the
// armour runs its AVX2 codec, so that level needs AVX2 too; the last level serves both the armour's
// VBMI2 codec (BMI2 for its masks) and the cipher's VBMI kernel (GFNI for its transposes).
constexpr std::array<CpuFeatureSet, AllCpuLevels.size()> kAddedFeatures = {
    0,
    FeatureBit(CpuFeature::Avx2),
    FeatureBit(CpuFeature::Avx512F) | FeatureBit(CpuFeature::Avx512Bw),
    FeatureBit(CpuFeature::Avx512Vbmi) | FeatureBit(CpuFeature::Avx512Vbmi2) | FeatureBit(CpuFeature::Gfni) |
        FeatureBit(CpuFeature::Bmi2),
};

// The one question to the CPU in the library and its tools. __builtin_cpu_supports reports a vector
// extension only where the OS also saves its registers, and takes nothing but a literal name.
CpuFeatureSet FeaturesOfThisCpu() {
    CpuFeatureSet present = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    const auto note = [&present](CpuFeature feature, bool has) {
        if (has) present |= FeatureBit(feature);
    };
    note(CpuFeature::Avx2, __builtin_cpu_supports("avx2"));
    note(CpuFeature::Avx512F, __builtin_cpu_supports("avx512f"));
    note(CpuFeature::Avx512Bw, __builtin_cpu_supports("avx512bw"));
    note(CpuFeature::Avx512Vbmi, __builtin_cpu_supports("avx512vbmi"));
    note(CpuFeature::Avx512Vbmi2, __builtin_cpu_supports("avx512vbmi2"));
    note(CpuFeature::Gfni, __builtin_cpu_supports("gfni"));
    note(CpuFeature::Bmi2, __builtin_cpu_supports("bmi2"));
#endif
    return present;
}

// The widest level this CPU runs, asked once: tests may call it from their static initialisers.
CpuLevel WidestCpuLevel() {
    static const CpuLevel widest = WidestLevelOf(FeaturesOfThisCpu());
    return widest;
}

}  // namespace

namespace cpu_detail {

constinit std::atomic<std::uint8_t> currentLevel{kUnsettled};

CpuLevel SettleCurrentLevel() {
    std::uint8_t level = kUnsettled;
    const auto widest = static_cast<std::uint8_t>(WidestCpuLevel());
    if (currentLevel.compare_exchange_strong(level, widest, std::memory_order_relaxed)) level = widest;
    return static_cast<CpuLevel>(level);
}

}  // namespace cpu_detail

const char* CpuLevelName(CpuLevel level) {
    const auto index = static_cast<std::size_t>(level);
    return index < kLevelNames.size() ? kLevelNames[index] : "unknown";
}

CpuLevel WidestLevelOf(CpuFeatureSet present) {
    CpuLevel widest = CpuLevel::Portable;
    for (std::size_t i = 0; i < AllCpuLevels.size(); ++i) {
        if ((present & kAddedFeatures[i]) != kAddedFeatures[i]) break;
        widest = AllCpuLevels[i];
    }
    return widest;
}

bool CpuRunsLevel(CpuLevel level) { return level <= WidestCpuLevel(); }

std::vector<CpuLevel> SupportedCpuLevels() {
    std::vector<CpuLevel> levels;
    for (const CpuLevel level : AllCpuLevels)
        if (CpuRunsLevel(level)) levels.push_back(level);
    return levels;
}

bool ForceCpuLevel(std::optional<CpuLevel> level) {
    if (level && !CpuRunsLevel(*level)) return false;
    cpu_detail::currentLevel.store(static_cast<std::uint8_t>(level.value_or(WidestCpuLevel())),
                                   std::memory_order_relaxed);
    return true;
}

}  // namespace vantrel
