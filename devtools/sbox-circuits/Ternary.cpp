/*
 * Builds S-box output functions from three-input gates and then shrinks the result, each gate
 * being an 8-bit table over three earlier nodes. Fit works out the table a gate over three given
 * signals needs to match a target on a care set, and ApplyTable evaluates such a table.
 * TernaryCircuit keeps every operand before its reader, and Add never stores a second node with an
 * existing function. TernaryBuilder grows all four outputs in one shared circuit, so Find and
 * AddOneGate let later outputs reuse earlier gates, and each branch it takes is drawn from the
 * Chooser. Construct then prunes and folds, and SearchTernaryPass resubstitutes the one circuit
 * the nested search keeps.
 */
#include "Ternary.h"

#include <algorithm>
#include <utility>

#include "Choice.h"
#include "Search.h"

namespace vantrel::sboxgen {
namespace {

// The table of a gate over x, y, z that equals `target` wherever `care` is set, if there is one.
// Cells that `care` leaves empty get 0.
bool Fit(Truth target, Truth care, Truth x, Truth y, Truth z, std::uint8_t& table) {
    // Bit k of t is the gate's output for operand pattern k, with x as bit 4, y as bit 2 and z as
    // bit 1, the numbering ApplyTable reads.
    unsigned t = 0;
    for (unsigned k = 0; k < 8; ++k) {
        // The cared-for input combinations where the operands show pattern k; for k = 5 that is
        // care & x & ~y & z.
        const Truth cell = care & ((k & 4u) ? x : ~x) & ((k & 2u) ? y : ~y) & ((k & 1u) ? z : ~z);
        const Truth ones = target & cell;
        // If the target is all ones on the cell, bit k is set; if it is all zeros, the bit stays
        // clear; a mix means no table over these three signals can work. An empty cell passes the
        // first test but sets nothing, so unconstrained bits stay 0.
        if (ones == cell) {
            if (cell) t |= 1u << k;
        } else if (ones != 0) {
            return false;
        }
    }
    table = static_cast<std::uint8_t>(t);
    return true;
}

}  // namespace

Truth ApplyTable(std::uint8_t table, Truth x, Truth y, Truth z) {
    // Without a branch on the table: the evolution applies gates many millions of times.
    const auto bit = [table](unsigned k) { return Truth{0} - static_cast<Truth>((table >> k) & 1u); };
    const Truth c0 = ~y & ~z, c1 = ~y & z, c2 = y & ~z, c3 = y & z;
    const Truth low = (bit(0) & c0) | (bit(1) & c1) | (bit(2) & c2) | (bit(3) & c3);
    const Truth high = (bit(4) & c0) | (bit(5) & c1) | (bit(6) & c2) | (bit(7) & c3);
    // The low nibble gives the gate with x at 0 and the high nibble with x at 1, matching Fit's
    // use of bit 4 for x.
    return (x & high) | (~x & low);
}

TernaryCircuit::TernaryCircuit() {
    // Inputs hold indices 0 to kInputCount-1 with operands -1; Pruned, FoldOnce and Evaluate skip
    // that range and never read those operands.
    for (int i = 0; i < kInputCount; ++i) nodes_.push_back({-1, -1, -1, 0, InputTruth(i)});
}

int TernaryCircuit::Add(int a, int b, int c, std::uint8_t table) {
    const Truth value = ApplyTable(table, nodes_[static_cast<std::size_t>(a)].value,
                                   nodes_[static_cast<std::size_t>(b)].value,
                                   nodes_[static_cast<std::size_t>(c)].value);
    // Any node with the same value on all inputs, an input included, is returned instead, so the
    // index need not be a gate over a, b and c.
    if (const int existing = Find(value, kAllInputs, false); existing >= 0) return existing;
    nodes_.push_back({a, b, c, table, value});
    return static_cast<int>(nodes_.size()) - 1;
}

int TernaryCircuit::Find(Truth target, Truth care, bool complemented) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Truth d = (nodes_[i].value ^ target) & care;
        // d == care means the node is the opposite of target on every cared-for combination.
        // Scanning from 0 prefers inputs and older gates, and an empty care set matches node 0 at
        // once.
        if (d == 0 || (complemented && d == care)) return static_cast<int>(i);
    }
    return -1;
}

