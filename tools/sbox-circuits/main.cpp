// vantrel_sbox_circuits <output file> [--passes N] [--seed S]
//
// Searches a small circuit for each of the eight S-boxes, checks each against the table, writes
// them as a C++ header and reports gate counts and run time on standard error. Boxes are searched
// on two threads, each box with its own generator seeded from S and the box number, so the output
// does not depend on scheduling.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "Emit.h"
#include "Search.h"

namespace {

using namespace vantrel::sboxgen;

bool Correct(int box, const BoxCircuit& c) {
    for (int bit = 0; bit < 4; ++bit)
        if (c.circuit.Nodes()[static_cast<std::size_t>(c.outputs[bit])].value != OutputTruth(box, bit)) return false;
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
    int passes = 6;
    unsigned long long seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--passes") passes = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else return Usage();
    }
    if (argc % 2 != 0 || passes < 1) return Usage();

    const auto start = std::chrono::steady_clock::now();
    std::array<BoxCircuit, 8> boxes;
    const auto searchEvery = [&](int first) {
        for (int box = first; box < 8; box += 2)
            boxes[static_cast<std::size_t>(box)] =
                SearchBox(box, passes, seed * 0x100000001B3ull + static_cast<unsigned long long>(box));
    };
    std::thread other(searchEvery, 1);
    searchEvery(0);
    other.join();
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
