// vantrel_sbox_circuits <output file> [--basis binary|ternary] [--passes N] [--seed S | --seeds S0,...,S7]
//                       [--box B] [--threads T] [--rebuild K] [--evolve M] [--runs R] [--cycles C]
//                       [--chains H] [--resynth S] [--exact X] [--node-splits G]
//                       [--targets B:hhhh,...] [--start FILE [--only B,...]]
//
// Runs N searches for each of the eight S-boxes in the chosen basis (two-input gates, or three-input
// gates of any function; with G, two-input searches may also split on G existing gates, see
// SearchPass in Search.h) and keeps the smallest circuit of each box; with --start, it takes instead
// the circuits of FILE, a header this program wrote (two-input gates only), and records FILE's own
// command ahead of its own. With --targets (two-input gates only), each box B named builds four sums
// of its outputs, given as masks, instead of the outputs themselves (see TargetTruth in Search.h),
// and is searched even with --start. With --only, only the boxes named run, and the others keep
// FILE's circuits. Then, C times in turn: if K is given (two-input gates only), K rebuild rounds
// (see Rebuilt in Search.h); if S is given (two-input gates only), S thousand resynthesis attempts
// (see Resynth.h); if X is given (two-input gates only), X windows given to a SAT solver (see
// Exact.h; the solver is the program `cadical`, from the Debian package cadical); if M is given, R
// evolutions of M million mutations each (see Evolve.h), keeping the smallest. All that is one
// chain; with H chains, chain h draws from the seeds plus h and each box keeps its smallest circuit
// over the chains. Checks each circuit on all 64 inputs against the table, writes the circuits as a
// C++ header and reports gate counts (per chain, then the kept ones) and run time on standard
// error. With --box B only box B runs and no file is written: a trial of settings and seeds, which
// --seeds then gives each box. The work runs on T threads (2 unless told), each task seeded from its
// box's seed, the box and its number, with ties going to the lowest number, so the output depends
// on neither T nor scheduling.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Emit.h"
#include "Evolve.h"
#include "Exact.h"
#include "ReadHeader.h"
#include "Resynth.h"
#include "Sat.h"
#include "Search.h"
#include "Ternary.h"

