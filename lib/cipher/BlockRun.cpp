#include "cipher/BlockRun.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "cipher/bitslice/BitsliceEngine.h"
#include "cipher/bitslice/BitsliceSchedule.h"
#include "cpu/CpuFeatures.h"

namespace vantrel {
namespace {

std::atomic<RunEngine> forcedEngine{RunEngine::Measured};

// Under RunEngine::Measured, a run's last short batch is bitsliced, zero-filled, when it holds at
// least this many blocks, and goes to the word engine otherwise; full batches are bitsliced when this
// is at most a batch. One entry per kernel, indexed by its level.
//
// A short batch costs a whole batch, so it pays once the word engine would take longer over its
// blocks. On an Intel Xeon with AVX-512 (two cores, otherwise idle, medians of three runs) the word
// engine ran at 292 MB/s, 27.4 ns a block, and one short batch took 1.18 us (portable, 128 blocks,
// with the 398-gate two-input circuits), 1.16 us (AVX2), 1.23 us (AVX-512) and 1.41 us (AVX-512 with
// VBMI and GFNI): 43, 42, 45 and 51 blocks. Every kernel beats the word engine on full batches.
// These figures come from bench/bitslice_blocks.cpp; docs/performance.md holds them and earlier ones.
constexpr std::array<std::size_t, AllCpuLevels.size()> kBreakEvenBlocks = {43, 42, 45, 51};

constexpr std::size_t BreakEvenBlocks(CpuLevel kernel) { return kBreakEvenBlocks[static_cast<std::size_t>(kernel)]; }

// The fewest blocks of a run that the measured choice hands to the bitsliced engine on any kernel:
// shorter runs, which is every short message, go to the word engine without asking the CPU level.
constexpr std::size_t kFewestBitslicedBlocks = [] {
    std::size_t least = SIZE_MAX;
    for (const CpuLevel kernel : AllCpuLevels)
        least = std::min({least, BitsliceBatchBlocks(kernel), BreakEvenBlocks(kernel)});
    return least;
}();

// How many of a run's `blocks` leading blocks the bitsliced engine takes on the kernel of `kernel`;
// the word engine takes the rest. Full batches go bitsliced where a batch beats the word engine, and
// so does a last short batch that holds enough blocks to pay for its zero-filled remainder.
std::size_t BitslicedBlocks(RunEngine engine, CpuLevel kernel, std::size_t blocks) {
    if (engine == RunEngine::WordOnly) return 0;
    if (engine == RunEngine::BitslicedOnly) return blocks;
    const std::size_t batch = BitsliceBatchBlocks(kernel);
    const std::size_t breakEven = BreakEvenBlocks(kernel);
    if (breakEven > batch) return 0;
    const std::size_t tail = blocks % batch;
    return tail >= breakEven ? blocks : blocks - tail;
}

// The key of one run: its schedule, and its bitsliced form when the compiler has spread it.
struct RunKey {
    const PackedSchedule& schedule;
    const BitsliceKey* bitsliced;  // null: spread it when a run reaches the bitsliced engine
};

// The built-in key never changes, so its schedules and their bitsliced forms are computed by the
// compiler: read-only data, no state.
constexpr PackedSchedule kBuiltInSchedule = EncipheringSchedule(BuiltInKey);
constexpr PackedSchedule kBuiltInDeciphering = Reversed(kBuiltInSchedule);
constexpr BitsliceKey kBuiltInBitsliced = BitsliceKeyOf(kBuiltInSchedule);
constexpr BitsliceKey kBuiltInBitslicedDeciphering = BitsliceKeyOf(kBuiltInDeciphering);

// Spreads the schedule for the bitsliced engine, then runs it. Apart, so that the 6 KiB key is on the
// stack only of calls that need it, and short messages pay no stack probe for it.
[[gnu::noinline]] void BitsliceWithSpreadKey(CpuLevel level, const PackedSchedule& schedule, const std::uint8_t* in,
                                             std::uint8_t* out, std::size_t blocks) {
    const BitsliceKey key = BitsliceKeyOf(schedule);
    BitsliceCipherBlocks(level, key, in, out, blocks);
}

// The bitsliced engine for long runs, the word engine for short ones and tails. A key without a
// bitsliced form is spread here, which is once per message: deciphering hands its whole message over
// in one run.
void TransformRun(const RunKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    const RunEngine engine = CurrentRunEngine();
    const bool mayBitslice = engine == RunEngine::BitslicedOnly
                                 ? blocks > 0
                                 : engine == RunEngine::Measured && blocks >= kFewestBitslicedBlocks;
    if (mayBitslice) {
        const CpuLevel level = CurrentCpuLevel();
        const std::size_t bitsliced = BitslicedBlocks(engine, BitsliceKernelAt(level), blocks);
        if (bitsliced > 0 && key.bitsliced) BitsliceCipherBlocks(level, *key.bitsliced, in, out, bitsliced);
        if (bitsliced > 0 && !key.bitsliced) BitsliceWithSpreadKey(level, key.schedule, in, out, bitsliced);
        in += 8 * bitsliced;
        out += 8 * bitsliced;
        blocks -= bitsliced;
    }
    TransformBlocks(key.schedule, in, out, blocks);
}

}  // namespace

void ForceRunEngine(RunEngine engine) { forcedEngine.store(engine, std::memory_order_relaxed); }

RunEngine CurrentRunEngine() { return forcedEngine.load(std::memory_order_relaxed); }

void CipherRunUnderBuiltInKey(CipherDirection direction, const std::uint8_t* in, std::uint8_t* out,
                              std::size_t blocks) {
    // One call of TransformRun, so that the compiler inlines it here.
    const RunKey key = direction == CipherDirection::Encrypt
                           ? RunKey{kBuiltInSchedule, &kBuiltInBitsliced}
                           : RunKey{kBuiltInDeciphering, &kBuiltInBitslicedDeciphering};
    TransformRun(key, in, out, blocks);
}

void CipherRunUnderOwnSchedule(CipherDirection direction, std::string_view key, const std::uint8_t* in,
                               std::uint8_t* out, std::size_t blocks) {
    const PackedSchedule schedule = direction == CipherDirection::Encrypt ? EncipheringSchedule(key)
                                                                          : DecipheringSchedule(key);
    TransformRun({schedule, nullptr}, in, out, blocks);
}

}  // namespace vantrel
