// Throughput of the armour alone on every codec this build holds and this machine runs, each forced in
// turn through its CPU level (cpu/CpuFeatures.h) and measured side by side in one run: counting the
// armoured length, writing (counting, then writing, as the message layer does) and reading, over random
// cipher bytes and their armoured text, at a size that stays in the L1/L2 caches and at 1 MiB. Rates are
// GB/s of the bytes read: cipher bytes for counting and writing, armoured text for reading; best of many
// short runs, timed in processor time of the thread where the system offers it, so that a busy machine
// takes little from one codec more than from another.
// Run by hand in a Release build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target armour_throughput
//   build-release/bin/armour_throughput
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#if defined(__linux__)
#include <time.h>
#endif

#include "armour/ArmourCodec.h"
#include "cpu/CpuFeatures.h"

namespace {

constexpr int Runs = 40;

// Seconds of the thread's processor time, or of the steady clock where that is not to be had.
double Seconds() {
#if defined(__linux__)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// Best time of `Runs` runs of `work` over `bytes` bytes, as GB/s; each run repeats it `repeat` times.
template <typename Work>
double GigabytesPerSecond(std::size_t bytes, int repeat, Work&& work) {
    double best = 1e30;
    for (int run = 0; run < Runs; ++run) {
        const double start = Seconds();
        for (int r = 0; r < repeat; ++r) work();
        best = std::min(best, (Seconds() - start) / repeat);
    }
    return static_cast<double>(bytes) / best / 1e9;
}

struct Rates {
    double count, write, read;
};

// The levels this machine runs that have a codec of their own in this build, narrowest first.
std::vector<vantrel::CpuLevel> CodecLevels() {
    std::vector<vantrel::CpuLevel> codecs;
    for (const auto level : vantrel::SupportedCpuLevels())
        if (vantrel::ArmourCodecAt(level) == level) codecs.push_back(level);
    return codecs;
}

}  // namespace

int main() {
    const std::vector<vantrel::CpuLevel> levels = CodecLevels();
    std::printf("%-9s %-10s %12s %12s %12s\n", "bytes", "codec", "count GB/s", "write GB/s", "read GB/s");
    for (const std::size_t size : {std::size_t{24} * 1024, std::size_t{1} << 20}) {
        std::mt19937 rng(static_cast<unsigned>(size));
        std::vector<std::uint8_t> cipher(size);
        for (auto& b : cipher) b = static_cast<std::uint8_t>(rng());
        vantrel::ForceCpuLevel(vantrel::CpuLevel::Portable);
        std::string text(vantrel::ArmouredLength(cipher.data(), size), '\0');
        vantrel::WriteArmoured(cipher.data(), size, text.data());
        std::vector<std::uint8_t> read(vantrel::ReadArmouredBound(text.size()));
        const int repeat = static_cast<int>(std::max<std::size_t>(1, (std::size_t{256} << 10) / size));

        // Each codec's three figures are taken in turn, codec after codec, so that a passing load on the
        // machine is spread over all of them; the best of the rounds is kept.
        std::vector<Rates> best(levels.size(), Rates{0, 0, 0});
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < levels.size(); ++i) {
                vantrel::ForceCpuLevel(levels[i]);
                volatile std::size_t sink = 0;
                const double count =
                    GigabytesPerSecond(size, repeat, [&] { sink = vantrel::ArmouredLength(cipher.data(), size); });
                const double write = GigabytesPerSecond(size, repeat, [&] {
                    sink = vantrel::ArmouredLength(cipher.data(), size);
                    vantrel::WriteArmoured(cipher.data(), size, text.data());
                });
                const double readRate = GigabytesPerSecond(
                    text.size(), repeat, [&] { sink = vantrel::ReadArmoured(text.data(), text.size(), read.data()); });
                best[i] = {std::max(best[i].count, count), std::max(best[i].write, write),
                           std::max(best[i].read, readRate)};
            }
        for (std::size_t i = 0; i < levels.size(); ++i)
            std::printf("%-9zu %-10s %7.2f %4.1fx %7.2f %4.1fx %7.2f %4.1fx\n", size, vantrel::CpuLevelName(levels[i]),
                        best[i].count, best[i].count / best[0].count, best[i].write, best[i].write / best[0].write,
                        best[i].read, best[i].read / best[0].read);
    }
    vantrel::ForceCpuLevel(std::nullopt);
    return 0;
}
