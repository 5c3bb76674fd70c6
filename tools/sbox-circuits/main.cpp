// vantrel_sbox_circuits <output file> [--passes N] [--seed S]
//
// Runs N searches for each of the eight S-boxes, keeps the smallest circuit of each box, checks it
// against the table, writes the circuits as a C++ header and reports gate counts and run time on
// standard error. The searches run on two threads, each seeded from S, the box and its number and
// ties going to the lowest number, so the output does not depend on scheduling.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Emit.h"
#include "Search.h"

namespace {

using namespace vantrel::sboxgen;

bool Correct(int box, const BoxCircuit& c) {
    for (int bit = 0; bit < 4; ++bit)
        if (c.circuit.Nodes()[static_cast<std::size_t>(c.outputs[bit])].value != OutputTruth(box, bit))
            return false;
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: vantrel_sbox_circuits <output file> [--passes N] [--seed S]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string path = argv[1];
    int passes = 8;
    unsigned long long seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--passes") passes = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else return Usage();
    }
    if (argc % 2 != 0 || passes < 1) return Usage();

    const auto start = std::chrono::steady_clock::now();
    const int tasks = 8 * passes;
    std::vector<BoxCircuit> found(static_cast<std::size_t>(tasks));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int t = next++; t < tasks; t = next++) {
            const int box = t % 8, pass = t / 8;
            const std::uint64_t taskSeed =
                (seed * 1000003u + static_cast<std::uint64_t>(pass)) * 8u + static_cast<std::uint64_t>(box);
            found[static_cast<std::size_t>(t)] = SearchPass(box, taskSeed);
        }
    };
    std::thread other(work);
    work();
    other.join();
    std::array<BoxCircuit, 8> boxes;
    for (int box = 0; box < 8; ++box) {
        BoxCircuit& best = boxes[static_cast<std::size_t>(box)];
        best = found[static_cast<std::size_t>(box)];
        for (int pass = 1; pass < passes; ++pass) {
            const BoxCircuit& c = found[static_cast<std::size_t>(pass * 8 + box)];
            if (c.circuit.GateCount() < best.circuit.GateCount()) best = c;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int total = 0;
    for (int box = 0; box < 8; ++box) {
        const BoxCircuit& c = boxes[static_cast<std::size_t>(box)];
        if (!Correct(box, c)) {
            std::fprintf(stderr, "S-box %d: circuit does not match the table\n", box);
            return 1;
        }
        std::fprintf(stderr, "S-box %d: %d gates\n", box, c.circuit.GateCount());
        total += c.circuit.GateCount();
    }
    std::fprintf(stderr, "total %d gates, average %.2f per box, %.1f s\n", total, total / 8.0, seconds);

    std::ofstream out(path, std::ios::binary);
    out << EmitHeader(boxes, passes, seed);
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
