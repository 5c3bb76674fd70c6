#include "Resynth.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Choice.h"

namespace vantrel::sboxgen {
namespace {

// An operand at or above kFresh names the fresh gate (operand - kFresh) of a replacement.
constexpr int kFresh = 1 << 20;

struct Gate {
    Op op;
    int a;
    int b;
};

// Pair tests beyond this many for one form of a three-gate cone are not made: a target with few
// cases that matter has too many candidates to pair, and it rarely needs three gates anyway.
constexpr long kPairBudget = 4000000;

bool Matches(Truth x, Truth target, Truth care) { return ((x ^ target) & care) == 0; }

}  // namespace

std::vector<Truth> Simulate(const std::vector<Node>& nodes, int flipped) {
    std::vector<Truth> v(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& g = nodes[i];
        v[i] = g.op == Op::Input ? InputTruth(static_cast<int>(i))
                                 : Apply(g.op, v[static_cast<std::size_t>(g.a)], v[static_cast<std::size_t>(g.b)]);
        if (static_cast<int>(i) == flipped) v[i] = ~v[i];
    }
    return v;
}

BoxCircuit Reassembled(const std::vector<Node>& nodes, const std::array<int, 4>& outputs) {
    BoxCircuit result{Circuit(), {}};
    std::vector<int> map(nodes.size(), -1);
    for (int i = 0; i < kInputCount; ++i) map[static_cast<std::size_t>(i)] = i;
    // Iterative post-order walk: a node is added once both operands are.
    std::vector<int> stack;
    for (const int o : outputs) {
        stack.push_back(o);
        while (!stack.empty()) {
            const auto n = static_cast<std::size_t>(stack.back());
            if (map[n] >= 0) {
                stack.pop_back();
                continue;
            }
            const Node& g = nodes[n];
            const auto a = static_cast<std::size_t>(g.a), b = static_cast<std::size_t>(g.b);
            if (map[a] < 0) stack.push_back(g.a);
            else if (map[b] < 0) stack.push_back(g.b);
            else {
                map[n] = result.circuit.Add(g.op, map[a], map[b]);
                stack.pop_back();
            }
        }
    }
    for (std::size_t bit = 0; bit < 4; ++bit) result.outputs[bit] = map[static_cast<std::size_t>(outputs[bit])];
    result.circuit = result.circuit.Pruned(result.outputs);
    return result;
}

namespace {

// Finds cones of up to three fresh gates over a fixed set of divisor nodes.
class ConeFinder {
public:
    ConeFinder(std::vector<int> divisors, const std::vector<Truth>& values, std::size_t rotate)
        : divisors_(std::move(divisors)) {
        for (const int d : divisors_) divisorValues_.push_back(values[static_cast<std::size_t>(d)]);
        // Every single gate over the divisors, once per function; the rotation makes different
        // attempts find different cones of equal size.
        std::unordered_map<Truth, int> seen;
        for (const Truth v : divisorValues_) seen.emplace(v, -1);
        const std::size_t n = divisors_.size();
        const auto add = [&](Op op, std::size_t i, std::size_t j) {
            const Truth v = Apply(op, divisorValues_[i], divisorValues_[j]);
            if (seen.emplace(v, 0).second) singles_.push_back({{op, divisors_[i], divisors_[j]}, v});
        };
        for (std::size_t i = 0; i < n; ++i) {
            add(Op::Not, i, i);
            for (std::size_t j = 0; j < n; ++j) {
                if (i < j) {
                    add(Op::And, i, j);
                    add(Op::Or, i, j);
                    add(Op::Xor, i, j);
                }
                if (i != j) add(Op::AndNot, i, j);
            }
        }
        if (!singles_.empty())
            std::rotate(singles_.begin(), singles_.begin() + static_cast<long>(rotate % singles_.size()),
                        singles_.end());
    }

    // Fresh gates, the last one computing `target` wherever `care` is set, or false if `limit` gates
    // do not do; the fewest gates found are used. With zero gates, `top` is the divisor itself.
    bool Find(Truth target, Truth care, int limit, std::vector<Gate>& gates, int& top) const {
        gates.clear();
        for (std::size_t i = 0; i < divisors_.size(); ++i)
            if (Matches(divisorValues_[i], target, care)) {
                top = divisors_[i];
                return true;
            }
        if (limit >= 1) {
            if (const int s = Single(target, care); s >= 0) {
                gates.push_back(singles_[static_cast<std::size_t>(s)].gate);
                top = kFresh;
                return true;
            }
        }
        if (limit >= 2 && Two(target, care, gates)) {
            top = kFresh + static_cast<int>(gates.size()) - 1;
            return true;
        }
        if (limit >= 3 && Three(target, care, gates)) {
            top = kFresh + static_cast<int>(gates.size()) - 1;
            return true;
        }
        return false;
    }

private:
    struct SingleGate {
        Gate gate;
        Truth value;
    };

