#include "Search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Choice.h"
#include "cipher/Tables.h"

namespace vantrel::sboxgen {
namespace {

// How the two halves of a split are joined. In each, side A is built first and side B second.
enum class Join { Mux, Xor, Or, And };

class Builder {
public:
    Builder(Circuit& circuit, Chooser& chooser, int nodeSplits)
        : c_(circuit), chooser_(chooser), nodeSplits_(nodeSplits) {}

    // A node equal to f wherever care is set; `used` marks the input bits already split on above.
    int Build(Truth f, Truth care, unsigned used) {
        if (const int n = c_.Find(f, care); n >= 0) return n;
        if (const int n = c_.AddOneGate(f, care); n >= 0) return n;
        if (const int n = c_.AddTwoGates(f, care); n >= 0) return n;

        std::vector<int> fresh, any;
        for (int v = 0; v < kInputCount; ++v) {
            const Truth t = InputTruth(v);
            if ((care & t) == 0 || (care & ~t) == 0) continue;
            any.push_back(v);
            if (!(used & (1u << v))) fresh.push_back(v);
        }
        // Or and And joins can hand a side the whole care set again; they are only allowed on a bit
        // not split on yet, which bounds the depth. Mux and Xor always shrink the care set.
        const std::vector<int>& vars = fresh.empty() ? any : fresh;
        const int joins = fresh.empty() ? 2 : 4;
        const int vCount = static_cast<int>(vars.size());
        const std::vector<PoolJoin> pool = PoolJoins(f, care);
        const int splitOptions = vCount * joins * 2;
        // Gates as selectors: only Mux and Xor joins, which always shrink the care set.
        const std::vector<int> selectors = nodeSplits_ > 0 ? Selectors(f, care) : std::vector<int>{};
        const int selectorOptions = static_cast<int>(selectors.size()) * 4;
        const int choice = chooser_.Choose(splitOptions + selectorOptions + static_cast<int>(pool.size()));
        if (choice >= splitOptions + selectorOptions)
            return JoinPool(f, care, used, pool[static_cast<std::size_t>(choice - splitOptions - selectorOptions)]);
        if (choice >= splitOptions) {
            const int k = choice - splitOptions;
            return Split(f, care, used, selectors[static_cast<std::size_t>(k / 4)], k % 4 < 2 ? Join::Mux : Join::Xor,
                         k % 2 == 1);
        }
        const int v = vars[static_cast<std::size_t>(choice % vCount)];
        const Join join = static_cast<Join>(choice / vCount % joins);
        const bool bHigh = choice / vCount / joins == 1;
        return Split(f, care, used | (1u << v), v, join, bHigh);
    }

private:
    // A join of f with an existing node p and a rest g built for less: p | g where p is 1 only where
    // f is; g & ~p where p is 1 only where f is 0; p & g where p is 0 only where f is; p ^ g where p
    // is nearer f than either constant. Each shrinks the care set or the distance to a constant.
    enum class PoolKind { Or, AndNot, And, Xor };
    struct PoolJoin {
        PoolKind kind;
        int node;
    };

    static constexpr int kPoolJoinsPerKind = 2;

    // The nodes that fit each kind best (fewest cases left for g), the lowest-numbered on ties.
    std::vector<PoolJoin> PoolJoins(Truth f, Truth care) const {
        const auto count = [](Truth t) { return __builtin_popcountll(t); };
        const int nearConstant = std::min(count(f & care), count(~f & care));
        struct Scored {
            int score;
            int node;
        };
        std::array<std::vector<Scored>, 4> best;
        const auto& nodes = c_.Nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Truth p = nodes[i].value & care;
            const int n = static_cast<int>(i);
            if (p != 0 && (p & ~f) == 0) best[0].push_back({count(f & care & ~p), n});
            if (p != 0 && (p & f) == 0) best[1].push_back({count(care & ~p), n});
            if (p != care && (f & care & ~p) == 0) best[2].push_back({count(p), n});
            if (const int d = count((f ^ p) & care); d < nearConstant) best[3].push_back({d, n});
        }
        std::vector<PoolJoin> result;
        for (std::size_t kind = 0; kind < 4; ++kind) {
            auto& list = best[kind];
            std::stable_sort(list.begin(), list.end(),
                             [](const Scored& x, const Scored& y) { return x.score < y.score; });
            for (std::size_t k = 0; k < list.size() && k < kPoolJoinsPerKind; ++k)
                result.push_back({static_cast<PoolKind>(kind), list[k].node});
        }
        return result;
    }

    int JoinPool(Truth f, Truth care, unsigned used, const PoolJoin& join) {
        const int p = join.node;
        const Truth pv = c_.Nodes()[static_cast<std::size_t>(p)].value;
        switch (join.kind) {
            case PoolKind::Or: return c_.Add(Op::Or, p, Build(f, care & ~pv, used));
            case PoolKind::AndNot: return c_.Add(Op::AndNot, Build(f, care & ~pv, used), p);
            case PoolKind::And: return c_.Add(Op::And, p, Build(f, care & pv, used));
            case PoolKind::Xor: return c_.Add(Op::Xor, p, Build(f ^ pv, care, used));
        }
        return -1;
    }

