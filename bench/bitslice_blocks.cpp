// Throughput of the block work alone: the reference EncryptBlock and the bitsliced engine at every
// width this machine runs, each over the same 1 MiB of blocks, best of several runs. Run by hand:
//   cmake -S . -B build -G Ninja && cmake --build build     (VANTREL_BUILD_BITSLICE_BENCH, on by default)
//   build/bin/bitslice_blocks
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "cipher/BitsliceEngine.h"
#include "cipher/BlockTransform.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    std::printf("%-12s %10.1f MB/s\n", "Reference", reference);

    const auto key = vantrel::MakeBitsliceKey(subKey, vantrel::CipherDirection::Encrypt);
    std::string out(Bytes, '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(plain.data());
    auto* to = reinterpret_cast<std::uint8_t*>(out.data());
    for (const auto width : vantrel::SupportedBitsliceWidths()) {
        const double rate = MegabytesPerSecond([&] { vantrel::BitsliceCipherBlocks(width, key, in, to, Bytes / 8); });
        std::printf("%-12s %10.1f MB/s  (%.0fx the reference)\n", vantrel::BitsliceWidthName(width), rate,
                    rate / reference);
    }
    return 0;
}