    int Single(Truth target, Truth care) const {
        for (std::size_t s = 0; s < singles_.size(); ++s)
            if (Matches(singles_[s].value, target, care)) return static_cast<int>(s);
        return -1;
    }

    // What the first operand u of a last gate `op` over u and divisor value x must be, where; false
    // if no u will do. With `uSecond`, the gate is x & ~u.
    static bool Need(Op op, bool uSecond, Truth target, Truth care, Truth x, Truth& want, Truth& where) {
        switch (op) {
            case Op::Xor:
                want = target ^ x;
                where = care;
                return true;
            case Op::And:
                want = target;
                where = care & x;
                return (care & target & ~x) == 0;
            case Op::Or:
                want = target;
                where = care & ~x;
                return (care & ~target & x) == 0;
            case Op::AndNot:
                if (uSecond) {
                    want = ~target;
                    where = care & x;
                    return (care & target & ~x) == 0;
                }
                want = target;
                where = care & ~x;
                return (care & target & x) == 0;
            default: return false;
        }
    }

    // A single gate u and a last gate over u and a divisor, or over u alone (NOT).
    bool Two(Truth target, Truth care, std::vector<Gate>& gates) const {
        if (const int s = Single(~target, care); s >= 0) {
            gates = {singles_[static_cast<std::size_t>(s)].gate, {Op::Not, kFresh, kFresh}};
            return true;
        }
        static constexpr std::pair<Op, bool> kLast[] = {
            {Op::Xor, false}, {Op::And, false}, {Op::Or, false}, {Op::AndNot, false}, {Op::AndNot, true}};
        for (std::size_t i = 0; i < divisors_.size(); ++i)
            for (const auto& [op, uSecond] : kLast) {
                Truth want, where;
                if (!Need(op, uSecond, target, care, divisorValues_[i], want, where)) continue;
                const int s = Single(want, where);
                if (s < 0) continue;
                const int d = divisors_[i];
                gates = {singles_[static_cast<std::size_t>(s)].gate,
                         uSecond ? Gate{op, d, kFresh} : Gate{op, kFresh, d}};
                return true;
            }
        return false;
    }

    // Two single gates u and v joined by a third, or a two-gate cone complemented.
    bool Three(Truth target, Truth care, std::vector<Gate>& gates) const {
        const auto join = [&](std::size_t u, std::size_t v, Op op) {
            gates = {singles_[u].gate, singles_[v].gate, {op, kFresh, kFresh + 1}};
            return true;
        };
        const Truth ones = target & care, zeros = ~target & care;
        // XOR: v is u ^ target where it matters, found by that value.
        std::unordered_map<Truth, std::size_t> byValue;
        for (std::size_t s = 0; s < singles_.size(); ++s) byValue.emplace(singles_[s].value & care, s);
        for (std::size_t u = 0; u < singles_.size(); ++u)
            if (const auto it = byValue.find((singles_[u].value ^ target) & care);
                it != byValue.end() && it->second != u)
                return join(u, it->second, Op::Xor);
        std::vector<std::size_t> cover, inside, avoid;
        for (std::size_t s = 0; s < singles_.size(); ++s) {
            const Truth x = singles_[s].value;
            if ((x & ones) == ones) cover.push_back(s);
            if ((x & zeros) == 0) inside.push_back(s);
            if ((x & ones) == 0) avoid.push_back(s);
        }
        const auto value = [&](std::size_t s) { return singles_[s].value; };
        long budget = kPairBudget;
        for (std::size_t p = 0; p < cover.size() && budget > 0; ++p)
            for (std::size_t q = p + 1; q < cover.size() && budget-- > 0; ++q)
                if ((value(cover[p]) & value(cover[q]) & zeros) == 0) return join(cover[p], cover[q], Op::And);
        budget = kPairBudget;
        for (std::size_t p = 0; p < inside.size() && budget > 0; ++p)
            for (std::size_t q = p + 1; q < inside.size() && budget-- > 0; ++q)
                if (((value(inside[p]) | value(inside[q])) & ones) == ones) return join(inside[p], inside[q], Op::Or);
        budget = kPairBudget;
        for (std::size_t p = 0; p < cover.size() && budget > 0; ++p)
            for (std::size_t q = 0; q < avoid.size() && budget-- > 0; ++q)
                if ((value(cover[p]) & ~value(avoid[q]) & zeros) == 0) return join(cover[p], avoid[q], Op::AndNot);
        if (Two(~target, care, gates)) {
            const int last = kFresh + static_cast<int>(gates.size()) - 1;
            gates.push_back({Op::Not, last, last});
            return true;
        }
        return false;
    }

