// The word width of the bitsliced engine: which widths this build and this CPU can run, and an
// internal switch that tests use to force one. The library itself always runs the widest. Nothing
// here is exported, and the choice never depends on the environment.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

// Bits512Vbmi is the AVX-512 width on CPUs that also have VBMI and GFNI, which transpose faster.
enum class BitsliceWidth { Bits128, Bits256, Bits512, Bits512Vbmi };

// Narrowest first; each needs what the one before needs, and more.
inline constexpr std::array<BitsliceWidth, 4> AllBitsliceWidths = {
    BitsliceWidth::Bits128, BitsliceWidth::Bits256, BitsliceWidth::Bits512, BitsliceWidth::Bits512Vbmi};

// Blocks per batch: one per bit of the word.
constexpr std::size_t BitsliceBatchBlocks(BitsliceWidth width) {
    return width == BitsliceWidth::Bits512 || width == BitsliceWidth::Bits512Vbmi ? 512
           : width == BitsliceWidth::Bits256                                      ? 256
                                                                                  : 128;
}

// A short name for messages and test names: "Portable128", "Avx2x256", "Avx512x512", "Avx512VbmiX512".
const char* BitsliceWidthName(BitsliceWidth width);

// True when this build holds a kernel for `width` and the CPU (and its OS) can run it. The portable
// kernel (128-bit words, SSE2 on x86-64) runs everywhere; the others need AVX2, AVX-512F and BW,
// or AVX-512F, BW, VBMI and GFNI.
bool BitsliceWidthSupported(BitsliceWidth width);

// The supported widths, narrowest first.
std::vector<BitsliceWidth> SupportedBitsliceWidths();

// From now on, in every thread, runs the engine at `width`, or at the widest supported width for
// std::nullopt (the default). Refuses an unsupported width: returns false and changes nothing.
bool ForceBitsliceWidth(std::optional<BitsliceWidth> width);

// The width the engine runs at now. Allocates nothing: the message layer asks once per run.
BitsliceWidth CurrentBitsliceWidth();

// Which engine takes the runs of whole blocks that a message hands over.
enum class RunEngine {
    Measured,       // the library's choice: full batches of long runs bitsliced, the rest on the word engine
    WordOnly,       // every block on the word engine
    BitslicedOnly,  // every block bitsliced, a short run as a zero-filled batch
};

// From now on, in every thread, hands runs to `engine` (Measured is the default).
void ForceRunEngine(RunEngine engine);

// The engine that runs take now.
RunEngine CurrentRunEngine();

// Under RunEngine::Measured, a run's last short batch is bitsliced, zero-filled, when it holds at
// least this many blocks, and goes to the word engine otherwise; full batches are bitsliced when this
// is at most a batch. The figures come from bench/bitslice_blocks.cpp (see EngineSelect.cpp).
std::size_t BitsliceBreakEvenBlocks(BitsliceWidth width);

}  // namespace vantrel
