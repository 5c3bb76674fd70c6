/*
 * Chooses which armour codec path runs. Each CPU feature is probed once, on the first call of
 * ArmourPathSupported, and kept in a function-local static. The widest supported path is computed
 * once as well. A forced path lives in an atomic int that CurrentArmourPath reads on every call,
 * so ForceArmourPath takes effect in all threads.
 */
#include "armour/ArmourDispatch.h"

#include <atomic>

namespace vantrel {
namespace {

// -1 lies outside the enum's values, which are stored as their ints.
constexpr int NotForced = -1;
std::atomic<int> forcedPath{NotForced};

bool CpuRunsAvx2() {
#if VANTREL_HAVE_AVX2_ARMOUR
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool CpuRunsVbmi2() {
#if VANTREL_HAVE_VBMI2_ARMOUR
    __builtin_cpu_init();
    // Every one of these five features must be present, or the VBMI2 path is refused.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2");
#else
    return false;
#endif
}

// The widest supported path; asked once.
ArmourPath WidestArmourPath() {
    // Walks from the widest path down, since AllArmourPaths lists the narrowest first.
    for (auto path = AllArmourPaths.rbegin(); path != AllArmourPaths.rend(); ++path)
        if (ArmourPathSupported(*path)) return *path;
    return ArmourPath::Portable;
}

}  // namespace

const char* ArmourPathName(ArmourPath path) {
    switch (path) {
        case ArmourPath::Portable: return "Portable";
        case ArmourPath::Avx2: return "Avx2";
        case ArmourPath::Vbmi2: return "Vbmi2";
    }
    return "Unknown";
}

bool ArmourPathSupported(ArmourPath path) {
    // Probed once, on the first call; later calls reuse the answers.
    static const bool avx2 = CpuRunsAvx2();
    static const bool vbmi2 = CpuRunsVbmi2();
    switch (path) {
        case ArmourPath::Portable: return true;
        case ArmourPath::Avx2: return avx2;
        case ArmourPath::Vbmi2: return vbmi2;
    }
    return false;
}

std::vector<ArmourPath> SupportedArmourPaths() {
    std::vector<ArmourPath> paths;
    for (const auto path : AllArmourPaths)
        if (ArmourPathSupported(path)) paths.push_back(path);
    return paths;
}

bool ForceArmourPath(std::optional<ArmourPath> path) {
    if (path && !ArmourPathSupported(*path)) return false;
    forcedPath.store(path ? static_cast<int>(*path) : NotForced);
    return true;
}

ArmourPath CurrentArmourPath() {
    static const ArmourPath widest = WidestArmourPath();
    // A forced path overrides the cached widest one; a relaxed load is enough for a single int.
    const int forced = forcedPath.load(std::memory_order_relaxed);
    return forced != NotForced ? static_cast<ArmourPath>(forced) : widest;
}

}  // namespace vantrel