namespace {

using namespace vantrel::sboxgen;

// Checks recompute every gate from the inputs rather than trusting the values the search recorded.
bool Correct(int box, const BoxCircuit& c) {
    const auto& nodes = c.circuit.Nodes();
    std::vector<Truth> v(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        v[i] = nodes[i].op == Op::Input ? InputTruth(static_cast<int>(i))
                                        : Apply(nodes[i].op, v[static_cast<std::size_t>(nodes[i].a)],
                                                v[static_cast<std::size_t>(nodes[i].b)]);
    for (int bit = 0; bit < 4; ++bit)
        if (v[static_cast<std::size_t>(c.outputs[static_cast<std::size_t>(bit)])] != OutputTruth(box, bit))
            return false;
    return true;
}

bool Correct(int box, const TernaryBoxCircuit& c) {
    const auto values = c.circuit.Evaluate(c.outputs);
    for (int bit = 0; bit < 4; ++bit)
        if (values[static_cast<std::size_t>(bit)] != OutputTruth(box, bit)) return false;
    return true;
}

BoxCircuit Search(int box, std::uint64_t seed, int nodeSplits, const BoxCircuit*) {
    return SearchPass(box, seed, nodeSplits);
}
TernaryBoxCircuit Search(int box, std::uint64_t seed, int, const TernaryBoxCircuit*) {
    return SearchTernaryPass(box, seed);
}

BoxCircuit Rebuild(int box, const BoxCircuit& start, int rounds, std::uint64_t seed, int nodeSplits) {
    return Rebuilt(box, start, rounds, seed, nodeSplits);
}
// Not offered for three-input gates (main refuses the option).
TernaryBoxCircuit Rebuild(int, const TernaryBoxCircuit& start, int, std::uint64_t, int) { return start; }

BoxCircuit Resynthesize(int box, const BoxCircuit& start, int steps, std::uint64_t seed) {
    return Resynthesized(box, start, steps, seed);
}
// Not offered for three-input gates (main refuses the option).
TernaryBoxCircuit Resynthesize(int, const TernaryBoxCircuit& start, int, std::uint64_t) { return start; }

BoxCircuit SolveWindows(int box, const BoxCircuit& start, int attempts, std::uint64_t seed) {
    return ExactlyResynthesized(box, start, attempts, seed);
}
// Not offered for three-input gates (main refuses the option).
TernaryBoxCircuit SolveWindows(int, const TernaryBoxCircuit& start, int, std::uint64_t) { return start; }

struct Settings {
    int passes = 8;
    int threads = 2;
    std::array<unsigned long long, 8> seeds{1, 1, 1, 1, 1, 1, 1, 1};
    int box = -1;  // every box when negative
    int rebuildRounds = 0;
    int cycles = 1;
    int chains = 1;
    int evolveMillions = 0;
    int runs = 1;
    int resynthThousands = 0;
    int exactWindows = 0;
    int nodeSplits = 0;
    std::string start;    // a header to start from instead of searching; empty: none
    std::string targets;  // as given to --targets; empty: none
    unsigned only = 0;    // bit B: --only names box B; none: every box
};

// Runs `rounds` tasks for each box of `which` on the threads, task t doing box which[t % which.size()],
// and keeps in `boxes` the smallest circuit of each, the lowest-numbered on ties.
template <typename Box, typename Task>
void RunTasks(int rounds, int threads, const std::vector<int>& which, std::array<Box, 8>& boxes, Task task) {
    const int count = static_cast<int>(which.size());
    const int tasks = count * rounds;
    std::vector<Box> found(static_cast<std::size_t>(tasks));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int t = next++; t < tasks; t = next++) found[t] = task(which[t % count], t / count);
    };
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i) others.emplace_back(work);
    work();
    for (auto& t : others) t.join();
    for (int k = 0; k < count; ++k) {
        Box& best = boxes[which[k]];
        best = found[k];
        for (int round = 1; round < rounds; ++round) {
            const Box& c = found[round * count + k];
            if (c.circuit.GateCount() < best.circuit.GateCount()) best = c;
        }
    }
}

std::uint64_t TaskSeed(unsigned long long seed, int box, int round) {
    return (seed * 1000003u + static_cast<std::uint64_t>(round)) * 8u + static_cast<std::uint64_t>(box);
}

