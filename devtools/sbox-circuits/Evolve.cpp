#include "Evolve.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "Choice.h"

namespace vantrel::sboxgen {
namespace {

// One gate of the evolving list: its function code and operands (node numbers, inputs first).
struct Gene {
    std::uint8_t fn;
    std::array<int, 3> in;
};

struct Genome {
    std::vector<Gene> gates;  // gate i is node kInputCount + i
    std::array<int, 4> outputs;
};

// Two-input gates; the codes follow Op from And on.
struct TwoInputGates {
    static constexpr int kOperands = 2;
    static constexpr int kCodes = 5;
    static Op OpOf(std::uint8_t fn) { return static_cast<Op>(fn + 1); }
    static int OperandsUsed(std::uint8_t fn) { return OpOf(fn) == Op::Not ? 1 : 2; }
    // Without a branch on the code: each gate is x & y, x and y (or a constant) combined by XOR as its
    // algebraic normal form says; And 1000, Or 1110, Xor 0110, Not 0101, AndNot 1100 in (xy, x, y, 1).
    static Truth Apply(std::uint8_t fn, Truth x, Truth y, Truth) {
        static constexpr std::uint8_t kForm[kCodes] = {0b1000, 0b1110, 0b0110, 0b0101, 0b1100};
        const unsigned form = kForm[fn];
        const auto on = [form](unsigned k) { return Truth{0} - static_cast<Truth>((form >> k) & 1u); };
        return (x & y & on(3)) ^ (x & on(2)) ^ (y & on(1)) ^ on(0);
    }
    static std::uint8_t Mutated(std::uint8_t fn, Rng& rng) {
        return static_cast<std::uint8_t>((fn + 1 + rng.Below(kCodes - 1)) % kCodes);
    }
    // A code under which a gate over x and y computes `want` exactly, if there is one.
    static bool Refit(Truth want, Truth x, Truth y, Truth z, std::uint8_t& fn) {
        for (std::uint8_t code = 0; code < kCodes; ++code)
            if (Apply(code, x, y, z) == want) {
                fn = code;
                return true;
            }
        return false;
    }
};

// Three-input gates; the code is the 8-bit table.
struct ThreeInputGates {
    static constexpr int kOperands = 3;
    static int OperandsUsed(std::uint8_t) { return 3; }
    static Truth Apply(std::uint8_t t, Truth x, Truth y, Truth z) { return ApplyTable(t, x, y, z); }
    // Half the time one cell of the table, which changes the gate least; otherwise any other table.
    static std::uint8_t Mutated(std::uint8_t t, Rng& rng) {
        if (rng.Below(2) == 0) return static_cast<std::uint8_t>(t ^ (1u << rng.Below(8)));
        return static_cast<std::uint8_t>(t + 1 + rng.Below(255));
    }
    // The table under which a gate over x, y and z computes `want` exactly, if there is one.
    static bool Refit(Truth want, Truth x, Truth y, Truth z, std::uint8_t& t) {
        unsigned table = 0;
        for (unsigned k = 0; k < 8; ++k) {
            const Truth cell = ((k & 4u) ? x : ~x) & ((k & 2u) ? y : ~y) & ((k & 1u) ? z : ~z);
            const Truth ones = want & cell;
            if (ones != 0 && ones != cell) return false;
            if (ones != 0) table |= 1u << k;
        }
        t = static_cast<std::uint8_t>(table);
        return true;
    }
};

// The evolution of one circuit; Run returns the smallest correct one it has seen.
template <class Gates>
class Evolution {
public:
    Evolution(int box, Genome start, std::uint64_t seed) : genome_(std::move(start)), rng_(seed) {
        for (int bit = 0; bit < 4; ++bit) targets_[static_cast<std::size_t>(bit)] = TargetTruth(box, bit);
        for (int i = 0; i < kInputCount; ++i) values_[static_cast<std::size_t>(i)] = InputTruth(i);
        size_ = bestSize_ = MarkActive();
        best_ = genome_;
        Correct(kInputCount);
    }

