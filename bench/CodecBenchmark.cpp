// Whole texts of 16 bytes, 1 KiB and 1 MiB through the library's C interface (Encrypt or Decrypt, then
// FreeResult), through an OpenSSL 3 host doing the same job (OpenSslHost.h), and through the
// bit-string reference message path; then a table of the rates and their ratios.
//
// The same texts also go through the message layer with each engine forced (cipher/BlockRun.h): the word
// engine alone, and the measured split at every CPU level this machine runs (cpu/CpuFeatures.h), which
// gives the cipher and the armour what a CPU of that level runs. The switches live in the benchmark's
// own copy of the message layer, linked statically (the shared library keeps its own, always at the
// widest level), so those rows call EncryptToNewBuffer and DecryptToNewBuffer, the functions behind
// Encrypt and Decrypt.
//
// Rates are text bytes per second of processor time: plain text bytes for both directions, so that
// the two directions and the three paths are read on one scale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/OpenSslHost.h"
#include "cipher/BlockRun.h"
#include "cpu/CpuFeatures.h"
#include "interface/Message.h"
#include "interface/ResultHeap.h"
#include "VantrelCodec.h"
#include "tests/support/ReferenceMessage.h"

namespace {

using vantrel::bench::OpenSslHost;

constexpr std::size_t kSizes[] = {16, 1024, 1024 * 1024};
const char* const kDirections[] = {"encrypt", "decrypt", "decrypt-other-key"};
const char* const kPaths[] = {"VantrelCodec", "OpenSSL", "reference"};
constexpr char kKey[] = "mole52KWD";
constexpr char kOtherKey[] = "another key";

// Printable text without zero bytes, as hosts pass it.
std::string Text(std::size_t size) {
    std::mt19937 rng(static_cast<unsigned>(size));
    std::string text(size, ' ');
    for (auto& c : text) c = static_cast<char>(' ' + rng() % 95);
    return text;
}

std::string BenchmarkName(const std::string& direction, const std::string& path, std::size_t size) {
    return direction + "/" + path + "/" + std::to_string(size);
}

// A result as the pointer exports give it, for the reference path.
char* NewBuffer(const std::string& text) {
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

void ReleaseWithDelete(char* result) { delete[] result; }

// One message per iteration: `call` returns a result buffer, which `release` gives back.
void Register(const std::string& name, std::size_t size, std::function<char*()> call, void (*release)(char*)) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            char* result = call();
            benchmark::DoNotOptimize(result);
            release(result);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    });
}

// A forced engine: the word engine alone (with the widest armour), or the measured split at one CPU
// level, so that a column is what a CPU of that level gets.
struct ForcedEngine {
    std::string name;
    vantrel::RunEngine engine;
    std::optional<vantrel::CpuLevel> level;
};

std::vector<ForcedEngine> ForcedEngines() {
    std::vector<ForcedEngine> engines = {{"word", vantrel::RunEngine::WordOnly, std::nullopt}};
    for (const auto level : vantrel::SupportedCpuLevels())
        engines.push_back({vantrel::CpuLevelName(level), vantrel::RunEngine::Measured, level});
    return engines;
}

// As Register, with `forced` switched on for the run and off after it. Benchmarks run one at a time.
void RegisterForced(const std::string& name, std::size_t size, const ForcedEngine& forced,
                    std::function<char*()> call) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        vantrel::ForceRunEngine(forced.engine);
        vantrel::ForceCpuLevel(forced.level);
        for (auto _ : state) {
            char* result = call();
            benchmark::DoNotOptimize(result);
            vantrel::ReleaseResult(result);
        }
        vantrel::ForceRunEngine(vantrel::RunEngine::Measured);
        vantrel::ForceCpuLevel(std::nullopt);
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    });
}