    std::vector<int> divisors_;
    std::vector<Truth> divisorValues_;
    std::vector<SingleGate> singles_;
};

// One attempt at gate `g`: replaces it when that frees gates, or now and then when it frees none.
// Returns whether the circuit changed.
bool Attempt(std::vector<Node>& nodes, std::array<int, 4>& outputs, int g, Rng& rng) {
    const std::size_t n = nodes.size();
    const std::vector<Truth> values = Simulate(nodes, -1);
    Truth care = 0;
    bool isOutput = false;
    for (const int o : outputs) isOutput = isOutput || o == g;
    if (isOutput) {
        care = kAllInputs;
    } else {
        const std::vector<Truth> flipped = Simulate(nodes, g);
        for (const int o : outputs) care |= values[static_cast<std::size_t>(o)] ^ flipped[static_cast<std::size_t>(o)];
    }
    // The gates that die with g: g, and every gate all of whose readers die.
    const auto operands = [&](std::size_t i) { return OperandsOf(nodes, i); };
    std::vector<bool> dies(n, false), depends(n, false);
    dies[static_cast<std::size_t>(g)] = true;
    const int freed = 1 + GatesFreed(ReaderCounts(nodes, outputs), {}, operands(static_cast<std::size_t>(g)), operands,
                                     [&](std::size_t o) { dies[o] = true; });
    depends[static_cast<std::size_t>(g)] = true;
    for (std::size_t i = static_cast<std::size_t>(g) + 1; i < n; ++i)
        for (const int o : operands(i)) depends[i] = depends[i] || depends[static_cast<std::size_t>(o)];
    std::vector<int> divisors;
    for (std::size_t i = 0; i < n; ++i)
        if (!dies[i] && !depends[i]) divisors.push_back(static_cast<int>(i));

    // Fewer fresh gates than die frees gates; as many only changes the shape, taken one time in four.
    const bool drift = rng.Below(4) == 0;
    const int limit = std::min(3, drift ? freed : freed - 1);
    if (limit < 0) return false;
    const ConeFinder finder(std::move(divisors), values, rng.Next());
    std::vector<Gate> gates;
    int top;
    if (!finder.Find(values[static_cast<std::size_t>(g)], care, limit, gates, top)) return false;

    const int first = static_cast<int>(n);
    const auto place = [&](int operand) { return operand >= kFresh ? first + operand - kFresh : operand; };
    for (const Gate& fresh : gates) nodes.push_back({fresh.op, place(fresh.a), place(fresh.b), 0});
    const int replacement = place(top);
    if (replacement == g) return false;
    for (std::size_t i = kInputCount; i < n; ++i) {
        if (nodes[i].a == g) nodes[i].a = replacement;
        if (nodes[i].b == g) nodes[i].b = replacement;
    }
    for (int& o : outputs)
        if (o == g) o = replacement;
    return true;
}

}  // namespace

BoxCircuit Resynthesized(int box, const BoxCircuit& start, int steps, std::uint64_t seed) {
    Rng rng(seed);
    BoxCircuit best = start, current = start;
    std::array<Truth, 4> targets;
    for (int bit = 0; bit < 4; ++bit) targets[static_cast<std::size_t>(bit)] = TargetTruth(box, bit);
    for (int step = 0; step < steps; ++step) {
        std::vector<Node> nodes = current.circuit.Nodes();
        std::array<int, 4> outputs = current.outputs;
        const int g = kInputCount + rng.Below(current.circuit.GateCount());
        if (!Attempt(nodes, outputs, g, rng)) continue;
        BoxCircuit next = Reassembled(nodes, outputs);
        // Don't-cares were computed for the circuit as it was; recheck the whole of it.
        bool right = true;
        for (std::size_t bit = 0; bit < 4; ++bit)
            right = right && next.circuit.Nodes()[static_cast<std::size_t>(next.outputs[bit])].value == targets[bit];
        if (!right) continue;
        current = std::move(next);
        if (current.circuit.GateCount() < best.circuit.GateCount()) best = current;
    }
    best.circuit = best.circuit.Resubstituted(best.outputs);
    return best;
}

}  // namespace vantrel::sboxgen