// Tries each triple i < j < k of distinct nodes and keeps the first table that fits. A function of
// fewer signals still fits, with the table ignoring the extra operand. The cost is cubic in the
// node count.
int TernaryCircuit::AddOneGate(Truth target, Truth care) {
    const int n = static_cast<int>(nodes_.size());
    for (int i = 0; i < n; ++i) {
        const Truth x = nodes_[static_cast<std::size_t>(i)].value;
        for (int j = i + 1; j < n; ++j) {
            const Truth y = nodes_[static_cast<std::size_t>(j)].value;
            for (int k = j + 1; k < n; ++k) {
                std::uint8_t table;
                if (Fit(target, care, x, y, nodes_[static_cast<std::size_t>(k)].value, table))
                    return Add(i, j, k, table);
            }
        }
    }
    return -1;
}

int TernaryCircuit::Join(Truth target, Truth care, int a, int b, int c) {
    std::uint8_t table;
    if (!Fit(target, care, nodes_[static_cast<std::size_t>(a)].value, nodes_[static_cast<std::size_t>(b)].value,
             nodes_[static_cast<std::size_t>(c)].value, table))
        return -1;
    // Unlike AddOneGate, the operands are fixed; the chosen table can absorb an operand that
    // equals the target only up to complement.
    return Add(a, b, c, table);
}

TernaryCircuit TernaryCircuit::Pruned(std::array<int, 4>& outputs) const {
    std::vector<bool> live(nodes_.size(), false);
    // Outputs seed the live set. Walking gates from the last one down works because every operand
    // precedes its reader, so a gate is marked before it is visited.
    for (const int o : outputs) live[static_cast<std::size_t>(o)] = true;
    for (std::size_t i = nodes_.size(); i-- > kInputCount;) {
        if (!live[i]) continue;
        const TernaryNode& g = nodes_[i];
        live[static_cast<std::size_t>(g.a)] = live[static_cast<std::size_t>(g.b)] =
            live[static_cast<std::size_t>(g.c)] = true;
    }
    TernaryCircuit result;
    std::vector<int> renumber(nodes_.size());
    for (int i = 0; i < kInputCount; ++i) renumber[static_cast<std::size_t>(i)] = i;
    for (std::size_t i = kInputCount; i < nodes_.size(); ++i) {
        if (!live[i]) continue;
        const TernaryNode& g = nodes_[i];
        // Live gates keep their relative order, so renumbered operands still precede their
        // readers.
        renumber[i] = static_cast<int>(result.nodes_.size());
        result.nodes_.push_back({renumber[static_cast<std::size_t>(g.a)], renumber[static_cast<std::size_t>(g.b)],
                                 renumber[static_cast<std::size_t>(g.c)], g.table, g.value});
    }
    for (int& o : outputs) o = renumber[static_cast<std::size_t>(o)];
    return result;
}

bool TernaryCircuit::FoldOnce(const std::array<int, 4>& outputs) {
    // Readers per node, counting both gates and outputs. A node is folded only when its count is
    // exactly 1, meaning a single gate reads it once.
    std::vector<int> readers(nodes_.size(), 0);
    for (const int o : outputs) readers[static_cast<std::size_t>(o)] += 2;  // an output is never folded away
    for (std::size_t i = kInputCount; i < nodes_.size(); ++i) {
        const TernaryNode& g = nodes_[i];
        for (const int o : {g.a, g.b, g.c}) ++readers[static_cast<std::size_t>(o)];
    }
    for (std::size_t i = kInputCount; i < nodes_.size(); ++i) {
        TernaryNode& g = nodes_[i];
        for (const int o : {g.a, g.b, g.c}) {
            // Inner gate o qualifies only if it is not an input and g is its one reader.
            if (o < kInputCount || readers[static_cast<std::size_t>(o)] != 1) continue;
            const TernaryNode& inner = nodes_[static_cast<std::size_t>(o)];
            std::vector<int> operands;
            // Takes the union of g's other operands and o's operands, dropping o itself. Example:
            // g over (o, 2, 3) with o over (2, 3, 4) gives operands 2, 3, 4.
            for (const int x : {g.a, g.b, g.c, inner.a, inner.b, inner.c})
                if (x != o && std::find(operands.begin(), operands.end(), x) == operands.end()) operands.push_back(x);
            if (operands.size() > 3) continue;
            while (operands.size() < 3) operands.push_back(operands.empty() ? 0 : operands.back());
            std::uint8_t table;
            if (!Fit(g.value, kAllInputs, nodes_[static_cast<std::size_t>(operands[0])].value,
                     nodes_[static_cast<std::size_t>(operands[1])].value,
                     nodes_[static_cast<std::size_t>(operands[2])].value, table))
                continue;
            // g keeps its value, so its readers and outputs are unaffected; o loses its only
            // reader, and the next Pruned drops it.
            g = {operands[0], operands[1], operands[2], table, g.value};
            // Stops after one change, because the reader counts are now stale.
            return true;
        }
    }
    return false;
}