void RegisterAll(const OpenSslHost& openssl) {
    for (std::size_t size : kSizes) {
        const std::string plain = Text(size);
        const std::string armoured = _Encrypt(plain, kKey);
        char* base64 = openssl.Encrypt(plain.c_str());
        const std::string openSslText = base64;
        delete[] base64;

        Register(
            BenchmarkName("encrypt", "VantrelCodec", size), size, [=] { return Encrypt(plain.c_str(), nullptr); },
            FreeResult);
        Register(
            BenchmarkName("encrypt", "OpenSSL", size), size, [=, &openssl] { return openssl.Encrypt(plain.c_str()); },
            ReleaseWithDelete);
        Register(
            BenchmarkName("encrypt", "reference", size), size,
            [=] { return NewBuffer(vantrel::test::ReferenceEncryptMessage(plain)); }, ReleaseWithDelete);
        Register(
            BenchmarkName("decrypt", "VantrelCodec", size), size, [=] { return Decrypt(armoured.c_str(), kKey); },
            FreeResult);
        Register(
            BenchmarkName("decrypt", "OpenSSL", size), size,
            [=, &openssl] { return openssl.Decrypt(openSslText.c_str()); }, ReleaseWithDelete);
        Register(
            BenchmarkName("decrypt", "reference", size), size,
            [=] { return NewBuffer(vantrel::test::ReferenceDecryptMessage(armoured, kKey)); }, ReleaseWithDelete);
        // Under a key other than the built-in one, the library computes the key schedule for every
        // message, as OpenSSL does: this row shows what that costs.
        Register(
            BenchmarkName("decrypt-other-key", "VantrelCodec", size), size,
            [=] { return Decrypt(armoured.c_str(), kOtherKey); }, FreeResult);
        for (const auto& forced : ForcedEngines()) {
            RegisterForced(BenchmarkName("encrypt", forced.name, size), size, forced,
                           [=] { return vantrel::EncryptToNewBuffer(plain); });
            RegisterForced(BenchmarkName("decrypt", forced.name, size), size, forced,
                           [=] { return vantrel::DecryptToNewBuffer(armoured, kKey); });
        }
    }
}

// The console output as usual, and the rate of every benchmark kept by name: the median when
// repetitions give one, else the single run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end()) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            auto& kept = rates_[run.run_name.function_name];
            if (median || !kept.median) kept = {rate->second.value, median};
        }
    }

    // The rate of `name` in bytes per second, or 0 when it did not run.
    double Rate(const std::string& name) const {
        const auto found = rates_.find(name);
        return found == rates_.end() ? 0.0 : found->second.bytesPerSecond;
    }

private:
    struct Kept {
        double bytesPerSecond = 0;
        bool median = false;
    };
    std::map<std::string, Kept> rates_;
};

std::string SizeName(std::size_t size) {
    return size >= 1024 * 1024 ? std::to_string(size >> 20) + " MiB"
           : size >= 1024      ? std::to_string(size >> 10) + " KiB"
                               : std::to_string(size) + " B";
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void PrintRatios(const RateReporter& rates) {
    std::printf("\n%-8s %-17s %14s %14s %14s %12s %14s\n", "text", "", "VantrelCodec", "OpenSSL 3", "reference",
                "vs OpenSSL", "vs reference");
    for (std::size_t size : kSizes) {
        for (const char* direction : kDirections) {
            // The other-key row has no OpenSSL or reference runs of its own: it is read against decrypt's.
            const std::string compared = std::string(direction).rfind("decrypt", 0) == 0 ? "decrypt" : direction;
            const double ours = rates.Rate(BenchmarkName(direction, kPaths[0], size));
            const double openssl = rates.Rate(BenchmarkName(compared, kPaths[1], size));
            const double reference = rates.Rate(BenchmarkName(compared, kPaths[2], size));
            if (ours == 0) continue;
            std::printf("%-8s %-17s %9.1f MB/s %9.1f MB/s %9.2f MB/s %11.2fx %13.0fx\n", SizeName(size).c_str(),
                        direction, ours / 1e6, openssl / 1e6, reference / 1e6, Ratio(ours, openssl),
                        Ratio(ours, reference));
        }
    }

    // One row per text and direction, one column per forced engine: its rate and its ratio to OpenSSL.
    const auto engines = ForcedEngines();
    std::printf("\nforced engines, rate and ratio to OpenSSL 3\n%-8s %-8s %12s", "text", "", "OpenSSL 3");
    for (const auto& forced : engines) std::printf(" %22s", forced.name.c_str());
    std::printf("\n");
    for (std::size_t size : kSizes) {
        for (const char* direction : {"encrypt", "decrypt"}) {
            const double openssl = rates.Rate(BenchmarkName(direction, kPaths[1], size));
            std::printf("%-8s %-8s %7.1f MB/s", SizeName(size).c_str(), direction, openssl / 1e6);
            for (const auto& forced : engines) {
                const double ours = rates.Rate(BenchmarkName(direction, forced.name, size));
                std::printf(" %9.1f MB/s %7.2fx", ours / 1e6, Ratio(ours, openssl));
            }
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const OpenSslHost openssl;
    RegisterAll(openssl);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    return 0;
}
