// The levels of instruction set that the library's code paths are built for, and which of them the CPU
// runs. Every component holds one implementation per level or fewer, and runs the widest it holds at or
// below the current level. The library itself always runs at the widest level that the CPU (and its OS)
// runs; tests and benchmarks lower it through ForceCpuLevel. The choice never depends on the
// environment, and nothing here is exported.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// Narrowest first; each level needs what the one before it needs, and more.
enum class CpuLevel : std::uint8_t {
    Portable,    // any CPU; on x86-64 that includes SSE2
    Avx2,        // AVX2
    Avx512,      // AVX-512 F and BW
    Avx512Vbmi,  // AVX-512 F, BW, VBMI and VBMI2, with GFNI and BMI2
};

inline constexpr std::array<CpuLevel, 4> AllCpuLevels = {CpuLevel::Portable, CpuLevel::Avx2, CpuLevel::Avx512,
                                                         CpuLevel::Avx512Vbmi};

// The word for `level` in folder and file names, test names and benchmark columns: "portable", "avx2",
// "avx512", "avx512vbmi".
const char* CpuLevelName(CpuLevel level);

// The instruction-set extensions that the levels need, one bit each in a CpuFeatureSet.
enum class CpuFeature : std::uint8_t { Avx2, Avx512F, Avx512Bw, Avx512Vbmi, Avx512Vbmi2, Gfni, Bmi2 };
using CpuFeatureSet = std::uint32_t;

constexpr CpuFeatureSet FeatureBit(CpuFeature feature) { return CpuFeatureSet{1} << static_cast<unsigned>(feature); }

// The widest level that a CPU with the features in `present` runs: a level counts only when it and
// every level below it find all their features there.
CpuLevel WidestLevelOf(CpuFeatureSet present);

// For a component that holds an implementation for each level marked in `held` (indexed as
// AllCpuLevels; the portable one it always holds), the level of the implementation that runs at each
// level: the widest held at or below it.
constexpr std::array<CpuLevel, AllCpuLevels.size()> ImplementationLevels(std::array<bool, AllCpuLevels.size()> held) {
    std::array<CpuLevel, AllCpuLevels.size()> runs{};
    CpuLevel widest = CpuLevel::Portable;
    for (std::size_t i = 0; i < AllCpuLevels.size(); ++i) {
        if (held[i]) widest = AllCpuLevels[i];
        runs[i] = widest;
    }
    return runs;
}

// True when this CPU and its OS run `level`. Asks the CPU once per process.
bool CpuRunsLevel(CpuLevel level);

// The levels this CPU runs, narrowest first: the portable level, and more.
std::vector<CpuLevel> SupportedCpuLevels();

// From now on, in every thread, caps every component at `level`, or lets them run at the widest level
// this CPU runs for std::nullopt (the default). Refuses a level the CPU does not run: returns false and
// changes nothing. Tests and benchmarks call it only while they run single-threaded.
bool ForceCpuLevel(std::optional<CpuLevel> level);

namespace cpu_detail {

// The level that CurrentCpuLevel returns, or kUnsettled until the first call has asked the CPU.
inline constexpr std::uint8_t kUnsettled = 0xFF;
extern std::atomic<std::uint8_t> currentLevel;

// Settles currentLevel at the widest level the CPU runs, unless a level was forced first, and returns it.
CpuLevel SettleCurrentLevel();

}  // namespace cpu_detail

// The level every component runs at now: one relaxed load of a cached value, for callers on the
// shortest paths.
inline CpuLevel CurrentCpuLevel() {
    const std::uint8_t level = cpu_detail::currentLevel.load(std::memory_order_relaxed);
    if (level == cpu_detail::kUnsettled) [[unlikely]]
        return cpu_detail::SettleCurrentLevel();
    return static_cast<CpuLevel>(level);
}

}  // namespace vantrel