    const Genome& Run(std::uint64_t steps) {
        const int n = static_cast<int>(genome_.gates.size());
        const int slots = n * (Gates::kOperands + 1) + 4;
        for (std::uint64_t step = 0; step < steps; ++step) {
            undo_.clear();
            // Mutations of unused genes change nothing yet; go on until one reaches the circuit.
            bool reached = rng_.Below(kRewireOdds) == 0 && Rewire(n);
            while (!reached) reached = Mutate(rng_.Below(slots), n);
            // The parent's marks are kept aside, so that a rejected child costs no second marking.
            std::swap(active_, parentActive_);
            const int size = MarkActive();
            // Now and then one gate more is allowed, within a bound, to leave a dead end.
            const bool allowed = size <= size_ ||
                                 (size == size_ + 1 && size <= bestSize_ + kSlack && rng_.Below(kUphillOdds) == 0);
            int first = n;
            for (const Change& c : undo_)
                if (c.slot < n * (Gates::kOperands + 1)) first = std::min(first, c.slot / (Gates::kOperands + 1));
            if (allowed && Correct(kInputCount + first)) {
                size_ = size;
                if (size < bestSize_) {
                    bestSize_ = size;
                    best_ = genome_;
                }
            } else {
                Undo();
                std::swap(active_, parentActive_);
            }
        }
        return best_;
    }

private:
    // How far above the smallest size the circuit may climb, and the odds against each climb: a
    // circuit that may never grow settles early, one that climbs too often wanders off.
    static constexpr int kSlack = 4;
    static constexpr int kUphillOdds = 20;
    // The odds against a step being a rewiring that keeps the circuit correct (see Rewire).
    static constexpr int kRewireOdds = 4;

    struct Change {
        int slot;
        int old;
    };

    // Changes one gene; reports whether it belongs to a used gate or is an output.
    bool Mutate(int slot, int n) {
        const int perGate = Gates::kOperands + 1;
        if (slot >= n * perGate) {
            int& o = genome_.outputs[static_cast<std::size_t>(slot - n * perGate)];
            undo_.push_back({slot, o});
            o = rng_.Below(kInputCount + n);
            return true;
        }
        const int g = slot / perGate, field = slot % perGate;
        Gene& gene = genome_.gates[static_cast<std::size_t>(g)];
        if (field == 0) {
            undo_.push_back({slot, gene.fn});
            gene.fn = Gates::Mutated(gene.fn, rng_);
            return active_[static_cast<std::size_t>(kInputCount + g)];
        }
        int& operand = gene.in[static_cast<std::size_t>(field - 1)];
        undo_.push_back({slot, operand});
        operand = rng_.Below(kInputCount + g);
        // Half the time the gate keeps its function over the new operand if some code allows: such
        // rewirings keep the circuit correct, and the old operand may fall out of use.
        if (rng_.Below(2) == 0) {
            std::uint8_t fn;
            const auto v = [&](int k) {
                return values_[static_cast<std::size_t>(gene.in[static_cast<std::size_t>(k)])];
            };
            if (Gates::Refit(values_[static_cast<std::size_t>(kInputCount + g)], v(0), v(1), v(2), fn)) {
                undo_.push_back({g * perGate, gene.fn});
                gene.fn = fn;
            }
        }
        return active_[static_cast<std::size_t>(kInputCount + g)] && field <= Gates::OperandsUsed(gene.fn);
    }

    // Gives one operand of a used gate a node, chosen at random among those over which some code keeps
    // the gate's value, and that code: the circuit stays correct and the old operand may fall out of
    // use. A random operand rarely allows this, so most of the other steps that touch used gates fail.
    // Returns false, changing nothing, when the gate drawn is unused or has no such node.
    bool Rewire(int n) {
        const int perGate = Gates::kOperands + 1;
        const int g = rng_.Below(n);
        const auto node = static_cast<std::size_t>(kInputCount + g);
        if (!active_[node]) return false;
        Gene& gene = genome_.gates[static_cast<std::size_t>(g)];
        const auto field = static_cast<std::size_t>(rng_.Below(Gates::OperandsUsed(gene.fn)));
        const auto v = [&](int k) { return values_[static_cast<std::size_t>(k)]; };
        candidates_.clear();
        for (int c = 0; c < kInputCount + g; ++c) {
            if (c == gene.in[field]) continue;
            std::array<int, 3> in = gene.in;
            in[field] = c;
            std::uint8_t fn;
            if (Gates::Refit(values_[node], v(in[0]), v(in[1]), v(in[2]), fn)) candidates_.push_back(c);
        }
        if (candidates_.empty()) return false;
        undo_.push_back({g * perGate + 1 + static_cast<int>(field), gene.in[field]});
        undo_.push_back({g * perGate, gene.fn});
        gene.in[field] = candidates_[static_cast<std::size_t>(rng_.Below(static_cast<int>(candidates_.size())))];
        Gates::Refit(values_[node], v(gene.in[0]), v(gene.in[1]), v(gene.in[2]), gene.fn);
        return true;
    }