bool TernaryCircuit::ResubstituteOnce(const std::array<int, 4>& outputs) {
    const std::size_t n = nodes_.size();
    std::vector<int> readers(n, 0);
    for (const int o : outputs) readers[static_cast<std::size_t>(o)] += 1;
    for (std::size_t i = kInputCount; i < n; ++i)
        for (const int o : {nodes_[i].a, nodes_[i].b, nodes_[i].c}) ++readers[static_cast<std::size_t>(o)];
    // How many gates die when gate g reads x, y, z instead of its operands.
    const auto operands = [&](std::size_t i) { return std::vector<int>{nodes_[i].a, nodes_[i].b, nodes_[i].c}; };
    const auto freed = [&](std::size_t g, int x, int y, int z) {
        return GatesFreed(readers, {x, y, z}, operands(g), operands);
    };
    for (std::size_t g = kInputCount; g < n; ++g) {
        int bestGain = 0, bx = 0, by = 0, bz = 0;
        std::uint8_t bestTable = 0;
        const Truth target = nodes_[g].value;
        // Only nodes earlier than g are tried, which keeps every operand before its reader.
        for (std::size_t i = 0; i < g; ++i)
            for (std::size_t j = i + 1; j < g; ++j)
                for (std::size_t k = j + 1; k < g; ++k) {
                    std::uint8_t table;
                    if (!Fit(target, kAllInputs, nodes_[i].value, nodes_[j].value, nodes_[k].value, table)) continue;
                    const int x = static_cast<int>(i), y = static_cast<int>(j), z = static_cast<int>(k);
                    // The comparison is strict, so among equal gains the first triple found wins,
                    // and a gain of 0 never rewires.
                    if (const int gain = freed(g, x, y, z); gain > bestGain) {
                        bestGain = gain;
                        bx = x, by = y, bz = z, bestTable = table;
                    }
                }
        if (bestGain > 0) {
            nodes_[g] = {bx, by, bz, bestTable, target};
            // One rewire per call, because the reader counts are stale afterwards; Resubstituted
            // prunes before calling again.
            return true;
        }
    }
    return false;
}

TernaryCircuit TernaryCircuit::Simplified(std::array<int, 4>& outputs) const {
    TernaryCircuit c = Pruned(outputs);
    while (c.FoldOnce(outputs)) c = c.Pruned(outputs);
    return c;
}

TernaryCircuit TernaryCircuit::Resubstituted(std::array<int, 4>& outputs) const {
    TernaryCircuit c = Simplified(outputs);
    while (c.ResubstituteOnce(outputs)) c = c.Pruned(outputs);
    return c;
}

std::array<Truth, 4> TernaryCircuit::Evaluate(const std::array<int, 4>& outputs) const {
    std::vector<Truth> v(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TernaryNode& g = nodes_[i];
        // Values come only from tables and operands, never from the stored value, which is what
        // makes this a real check.
        v[i] = i < kInputCount ? InputTruth(static_cast<int>(i))
                               : ApplyTable(g.table, v[static_cast<std::size_t>(g.a)], v[static_cast<std::size_t>(g.b)],
                                            v[static_cast<std::size_t>(g.c)]);
    }
    std::array<Truth, 4> result{};
    for (std::size_t bit = 0; bit < 4; ++bit) result[bit] = v[static_cast<std::size_t>(outputs[bit])];
    return result;
}

namespace {

// Built from ints in Build. Gate splits use g % 2, so they reach only Mux and Xor; input splits
// reach all four only while a fresh input exists.
enum class Join { Mux, Xor, Or, And };

class TernaryBuilder {
public:
    TernaryBuilder(TernaryCircuit& circuit, Chooser& chooser) : c_(circuit), chooser_(chooser) {}