    // The `nodeSplits_` gates that best explain f as a selector: on each side of the gate, f is
    // nearest a constant; the lowest-numbered on ties. Only gates that split the care set count.
    std::vector<int> Selectors(Truth f, Truth care) const {
        const auto count = [](Truth t) { return __builtin_popcountll(t); };
        const auto& nodes = c_.Nodes();
        std::vector<std::pair<int, int>> scored;
        for (std::size_t i = kInputCount; i < nodes.size(); ++i) {
            const Truth on = care & nodes[i].value, off = care & ~nodes[i].value;
            if (on == 0 || off == 0) continue;
            const int score = std::min(count(f & on), count(~f & on)) + std::min(count(f & off), count(~f & off));
            scored.push_back({score, static_cast<int>(i)});
        }
        std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<int> result;
        for (std::size_t k = 0; k < scored.size() && k < static_cast<std::size_t>(nodeSplits_); ++k)
            result.push_back(scored[k].second);
        return result;
    }

    // Equals g where node v is on side B and 0 on side A.
    int Select(int g, int v, bool bHigh) { return bHigh ? c_.Add(Op::And, v, g) : c_.Add(Op::AndNot, g, v); }

    // Splits on node v, an input or (for Mux and Xor joins) any gate.
    int Split(Truth f, Truth care, unsigned used, int v, Join join, bool bHigh) {
        const Truth hi = c_.Nodes()[static_cast<std::size_t>(v)].value;
        const Truth sideB = care & (bHigh ? hi : ~hi);
        const Truth sideA = care & ~sideB;
        switch (join) {
            case Join::Mux: {
                const int a = Build(f, sideA, used);
                const int b = Build(f, sideB, used);
                return c_.Add(Op::Or, Select(a, v, !bHigh), Select(b, v, bHigh));
            }
            case Join::Xor: {
                const int a = Build(f, sideA, used);
                const int g = Build(f ^ c_.Nodes()[static_cast<std::size_t>(a)].value, sideB, used);
                return c_.Add(Op::Xor, a, Select(g, v, bHigh));
            }
            case Join::Or: {
                // a may be anything where f is 1 on side B; g fills in what a leaves out there.
                const int a = Build(f, sideA | (sideB & ~f), used);
                const int g = Build(f, sideB & ~c_.Nodes()[static_cast<std::size_t>(a)].value, used);
                return c_.Add(Op::Or, a, Select(g, v, bHigh));
            }
            case Join::And: {
                // a may be anything where f is 0 on side B; h clears what a sets wrongly there.
                const int a = Build(f, sideA | (sideB & f), used);
                const int h = Build(~f, sideB & c_.Nodes()[static_cast<std::size_t>(a)].value, used);
                return c_.Add(Op::AndNot, a, Select(h, v, bHigh));
            }
        }
        return -1;
    }

    Circuit& c_;
    Chooser& chooser_;
    int nodeSplits_;
};

// `base` with the output bits set in `rebuild` built on top, in an order chosen first, its choices
// taken from `prefix` and then from `rng`.
Construction<BoxCircuit> Construct(int box, const BoxCircuit& base, unsigned rebuild, int nodeSplits,
                                   const std::vector<int>& prefix, Rng& rng) {
    Chooser chooser(prefix, rng);
    BoxCircuit result = base;
    std::vector<int> order;
    for (int bit = 0; bit < 4; ++bit)
        if (rebuild & (1u << bit)) order.push_back(bit);
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(chooser.Choose(i + 1))]);
    Builder builder(result.circuit, chooser, nodeSplits);
    for (const int bit : order)
        result.outputs[static_cast<std::size_t>(bit)] = builder.Build(TargetTruth(box, bit), kAllInputs, 0);
    result.circuit = result.circuit.Pruned(result.outputs);
    return {std::move(result), std::move(chooser.taken), std::move(chooser.counts)};
}

Construction<BoxCircuit> SearchOnce(int box, const BoxCircuit& base, unsigned rebuild, int nodeSplits, Rng& rng) {
    return NestedSearch<BoxCircuit>(
        [&](const std::vector<int>& prefix) { return Construct(box, base, rebuild, nodeSplits, prefix, rng); });
}

}  // namespace

Truth OutputTruth(int box, int bit) {
    Truth t = 0;
    for (unsigned x = 0; x < 64; ++x) {
        const unsigned row = ((x >> 4) & 2u) | (x & 1u);
        const unsigned column = (x >> 1) & 15u;
        const unsigned value = SBoxValue(static_cast<std::size_t>(box), row, column);
        if ((value >> (3 - bit)) & 1u) t |= Truth{1} << x;
    }
    return t;
}