// One chain: the smallest circuit of each box of `which` in `boxes`, searched, then rebuilt and
// evolved in turns as `settings` say, every random choice drawn from `seeds`.
template <typename Box>
void RunChain(const Settings& settings, const std::array<unsigned long long, 8>& seeds, const std::vector<int>& which,
              const std::array<Box, 8>* start, std::array<Box, 8>& boxes) {
    // A start file gives every box but those with target masks, whose targets it lacks.
    std::vector<int> fresh;
    for (const int box : which)
        if (!start || HasTargets(box)) fresh.push_back(box);
    if (start) boxes = *start;
    if (!fresh.empty())
        RunTasks(settings.passes, settings.threads, fresh, boxes, [&](int box, int pass) {
            return Search(box, TaskSeed(seeds[box], box, pass), settings.nodeSplits, static_cast<const Box*>(nullptr));
        });
    // Rebuilding and evolution take turns: each leaves the circuit in a form where the other finds
    // new savings.
    for (int cycle = 0; cycle < settings.cycles; ++cycle) {
        const std::uint64_t salt = static_cast<std::uint64_t>(cycle) * 0x9E3779B97F4A7C15ull;
        // A step that takes each box's circuit to at most its size, once, drawing from a seed of
        // its own (`tag`).
        const auto improve = [&](std::uint64_t tag, auto step) {
            const std::array<Box, 8> searched = boxes;
            RunTasks(1, settings.threads, which, boxes, [&](int box, int) {
                return step(box, searched[static_cast<std::size_t>(box)], (TaskSeed(seeds[box], box, 0) ^ tag) + salt);
            });
        };
        if (settings.rebuildRounds > 0)
            improve(0xB11Du, [&](int box, const Box& from, std::uint64_t seed) {
                return Rebuild(box, from, settings.rebuildRounds, seed, settings.nodeSplits);
            });
        if (settings.resynthThousands > 0)
            improve(0xC0DEu, [&](int box, const Box& from, std::uint64_t seed) {
                return Resynthesize(box, from, settings.resynthThousands * 1000, seed);
            });
        if (settings.exactWindows > 0)
            improve(0xE8AC7u, [&](int box, const Box& from, std::uint64_t seed) {
                return SolveWindows(box, from, settings.exactWindows, seed);
            });
        if (settings.evolveMillions > 0) {
            const std::array<Box, 8> searched = boxes;
            const auto steps = static_cast<std::uint64_t>(settings.evolveMillions) * 1000000u;
            RunTasks(settings.runs, settings.threads, which, boxes, [&](int box, int run) {
                const Box& from = searched[static_cast<std::size_t>(box)];
                // Unused gates to drift in: about a third of the circuit.
                return Evolve(box, from, steps, from.circuit.GateCount() / 3 + 4,
                              (TaskSeed(seeds[box], box, run) ^ 0x5EEDu) + salt);
            });
        }
    }
}

// The smallest circuit of each box over `settings.chains` chains, chain c drawing from the seeds plus
// c, the lowest chain on ties; false on failure. Chains that start apart end apart, and the best
// of a few beats one chain run for as long.
template <typename Box>
bool SearchAll(const Settings& settings, const std::array<Box, 8>* startFrom, std::array<Box, 8>& boxes) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> which;
    for (int box = 0; box < 8; ++box)
        if ((settings.box < 0 || settings.box == box) && (settings.only == 0 || (settings.only >> box & 1)))
            which.push_back(box);
    for (int chain = 0; chain < settings.chains; ++chain) {
        std::array<unsigned long long, 8> seeds = settings.seeds;
        for (auto& s : seeds) s += static_cast<unsigned long long>(chain);
        std::array<Box, 8> found;
        RunChain(settings, seeds, which, startFrom, found);
        std::fprintf(stderr, "chain %d:", chain);
        for (const int box : which) {
            const auto b = static_cast<std::size_t>(box);
            std::fprintf(stderr, " %d", found[b].circuit.GateCount());
            if (chain == 0 || found[b].circuit.GateCount() < boxes[b].circuit.GateCount())
                boxes[b] = std::move(found[b]);
        }
        std::fprintf(stderr, "\n");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if constexpr (std::is_same_v<Box, BoxCircuit>)
        for (const int box : which)
            boxes[static_cast<std::size_t>(box)] = WithOutputs(box, boxes[static_cast<std::size_t>(box)]);

    int total = 0;
    for (const int box : which) {
        const Box& c = boxes[static_cast<std::size_t>(box)];
        if (!Correct(box, c)) {
            std::fprintf(stderr, "S-box %d: circuit does not match the table\n", box);
            return false;
        }
        std::fprintf(stderr, "S-box %d: %d gates\n", box, c.circuit.GateCount());
        total += c.circuit.GateCount();
    }
    std::fprintf(stderr, "total %d gates, average %.2f per box, %.1f s\n", total,
                 total / static_cast<double>(which.size()), seconds);
    return true;
}