    // A node equal to f wherever care is set, or (unless `exact`) to its complement there; `used` marks
    // the input bits already split on above.
    int Build(Truth f, Truth care, unsigned used, bool exact) {
        // Outputs need exact matches. An inner half may be complemented, because the gate that
        // reads it can absorb that.
        if (const int n = c_.Find(f, care, !exact); n >= 0) return n;
        // Costs one new gate at most, and none when Add finds the function already present.
        if (const int n = c_.AddOneGate(f, care); n >= 0) return n;

        std::vector<int> fresh, any, gates;
        for (int v = 0; v < kInputCount; ++v) {
            const Truth t = InputTruth(v);
            if ((care & t) == 0 || (care & ~t) == 0) continue;
            any.push_back(v);
            if (!(used & (1u << v))) fresh.push_back(v);
        }
        // The latest gates that split the care set may also be split on (joined only by Mux or Xor,
        // which shrink the care set).
        const auto& nodes = c_.Nodes();
        // Newest gates first, at most kGateSplits of them, each taking both values inside care.
        for (std::size_t i = nodes.size(); i-- > kInputCount && gates.size() < kGateSplits;) {
            const Truth t = nodes[i].value;
            if ((care & t) != 0 && (care & ~t) != 0) gates.push_back(static_cast<int>(i));
        }
        const std::vector<int>& vars = fresh.empty() ? any : fresh;
        // Mux and Xor build both halves on sides strictly inside care, so re-splitting on a used
        // input still shrinks the problem. Or and And can rebuild on all of care, so they are
        // offered only while the used bits still grow.
        const int joins = fresh.empty() ? 2 : 4;
        const int vCount = static_cast<int>(vars.size());
        const int inputOptions = vCount * joins * 2;
        const int gateOptions = static_cast<int>(gates.size()) * 4;
        const std::vector<std::pair<int, int>> pairs = PairJoins(f, care);
        // Options fall in three ranges: input splits first, then gate splits, then pair joins.
        const int choice = chooser_.Choose(inputOptions + gateOptions + static_cast<int>(pairs.size()));
        if (choice >= inputOptions + gateOptions) {
            const auto [p, q] = pairs[static_cast<std::size_t>(choice - inputOptions - gateOptions)];
            // One gate over p, q and a third node that matches f, or its complement, where p and q
            // leave f undecided.
            return c_.Join(f, care, p, q, Build(f, Mixed(f, care, p, q), used, false));
        }
        if (choice >= inputOptions) {
            const int g = choice - inputOptions;
            // Example: g = 6 selects gates[1], Mux (6 % 2 = 0), and side B where that gate is 1 (6
            // / 2 % 2 = 1). The used bits stay the same.
            return Split(f, care, used, gates[static_cast<std::size_t>(g / 4)], static_cast<Join>(g % 2),
                         g / 2 % 2 == 1);
        }
        // Example: with vCount = 3 and joins = 4, choice 17 gives vars[2], Join 1 (Xor) from 17 /
        // 3 % 4, and bHigh because 17 / 3 / 4 = 1.
        const int v = vars[static_cast<std::size_t>(choice % vCount)];
        const Join join = static_cast<Join>(choice / vCount % joins);
        const bool bHigh = choice / vCount / joins == 1;
        return Split(f, care, used | (1u << v), v, join, bHigh);
    }

private:
    // The value of node n turned to agree with f on `care` (n equals f or ~f there).
    Truth Aligned(int n, Truth f, Truth care) const {
        const Truth v = c_.Nodes()[static_cast<std::size_t>(n)].value;
        // Precondition: n equals f or ~f on care, as a non-exact Build returns; otherwise the
        // result is ~v and does not agree with f.
        return ((v ^ f) & care) == 0 ? v : ~v;
    }

    static constexpr std::size_t kGateSplits = 4;
    static constexpr std::size_t kPairJoins = 8;

    // Where f takes both values inside one quarter of care cut by nodes p and q: what a third
    // operand must still tell apart, when one gate over p, q and it is to give f.
    Truth Mixed(Truth f, Truth care, int p, int q) const {
        const Truth x = c_.Nodes()[static_cast<std::size_t>(p)].value,
                    y = c_.Nodes()[static_cast<std::size_t>(q)].value;
        Truth mixed = 0;
        // A quarter where f is constant is settled by the table from p and q alone. For f = x & y
        // with p = x and q = y, no quarter is mixed and the result is 0.
        for (const Truth cell : {care & x & y, care & x & ~y, care & ~x & y, care & ~x & ~y})
            if ((f & cell) != 0 && (~f & cell) != 0) mixed |= cell;
        return mixed;
    }