namespace {
// Set before any search starts and only read after; a box without masks has its outputs as targets.
std::array<std::array<unsigned, 4>, 8> targetMasks{};
std::array<bool, 8> hasTargets{};

int Outputs(unsigned mask) { return __builtin_popcount(mask); }
}  // namespace

Truth TargetTruth(int box, int bit) {
    const auto b = static_cast<std::size_t>(box);
    if (!hasTargets[b]) return OutputTruth(box, bit);
    Truth t = 0;
    for (int j = 0; j < 4; ++j)
        if (targetMasks[b][static_cast<std::size_t>(bit)] >> j & 1u) t ^= OutputTruth(box, j);
    return t;
}

bool SetTargets(int box, const std::array<unsigned, 4>& masks) {
    // Independent when their sums reach all sixteen masks.
    unsigned reached = 1;  // bit m: mask m is a sum of some of them
    for (const unsigned m : masks) {
        if (m == 0 || m > 15) return false;
        for (unsigned x = 0; x < 16; ++x)
            if (reached >> x & 1u) reached |= 1u << (x ^ m);
    }
    if (reached != 0xFFFFu) return false;
    targetMasks[static_cast<std::size_t>(box)] = masks;
    hasTargets[static_cast<std::size_t>(box)] = true;
    return true;
}

bool HasTargets(int box) { return hasTargets[static_cast<std::size_t>(box)]; }

namespace {

// Extends `sums` (masks at hand) by at most `depth` XORs of two of them until every output is at hand;
// `steps` records the pairs. Tries the fewest first when called with growing depths.
bool Recover(std::vector<unsigned>& sums, int depth, std::vector<std::pair<std::size_t, std::size_t>>& steps) {
    unsigned have = 0;
    for (const unsigned m : sums)
        if (Outputs(m) == 1) have |= m;
    const int missing = 4 - Outputs(have);
    if (missing == 0) return true;
    if (missing > depth) return false;
    for (std::size_t a = 0; a < sums.size(); ++a)
        for (std::size_t b = a + 1; b < sums.size(); ++b) {
            const unsigned m = sums[a] ^ sums[b];
            if (std::find(sums.begin(), sums.end(), m) != sums.end()) continue;
            sums.push_back(m);
            steps.emplace_back(a, b);
            if (Recover(sums, depth - 1, steps)) return true;
            sums.pop_back();
            steps.pop_back();
        }
    return false;
}

}  // namespace

BoxCircuit WithOutputs(int box, BoxCircuit targets) {
    if (!HasTargets(box)) return targets;
    const auto& masks = targetMasks[static_cast<std::size_t>(box)];
    std::vector<unsigned> sums(masks.begin(), masks.end());
    std::vector<int> nodes(targets.outputs.begin(), targets.outputs.end());
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    // Independent masks always recover: each output is a sum of at most four targets.
    for (int depth = 0; !Recover(sums, depth, steps); ++depth) {}
    for (const auto& [a, b] : steps) nodes.push_back(targets.circuit.Add(Op::Xor, nodes[a], nodes[b]));
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (Outputs(sums[i]) == 1) targets.outputs[static_cast<std::size_t>(__builtin_ctz(sums[i]))] = nodes[i];
    return targets;
}

BoxCircuit SearchPass(int box, std::uint64_t seed, int nodeSplits) {
    Rng rng(seed);
    BoxCircuit best = std::move(SearchOnce(box, BoxCircuit{Circuit(), {}}, 0xFu, nodeSplits, rng).box);
    best.circuit = best.circuit.Resubstituted(best.outputs);
    return best;
}

BoxCircuit Rebuilt(int box, const BoxCircuit& start, int rounds, std::uint64_t seed, int nodeSplits) {
    Rng rng(seed);
    BoxCircuit best = start;
    for (int round = 0; round < rounds; ++round) {
        // One output, or now and then two, whose gates no other output uses are torn out.
        unsigned rebuild = 1u << rng.Below(4);
        if (rng.Below(2) == 0) rebuild |= 1u << rng.Below(4);
        BoxCircuit base = best;
        for (int bit = 0; bit < 4; ++bit)
            if (rebuild & (1u << bit)) base.outputs[static_cast<std::size_t>(bit)] = 0;  // an input: keeps nothing
        base.circuit = base.circuit.Pruned(base.outputs);
        BoxCircuit candidate = std::move(SearchOnce(box, base, rebuild, nodeSplits, rng).box);
        candidate.circuit = candidate.circuit.Resubstituted(candidate.outputs);
        // Equal sizes are taken too, so that the circuit keeps changing.
        if (candidate.circuit.GateCount() <= best.circuit.GateCount()) best = std::move(candidate);
    }
    return best;
}

}  // namespace vantrel::sboxgen