// "--seed S" when every box has seed S, else "--seeds S0,...,S7".
std::string SeedsOption(const std::array<unsigned long long, 8>& seeds) {
    bool same = true;
    for (const auto s : seeds) same = same && s == seeds[0];
    if (same) return " --seed " + std::to_string(seeds[0]);
    std::string option = " --seeds ";
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string.
    for (std::size_t box = 0; box < 8; ++box) option.append(box ? "," : "").append(std::to_string(seeds[box]));
    return option;
}

// The comma-separated items of `text`, empty ones included.
std::vector<std::string> Items(const std::string& text) {
    std::vector<std::string> items;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(',', at);
        items.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return items;
        at = end + 1;
    }
}

// Comma-separated items B:hhhh, each giving S-box B four target masks, one hexadecimal digit each
// (bit j: out[j]), recorded as given; false if one is malformed or dependent or names a box twice.
bool ParseTargets(const std::string& text, std::string& recorded) {
    for (const std::string& item : Items(text)) {
        if (item.size() != 6 || item[0] < '0' || item[0] > '7' || item[1] != ':' || HasTargets(item[0] - '0'))
            return false;
        std::array<unsigned, 4> masks;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = item[2 + i];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            masks[i] = static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        }
        if (!SetTargets(item[0] - '0', masks)) return false;
        recorded.append(recorded.empty() ? "" : ",").append(item);
    }
    return true;
}

// Eight comma-separated seeds, one per box.
bool ParseSeeds(const std::string& text, std::array<unsigned long long, 8>& seeds) {
    const std::vector<std::string> items = Items(text);
    if (items.size() != 8) return false;
    for (std::size_t box = 0; box < 8; ++box) {
        const std::string& item = items[box];
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) return false;
        seeds[box] = std::strtoull(item.c_str(), nullptr, 10);
    }
    return true;
}

// Comma-separated box numbers as a set (bit B: box B); 0 if one is malformed.
unsigned ParseBoxes(const std::string& text) {
    unsigned boxes = 0;
    for (const std::string& item : Items(text)) {
        if (item.size() != 1 || item[0] < '0' || item[0] > '7') return 0;
        boxes |= 1u << (item[0] - '0');
    }
    return boxes;
}