    void Undo() {
        const int n = static_cast<int>(genome_.gates.size());
        const int perGate = Gates::kOperands + 1;
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
            if (it->slot >= n * perGate) {
                genome_.outputs[static_cast<std::size_t>(it->slot - n * perGate)] = it->old;
                continue;
            }
            Gene& gene = genome_.gates[static_cast<std::size_t>(it->slot / perGate)];
            const int field = it->slot % perGate;
            if (field == 0) gene.fn = static_cast<std::uint8_t>(it->old);
            else gene.in[static_cast<std::size_t>(field - 1)] = it->old;
        }
    }

    // Marks the gates the outputs depend on and returns how many there are.
    int MarkActive() {
        const std::size_t nodes = kInputCount + genome_.gates.size();
        active_.assign(nodes, 0);
        for (const int o : genome_.outputs) active_[static_cast<std::size_t>(o)] = 1;
        int count = 0;
        for (std::size_t i = nodes; i-- > kInputCount;) {
            if (!active_[i]) continue;
            ++count;
            const Gene& gene = genome_.gates[i - kInputCount];
            for (int k = 0; k < Gates::OperandsUsed(gene.fn); ++k)
                active_[static_cast<std::size_t>(gene.in[static_cast<std::size_t>(k)])] = 1;
        }
        return count;
    }

    // Evaluates every gate from node `first` on (those before it are the parent's) and compares the
    // outputs with the S-box; when they match, the values become the parent's, which rewiring reads.
    bool Correct(int first) {
        const std::size_t nodes = kInputCount + genome_.gates.size();
        std::copy(values_.begin(), values_.begin() + first, scratch_.begin());
        for (auto i = static_cast<std::size_t>(first); i < nodes; ++i) {
            const Gene& g = genome_.gates[i - kInputCount];
            scratch_[i] = Gates::Apply(g.fn, scratch_[static_cast<std::size_t>(g.in[0])],
                                       scratch_[static_cast<std::size_t>(g.in[1])],
                                       scratch_[static_cast<std::size_t>(g.in[2])]);
        }
        for (std::size_t bit = 0; bit < 4; ++bit)
            if (scratch_[static_cast<std::size_t>(genome_.outputs[bit])] != targets_[bit]) return false;
        std::swap(values_, scratch_);
        return true;
    }

    Genome genome_;
    Genome best_;
    int bestSize_ = 0;
    Rng rng_;
    std::array<Truth, 4> targets_{};
    std::array<Truth, 1024> values_{};
    std::array<Truth, 1024> scratch_{};
    std::vector<std::uint8_t> active_;
    std::vector<std::uint8_t> parentActive_;
    std::vector<Change> undo_;
    std::vector<int> candidates_;
    int size_ = 0;
};

// The gates of `start` in order with `spare` random gates mixed in at random places.
template <class Gates>
Genome Seeded(const std::vector<Gene>& gates, const std::array<int, 4>& outputs, int spare, Rng& rng) {
    const int total = static_cast<int>(gates.size()) + spare;
    std::vector<bool> isSpare(static_cast<std::size_t>(total), false);
    for (int placed = 0; placed < spare;) {
        const auto at = static_cast<std::size_t>(rng.Below(total));
        if (!isSpare[at]) {
            isSpare[at] = true;
            ++placed;
        }
    }
    std::vector<int> renumber(kInputCount + gates.size());
    for (int i = 0; i < kInputCount; ++i) renumber[static_cast<std::size_t>(i)] = i;
    Genome g;
    std::size_t next = 0;
    for (int i = 0; i < total; ++i) {
        const int node = kInputCount + i;
        if (isSpare[static_cast<std::size_t>(i)]) {
            Gene gene{static_cast<std::uint8_t>(rng.Below(Gates::kOperands == 2 ? TwoInputGates::kCodes : 256)),
                      {0, 0, 0}};
            for (int& o : gene.in) o = rng.Below(node);
            g.gates.push_back(gene);
            continue;
        }
        Gene gene = gates[next];
        for (int& o : gene.in) o = renumber[static_cast<std::size_t>(o)];
        renumber[kInputCount + next] = node;
        g.gates.push_back(gene);
        ++next;
    }
    for (std::size_t bit = 0; bit < 4; ++bit) g.outputs[bit] = renumber[static_cast<std::size_t>(outputs[bit])];
    return g;
}

}  // namespace

