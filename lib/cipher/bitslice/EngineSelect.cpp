#include "cipher/bitslice/EngineSelect.h"

#include <atomic>
#include <cstdint>

namespace vantrel {
namespace {

constexpr int NotForced = -1;
std::atomic<int> forcedWidth{NotForced};
std::atomic<RunEngine> forcedEngine{RunEngine::Measured};

bool CpuRunsAvx2() {
#if VANTREL_HAVE_AVX2_KERNEL
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool CpuRunsAvx512() {
#if VANTREL_HAVE_AVX512_KERNEL
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

bool CpuRunsAvx512Vbmi() {
#if VANTREL_HAVE_AVX512_VBMI_KERNEL
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
#else
    return false;
#endif
}

}  // namespace

const char* BitsliceWidthName(BitsliceWidth width) {
    switch (width) {
        case BitsliceWidth::Bits128: return "Portable128";
        case BitsliceWidth::Bits256: return "Avx2x256";
        case BitsliceWidth::Bits512: return "Avx512x512";
        case BitsliceWidth::Bits512Vbmi: return "Avx512VbmiX512";
    }
    return "Unknown";
}

bool BitsliceWidthSupported(BitsliceWidth width) {
    static const bool avx2 = CpuRunsAvx2();
    static const bool avx512 = CpuRunsAvx512();
    static const bool avx512Vbmi = CpuRunsAvx512Vbmi();
    switch (width) {
        case BitsliceWidth::Bits128: return true;
        case BitsliceWidth::Bits256: return avx2;
        case BitsliceWidth::Bits512: return avx512;
        case BitsliceWidth::Bits512Vbmi: return avx512Vbmi;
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
    if (width && !BitsliceWidthSupported(*width)) return false;
    forcedWidth.store(width ? static_cast<int>(*width) : NotForced);
    return true;
}

BitsliceWidth CurrentBitsliceWidth() {
    const int forced = forcedWidth.load(std::memory_order_relaxed);
    if (forced != NotForced) return static_cast<BitsliceWidth>(forced);
    for (auto width = AllBitsliceWidths.rbegin(); width != AllBitsliceWidths.rend(); ++width)
        if (BitsliceWidthSupported(*width)) return *width;
    return BitsliceWidth::Bits128;
}

void ForceRunEngine(RunEngine engine) { forcedEngine.store(engine, std::memory_order_relaxed); }

RunEngine CurrentRunEngine() { return forcedEngine.load(std::memory_order_relaxed); }

std::size_t BitsliceBreakEvenBlocks(BitsliceWidth width) {
    // A short batch costs a whole batch, so it pays once the word engine would take longer over its
    // blocks. bench/bitslice_blocks.cpp on an Intel Xeon with AVX-512 (two cores, otherwise idle,
    // medians of three runs) measured the word engine at 292 MB/s, 27.4 ns a block, and one short
    // batch at 1.18 us (portable, 128 blocks, with the 398-gate two-input circuits), 1.16 us (AVX2),
    // 1.23 us (AVX-512) and 1.41 us (AVX-512 with VBMI and GFNI): 43, 42, 45 and 51 blocks. (With the
    // 419-gate circuits, 44 and 43 for the first two; with the word engine's round in C++, 243 MB/s,
    // and the 442-gate circuits, 37, 37, 37 and 42 there; before its halves were held rotated,
    // 145 MB/s, 25, 25, 22 and 25, and 20, 18, 25 and 25 on an AMD Zen 4.) Every width beats the word
    // engine on full batches.
    switch (width) {
        case BitsliceWidth::Bits128: return 43;
        case BitsliceWidth::Bits256: return 42;
        case BitsliceWidth::Bits512: return 45;
        case BitsliceWidth::Bits512Vbmi: return 51;
    }
    return SIZE_MAX;
}

}  // namespace vantrel