// The set `boxes` as ParseBoxes reads it.
std::string BoxesOption(unsigned boxes) {
    std::string option;
    for (int box = 0; box < 8; ++box)
        if (boxes >> box & 1u) option.append(option.empty() ? "" : ",").append(std::to_string(box));
    return option;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: vantrel_sbox_circuits <output file> [--basis binary|ternary] [--passes N] [--seed S | "
        "--seeds S0,...,S7] [--box B] [--threads T] [--rebuild K] [--evolve M] [--runs R] [--cycles C] [--chains H] "
        "[--resynth S] [--exact X] [--node-splits G] [--targets B:hhhh,...] [--start FILE [--only B,...]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // An option where the output file belongs (--help, say) would otherwise become its name.
    if (argc < 2 || argc % 2 != 0 || argv[1][0] == '-') return Usage();
    const std::string path = argv[1];
    std::string basis = "binary";
    Settings settings;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--basis") basis = argv[i + 1];
        else if (option == "--passes") settings.passes = std::atoi(argv[i + 1]);
        else if (option == "--seed") settings.seeds.fill(std::strtoull(argv[i + 1], nullptr, 10));
        else if (option == "--seeds") {
            if (!ParseSeeds(argv[i + 1], settings.seeds)) return Usage();
        } else if (option == "--box") settings.box = std::atoi(argv[i + 1]);
        else if (option == "--only") {
            settings.only = ParseBoxes(argv[i + 1]);
            if (settings.only == 0) return Usage();
        } else if (option == "--threads") settings.threads = std::atoi(argv[i + 1]);
        else if (option == "--rebuild") settings.rebuildRounds = std::atoi(argv[i + 1]);
        else if (option == "--cycles") settings.cycles = std::atoi(argv[i + 1]);
        else if (option == "--chains") settings.chains = std::atoi(argv[i + 1]);
        else if (option == "--evolve") settings.evolveMillions = std::atoi(argv[i + 1]);
        else if (option == "--runs") settings.runs = std::atoi(argv[i + 1]);
        else if (option == "--resynth") settings.resynthThousands = std::atoi(argv[i + 1]);
        else if (option == "--exact") settings.exactWindows = std::atoi(argv[i + 1]);
        else if (option == "--start") settings.start = argv[i + 1];
        else if (option == "--node-splits") settings.nodeSplits = std::atoi(argv[i + 1]);
        else if (option == "--targets") {
            if (!settings.targets.empty() || !ParseTargets(argv[i + 1], settings.targets)) return Usage();
        } else return Usage();
    }
    const bool twoInputOnly = settings.rebuildRounds > 0 || settings.resynthThousands > 0 ||
                              settings.exactWindows > 0 || !settings.start.empty() || settings.nodeSplits > 0 ||
                              !settings.targets.empty();
    if (settings.passes < 1 || settings.threads < 1 || settings.evolveMillions < 0 || settings.runs < 1 ||
        settings.box > 7 || settings.rebuildRounds < 0 || settings.cycles < 1 || settings.chains < 1 ||
        settings.resynthThousands < 0 || settings.exactWindows < 0 || settings.nodeSplits < 0 ||
        (basis != "binary" && basis != "ternary") || (basis == "ternary" && twoInputOnly) ||
        (settings.only != 0 && settings.start.empty()))
        return Usage();
    // The command as recorded in the header: the thread count does not change the output.
    std::string command =
        path + " --basis " + basis + " --passes " + std::to_string(settings.passes) + SeedsOption(settings.seeds);
    if (settings.rebuildRounds > 0) command += " --rebuild " + std::to_string(settings.rebuildRounds);
    if (settings.evolveMillions > 0)
        command += " --evolve " + std::to_string(settings.evolveMillions) + " --runs " + std::to_string(settings.runs);
    if (settings.cycles > 1) command += " --cycles " + std::to_string(settings.cycles);
    if (settings.chains > 1) command += " --chains " + std::to_string(settings.chains);
    if (settings.resynthThousands > 0) command += " --resynth " + std::to_string(settings.resynthThousands);
    if (settings.exactWindows > 0) command += " --exact " + std::to_string(settings.exactWindows);
    if (settings.nodeSplits > 0) command += " --node-splits " + std::to_string(settings.nodeSplits);
    if (!settings.targets.empty()) command += " --targets " + settings.targets;
    if (settings.only != 0) command += " --only " + BoxesOption(settings.only);
    if (settings.exactWindows > 0 && !SolverAvailable()) {
        std::fprintf(stderr, "--exact needs the SAT solver cadical on PATH (Debian package cadical)\n");
        return 1;
    }

    // A start file's own command goes first in the header: together they say how to get here.
    std::array<BoxCircuit, 8> start;
    if (!settings.start.empty()) {
        std::ifstream in(settings.start, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string earlier;
        if (!ReadHeader(text, start, earlier)) {
            std::fprintf(stderr, "%s: not a header of two-input circuits written by this program\n",
                         settings.start.c_str());
            return 1;
        }
        command = earlier + "\n" + command + " --start " + settings.start;
    }

    std::string text;
    if (basis == "binary") {
        // Boxes that --only leaves out keep their start circuits.
        std::array<BoxCircuit, 8> boxes = start;
        if (!SearchAll(settings, settings.start.empty() ? nullptr : &start, boxes)) return 1;
        text = EmitHeader(boxes, command);
    } else {
        std::array<TernaryBoxCircuit, 8> boxes;
        if (!SearchAll(settings, static_cast<const std::array<TernaryBoxCircuit, 8>*>(nullptr), boxes)) return 1;
        text = EmitTernaryHeader(boxes, command);
    }
    // One box alone is a trial of seeds and settings, not a header.
    if (settings.box >= 0) return 0;
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