    // The pairs of nodes that leave the fewest cases mixed (and fewer than all), lowest first on ties.
    std::vector<std::pair<int, int>> PairJoins(Truth f, Truth care) const {
        struct Scored {
            int score;
            int p, q;
        };
        std::vector<Scored> all;
        const int n = static_cast<int>(c_.Nodes().size());
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const Truth mixed = Mixed(f, care, p, q);
                // A pair that leaves all of care mixed gains nothing; the score counts the
                // leftover input combinations.
                if (mixed != care) all.push_back({__builtin_popcountll(mixed), p, q});
            }
        // Stable, so ties stay in the order (p, q) was generated.
        std::stable_sort(all.begin(), all.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
        std::vector<std::pair<int, int>> result;
        for (std::size_t k = 0; k < all.size() && k < kPairJoins; ++k) result.emplace_back(all[k].p, all[k].q);
        return result;
    }

    // Splits on node v.
    int Split(Truth f, Truth care, unsigned used, int v, Join join, bool bHigh) {
        const Truth hi = c_.Nodes()[static_cast<std::size_t>(v)].value;
        // Side B is where node v equals bHigh, and side A is the rest of care.
        const Truth sideB = care & (bHigh ? hi : ~hi);
        const Truth sideA = care & ~sideB;
        int a = -1, b = -1;
        switch (join) {
            // The two halves are independent; the gate over v, a and b takes a's side or b's side
            // according to v.
            case Join::Mux:
                a = Build(f, sideA, used, false);
                b = Build(f, sideB, used, false);
                break;
            case Join::Xor:
                a = Build(f, sideA, used, false);
                // b must match f ^ a on side B, so the gate can give a ^ b there, complementing
                // where needed.
                b = Build(f ^ c_.Nodes()[static_cast<std::size_t>(a)].value, sideB, used, false);
                break;
            case Join::Or: {
                // Adding side B's zeros of f to a's care makes aligned a 0 wherever f is 0 there.
                // b then needs to match f only where aligned a is 0, and a | b gives f on side B.
                const Truth wide = sideA | (sideB & ~f);
                a = Build(f, wide, used, false);
                b = Build(f, sideB & ~Aligned(a, f, wide), used, false);
                break;
            }
            case Join::And: {
                // The dual case: a also matches f where f is 1 on side B, so f is 0 wherever
                // aligned a is 0 there. b is needed only where aligned a is 1, and a & b gives f.
                const Truth wide = sideA | (sideB & f);
                a = Build(f, wide, used, false);
                b = Build(f, sideB & Aligned(a, f, wide), used, false);
                break;
            }
        }
        // Fit picks one table over v, a and b that covers both sides and any complemented half.
        return c_.Join(f, care, v, a, b);
    }

    TernaryCircuit& c_;
    Chooser& chooser_;
};

Construction<TernaryBoxCircuit> Construct(int box, const std::vector<int>& prefix, Rng& rng) {
    Chooser chooser(prefix, rng);
    TernaryBoxCircuit result{TernaryCircuit(), {}};
    std::array<int, 4> order = {0, 1, 2, 3};
    // Shuffles the output order, with each swap index drawn through the chooser like every other
    // branch.
    for (int i = 3; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(chooser.Choose(i + 1))]);
    TernaryBuilder builder(result.circuit, chooser);
    for (const int bit : order)
        result.outputs[static_cast<std::size_t>(bit)] = builder.Build(OutputTruth(box, bit), kAllInputs, 0, true);
    // Simplified renumbers the outputs in place to match the smaller circuit.
    result.circuit = result.circuit.Simplified(result.outputs);
    return {std::move(result), std::move(chooser.taken), std::move(chooser.counts)};
}

Construction<TernaryBoxCircuit> SearchOnce(int box, Rng& rng) {
    // One rng serves every Construct call the nested search makes.
    return NestedSearch<TernaryBoxCircuit>([&](const std::vector<int>& prefix) { return Construct(box, prefix, rng); });
}

}  // namespace

TernaryBoxCircuit SearchTernaryPass(int box, std::uint64_t seed) {
    Rng rng(seed);
    TernaryBoxCircuit best = std::move(SearchOnce(box, rng).box);
    best.circuit = best.circuit.Resubstituted(best.outputs);
    return best;
}

}  // namespace vantrel::sboxgen
