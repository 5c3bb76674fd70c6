/*
 * Chooses the bitslice width the engine runs at: a width forced by a caller, else the last
 * supported one in AllBitsliceWidths order. The CPU is probed once per process through
 * function-local statics, and the forced choice lives in an atomic, so it can be set and read from
 * any thread.
 */
#include "cipher/EngineSelect.h"

#include <atomic>

namespace vantrel {
namespace {

constexpr int NotForced = -1;
// Holds a forced width as its enum value cast to int, or NotForced (-1) when none is forced.
std::atomic<int> forcedWidth{NotForced};

bool CpuRunsAvx2() {
#if VANTREL_HAVE_AVX2_KERNEL
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    // Without an AVX2 kernel in this build, the width counts as unsupported, whatever the CPU
    // runs.
    return false;
#endif
}

bool CpuRunsAvx512() {
#if VANTREL_HAVE_AVX512_KERNEL
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

}  // namespace

const char* BitsliceWidthName(BitsliceWidth width) {
    switch (width) {
        case BitsliceWidth::Bits64: return "Portable64";
        case BitsliceWidth::Bits256: return "Avx2x256";
        case BitsliceWidth::Bits512: return "Avx512x512";
    }
    return "Unknown";
}

bool BitsliceWidthSupported(BitsliceWidth width) {
    static const bool avx2 = CpuRunsAvx2();
    static const bool avx512 = CpuRunsAvx512();
    switch (width) {
        case BitsliceWidth::Bits64: return true;
        case BitsliceWidth::Bits256: return avx2;
        case BitsliceWidth::Bits512: return avx512;
    }
    return false;
}

std::vector<BitsliceWidth> SupportedBitsliceWidths() {
    std::vector<BitsliceWidth> widths;
    for (const auto width : AllBitsliceWidths)
        if (BitsliceWidthSupported(width)) widths.push_back(width);
    return widths;
}

bool ForceBitsliceWidth(std::optional<BitsliceWidth> width) {
    // A width the machine cannot run is refused and leaves the earlier choice in place; an empty
    // optional clears the force.
    if (width && !BitsliceWidthSupported(*width)) return false;
    forcedWidth.store(width ? static_cast<int>(*width) : NotForced);
    return true;
}

BitsliceWidth CurrentBitsliceWidth() {
    const int forced = forcedWidth.load();
    if (forced != NotForced) return static_cast<BitsliceWidth>(forced);
    // Bits64 always counts as supported.
    return SupportedBitsliceWidths().back();
}

}  // namespace vantrel
