// Throughput of the block work alone: the reference EncryptBlock, the word engine and the bitsliced
// engine on every kernel this build holds and this machine runs, each over the same 1 MiB of blocks,
// best of several runs; then, for each kernel, what one short batch costs (a call with a single block,
// which the engine zero-fills to a whole batch) in word-engine blocks: the break-even that
// cipher/BlockRun.cpp sets for the runs of blocks. Run by hand:
//   cmake -S . -B build -G Ninja && cmake --build build     (VANTREL_BUILD_BITSLICE_BENCH, on by default)
//   build/bin/bitslice_blocks
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cipher/bitslice/BitsliceEngine.h"
#include "cipher/BlockTransform.h"
#include "cipher/word/WordEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

// The levels this machine runs that have a kernel of their own in this build, narrowest first.
std::vector<vantrel::CpuLevel> KernelLevels() {
    std::vector<vantrel::CpuLevel> kernels;
    for (const auto level : vantrel::SupportedCpuLevels())
        if (vantrel::BitsliceKernelAt(level) == level) kernels.push_back(level);
    return kernels;
}

constexpr std::size_t Bytes = 1 << 20;
constexpr int Runs = 7;

// Best time of `Runs` runs of `work`, in MB/s over `Bytes` bytes.
template <typename Work>
double MegabytesPerSecond(Work&& work) {
    double best = 1e30;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Bytes / best / 1e6;
}

}  // namespace

int main() {
    std::mt19937 rng(1);
    std::string plain(Bytes, '\0');
    for (auto& c : plain) c = static_cast<char>(rng());
    vantrel::SubKeyTable subKey{};
    vantrel::MakeSubKeys("mole52KWD", subKey);

    std::string block(8, '\0');
    const double reference = MegabytesPerSecond([&] {
        for (std::size_t offset = 0; offset < Bytes; offset += 8) {
            block.assign(plain, offset, 8);
            vantrel::EncryptBlock(block, subKey);
        }
    });
    std::printf("%-15s %10.1f MB/s\n", "Reference", reference);

    const auto key = vantrel::MakeBitsliceKey(subKey, vantrel::CipherDirection::Encrypt);
    std::string out(Bytes, '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(plain.data());
    auto* to = reinterpret_cast<std::uint8_t*>(out.data());
    const auto schedule = vantrel::EncipheringSchedule("mole52KWD");
    const double word = MegabytesPerSecond([&] { vantrel::TransformBlocks(schedule, in, to, Bytes / 8); });
    std::printf("%-15s %10.1f MB/s  (%.0fx the reference)\n", "Word", word, word / reference);
    for (const auto level : KernelLevels()) {
        const double rate = MegabytesPerSecond([&] { vantrel::BitsliceCipherBlocks(level, key, in, to, Bytes / 8); });
        std::printf("%-15s %10.1f MB/s  (%.0fx the reference)\n", vantrel::CpuLevelName(level), rate, rate / reference);
    }

    // Block rates in blocks per microsecond, so that a call's cost reads in word-engine blocks.
    const double wordBlocksPerMicrosecond = word / 8;
    std::printf("\n%-15s %14s %16s\n", "", "short batch", "break-even");
    for (const auto level : KernelLevels()) {
        const std::size_t calls = Bytes / 8 / vantrel::BitsliceBatchBlocks(level);
        const double callsPerMicrosecond = MegabytesPerSecond([&] {
                                               for (std::size_t c = 0; c < calls; ++c)
                                                   vantrel::BitsliceCipherBlocks(level, key, in + 8 * c, to + 8 * c, 1);
                                           }) *
                                           static_cast<double>(calls) / Bytes;
        const double microseconds = 1 / callsPerMicrosecond;
        std::printf("%-15s %11.2f us %10.0f blocks\n", vantrel::CpuLevelName(level), microseconds,
                    microseconds * wordBlocksPerMicrosecond);
    }
    return 0;
}