BoxCircuit Evolve(int box, const BoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<Gene> gates;
    const auto& nodes = start.circuit.Nodes();
    for (std::size_t i = kInputCount; i < nodes.size(); ++i)
        gates.push_back({static_cast<std::uint8_t>(static_cast<int>(nodes[i].op) - 1), {nodes[i].a, nodes[i].b, 0}});
    Evolution<TwoInputGates> evolution(box, Seeded<TwoInputGates>(gates, start.outputs, spare, rng), rng.Next());
    const Genome& g = evolution.Run(steps);

    // Rebuilt through Add, which merges gates of equal function, then tidied as the search's are.
    BoxCircuit result{Circuit(), {}};
    std::vector<int> node(kInputCount + g.gates.size());
    for (int i = 0; i < kInputCount; ++i) node[static_cast<std::size_t>(i)] = i;
    for (std::size_t i = 0; i < g.gates.size(); ++i) {
        const Gene& gene = g.gates[i];
        const int a = node[static_cast<std::size_t>(gene.in[0])];
        const int b = TwoInputGates::OperandsUsed(gene.fn) == 2 ? node[static_cast<std::size_t>(gene.in[1])] : a;
        node[kInputCount + i] = result.circuit.Add(TwoInputGates::OpOf(gene.fn), a, b);
    }
    for (std::size_t bit = 0; bit < 4; ++bit) result.outputs[bit] = node[static_cast<std::size_t>(g.outputs[bit])];
    result.circuit = result.circuit.Resubstituted(result.outputs);
    return result.circuit.GateCount() <= start.circuit.GateCount() ? result : start;
}

TernaryBoxCircuit Evolve(int box, const TernaryBoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<Gene> gates;
    const auto& nodes = start.circuit.Nodes();
    for (std::size_t i = kInputCount; i < nodes.size(); ++i)
        gates.push_back({nodes[i].table, {nodes[i].a, nodes[i].b, nodes[i].c}});
    Evolution<ThreeInputGates> evolution(box, Seeded<ThreeInputGates>(gates, start.outputs, spare, rng), rng.Next());
    const Genome& g = evolution.Run(steps);

    TernaryBoxCircuit result{TernaryCircuit(), {}};
    std::vector<int> node(kInputCount + g.gates.size());
    for (int i = 0; i < kInputCount; ++i) node[static_cast<std::size_t>(i)] = i;
    for (std::size_t i = 0; i < g.gates.size(); ++i) {
        const Gene& gene = g.gates[i];
        node[kInputCount + i] = result.circuit.Add(node[static_cast<std::size_t>(gene.in[0])],
                                                   node[static_cast<std::size_t>(gene.in[1])],
                                                   node[static_cast<std::size_t>(gene.in[2])], gene.fn);
    }
    for (std::size_t bit = 0; bit < 4; ++bit) result.outputs[bit] = node[static_cast<std::size_t>(g.outputs[bit])];
    result.circuit = result.circuit.Resubstituted(result.outputs);
    return result.circuit.GateCount() <= start.circuit.GateCount() ? result : start;
}

}  // namespace vantrel::sboxgen
