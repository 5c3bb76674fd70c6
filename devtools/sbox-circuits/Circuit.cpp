/*
 * Builds and shrinks gate circuits over six-input truth tables, each a 64-bit word whose bit x is
 * the output for input pattern x. Gates are kept in one node list in which every gate's operands
 * come earlier, and Add never stores a second node with a value already present. FindOneGate and
 * AddTwoGates search for one or two new gates that match a target on the `care` bits. Pruned keeps
 * only the gates that reach the outputs, and Resubstituted alternates rewiring gates with pruning
 * until nothing more is freed.
 */
#include "Circuit.h"

namespace vantrel::sboxgen {

// Input 0 is the top bit of x: InputTruth(0) is 0xFFFFFFFF00000000, and InputTruth(5), set for
// every odd x, is 0xAAAAAAAAAAAAAAAA.
Truth InputTruth(int i) {
    Truth t = 0;
    for (unsigned x = 0; x < 64; ++x)
        if ((x >> (5 - i)) & 1u) t |= Truth{1} << x;
    return t;
}

// Not ignores b. Input returns a unchanged, which is also the result for any value outside the
// listed ops.
Truth Apply(Op op, Truth a, Truth b) {
    switch (op) {
        case Op::And: return a & b;
        case Op::Or: return a | b;
        case Op::Xor: return a ^ b;
        case Op::Not: return ~a;
        case Op::AndNot: return a & ~b;
        case Op::Input: break;
    }
    return a;
}

// Input nodes name themselves as both operands, so walks over operands stay in range.
Circuit::Circuit() {
    for (int i = 0; i < kInputCount; ++i) nodes_.push_back({Op::Input, i, i, InputTruth(i)});
}

// If a node with this value already exists on all inputs, its index is returned and nothing is
// added, so callers may get back an older node.
int Circuit::Add(Op op, int a, int b) {
    const Truth value = Apply(op, nodes_[static_cast<std::size_t>(a)].value, nodes_[static_cast<std::size_t>(b)].value);
    const int existing = Find(value, kAllInputs);
    if (existing >= 0) return existing;
    nodes_.push_back({op, a, b, value});
    return static_cast<int>(nodes_.size()) - 1;
}

// Returns the lowest matching index, or -1 when no node matches on `care`.
int Circuit::Find(Truth target, Truth care) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (((nodes_[i].value ^ target) & care) == 0) return static_cast<int>(i);
    return -1;
}

// Tries gate kinds in a fixed order: NOT, then AND, OR, AND-NOT, and XOR last. It reports the
// first fit and changes nothing.
bool Circuit::FindOneGate(Truth target, Truth care, Op& op, int& a, int& b) const {
    const auto found = [&](Op o, int x, int y) {
        op = o;
        a = x;
        b = y;
        return true;
    };
    const Truth ones = target & care, zeros = ~target & care;
    const int n = static_cast<int>(nodes_.size());
    // Operands that can take part at all: an AND's operands are 1 wherever the target is; an OR's
    // are 0 wherever it is 0; what an AND-NOT clears is 0 wherever the target is 1.
    std::vector<int> coverOnes(nodes_.size()), insideOnes(nodes_.size()), avoidOnes(nodes_.size());
    std::size_t nCover = 0, nInside = 0, nAvoid = 0;
    for (int i = 0; i < n; ++i) {
        const Truth x = nodes_[static_cast<std::size_t>(i)].value;
        // A NOT fit on any node ends the scan at once, before the lists for the later kinds are
        // complete.
        if (((~x ^ target) & care) == 0) return found(Op::Not, i, i);
        if ((x & ones) == ones) coverOnes[nCover++] = i;
        if ((x & zeros) == 0) insideOnes[nInside++] = i;
        if ((x & ones) == 0) avoidOnes[nAvoid++] = i;
    }
    const auto value = [&](int i) { return nodes_[static_cast<std::size_t>(i)].value; };
    // Both operands already cover the target's ones, so the pair only has to share no 1 where the
    // target is 0.
    for (std::size_t p = 0; p < nCover; ++p)
        for (std::size_t q = p + 1; q < nCover; ++q)
            if ((value(coverOnes[p]) & value(coverOnes[q]) & zeros) == 0)
                return found(Op::And, coverOnes[p], coverOnes[q]);
    for (std::size_t p = 0; p < nInside; ++p)
        for (std::size_t q = p + 1; q < nInside; ++q)
            if (((value(insideOnes[p]) | value(insideOnes[q])) & ones) == ones)
                return found(Op::Or, insideOnes[p], insideOnes[q]);
    // The first operand covers the ones and the second is 0 there, so the AND-NOT only has to
    // clear the first operand where the target is 0.
    for (std::size_t p = 0; p < nCover; ++p)
        for (std::size_t q = 0; q < nAvoid; ++q)
            if ((value(coverOnes[p]) & ~value(avoidOnes[q]) & zeros) == 0)
                return found(Op::AndNot, coverOnes[p], avoidOnes[q]);
    // The XOR partner of node i is the lowest j > i with the value it needs where `care` is set:
    // looked up by that value in a small hash table rather than by trying every pair, since the
    // search spends most of its time here.
    constexpr int kSlotBits = 9;
    static_assert(kSlotBits <= 16);
    const auto slot = [](Truth t) { return static_cast<std::size_t>((t * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)); };
    thread_local std::vector<int> head, next;
    head.assign(std::size_t{1} << kSlotBits, -1);
    next.resize(nodes_.size());
    // Nodes are linked from the highest index down, so each bucket's chain runs in ascending order
    // and the first hit is the lowest partner.
    for (int j = n; j-- > 0;) {
        const std::size_t s = slot(value(j) & care);
        next[static_cast<std::size_t>(j)] = head[s];
        head[s] = j;
    }
    for (int i = 0; i < n; ++i) {
        const Truth want = (value(i) ^ target) & care;
        // Different values can share a bucket, so each candidate's masked value is compared
        // exactly before it is accepted.
        for (int j = head[slot(want)]; j >= 0; j = next[static_cast<std::size_t>(j)])
            if (j > i && (value(j) & care) == want) return found(Op::Xor, i, j);
    }
    return false;
}

int Circuit::AddOneGate(Truth target, Truth care) {
    Op op;
    int a, b;
    return FindOneGate(target, care, op, a, b) ? Add(op, a, b) : -1;
}

// Tries each existing node k as one input of a second gate and asks FindOneGate for a first gate u
// that makes the pair work. It adds both gates for the first fit and returns -1 if no k works.
int Circuit::AddTwoGates(Truth target, Truth care) {
    const int n = static_cast<int>(nodes_.size());
    for (int k = 0; k < n; ++k) {
        const Truth z = nodes_[static_cast<std::size_t>(k)].value;
        // For each way the second gate can combine the first (u) with node k: what u must be, where.
        struct Need {
            Op op;
            bool uFirst;
            Truth target;
            Truth care;
        };
        // Example for AND: where z is 0 and the target is 1, no u can help, so care is set to 0
        // and the entry is skipped. Otherwise u only needs to match the target where z is 1.
        const Need needs[] = {
            {Op::Xor, true, target ^ z, care},
            {Op::And, true, target, (care & ~z & target) ? 0 : care & z},
            {Op::Or, true, target, (care & z & ~target) ? 0 : care & ~z},
            {Op::AndNot, true, target, (care & z & target) ? 0 : care & ~z},
            {Op::AndNot, false, ~target, (care & ~z & target) ? 0 : care & z},
        };
        for (const Need& need : needs) {
            if (need.care == 0 && need.op != Op::Xor) continue;  // impossible (or trivially 1 gate)
            Op op;
            int a, b;
            if (!FindOneGate(need.target, need.care, op, a, b)) continue;
            const int u = Add(op, a, b);
            // Either Add may return an existing node, so fewer than two gates may be added.
            return need.uFirst ? Add(need.op, u, k) : Add(need.op, k, u);
        }
    }
    return -1;
}

// Rewrites `outputs` in place to the new indices, so they must be used only with the returned
// circuit.
Circuit Circuit::Pruned(std::array<int, 4>& outputs) const {
    std::vector<bool> live(nodes_.size(), false);
    for (const int o : outputs) live[static_cast<std::size_t>(o)] = true;
    // Marks live nodes from the top down. This is correct only because operands always have lower
    // indices than the gate that reads them.
    for (std::size_t i = nodes_.size(); i-- > kInputCount;)
        if (live[i]) live[static_cast<std::size_t>(nodes_[i].a)] = live[static_cast<std::size_t>(nodes_[i].b)] = true;
    Circuit result;
    std::vector<int> renumber(nodes_.size());
    for (int i = 0; i < kInputCount; ++i) renumber[static_cast<std::size_t>(i)] = i;
    for (std::size_t i = kInputCount; i < nodes_.size(); ++i) {
        if (!live[i]) continue;
        const Node& g = nodes_[i];
        renumber[i] = static_cast<int>(result.nodes_.size());
        // Nodes are appended directly, bypassing Add's deduplication, so the kept gates keep their
        // order and their count.
        result.nodes_.push_back(
            {g.op, renumber[static_cast<std::size_t>(g.a)], renumber[static_cast<std::size_t>(g.b)], g.value});
    }
    for (int& o : outputs) o = renumber[static_cast<std::size_t>(o)];
    return result;
}

}  // namespace vantrel::sboxgen

namespace vantrel::sboxgen {

std::vector<int> OperandsOf(const std::vector<Node>& nodes, std::size_t i) {
    return nodes[i].op == Op::Not ? std::vector<int>{nodes[i].a} : std::vector<int>{nodes[i].a, nodes[i].b};
}

// Outputs count as readers, and an output listed twice counts twice, so a node that feeds an
// output never seems free.
std::vector<int> ReaderCounts(const std::vector<Node>& nodes, const std::array<int, 4>& outputs) {
    std::vector<int> readers(nodes.size(), 0);
    for (const int o : outputs) ++readers[static_cast<std::size_t>(o)];
    for (std::size_t i = kInputCount; i < nodes.size(); ++i)
        for (const int o : OperandsOf(nodes, i)) ++readers[static_cast<std::size_t>(o)];
    return readers;
}

// Rewires the first gate that some pair of earlier nodes can compute for a positive count from
// GatesFreed. The count reported for g is then the number of gates this rewiring saves.
bool Circuit::ResubstituteOnce(const std::array<int, 4>& outputs) {
    const std::size_t n = nodes_.size();
    const auto operands = [&](std::size_t i) { return OperandsOf(nodes_, i); };
    const std::vector<int> readers = ReaderCounts(nodes_, outputs);
    // How many gates die when gate g reads x and y instead of its operands.
    const auto freed = [&](std::size_t g, int x, int y) { return GatesFreed(readers, {x, y}, operands(g), operands); };
    for (std::size_t g = kInputCount; g < n; ++g) {
        const Truth target = nodes_[g].value;
        int bestGain = 0;
        Node best{};
        for (std::size_t i = 0; i < g; ++i)
            for (std::size_t j = 0; j < g; ++j) {
                if (i == j) continue;
                const Truth x = nodes_[i].value, y = nodes_[j].value;
                Op op = Op::Input;
                // AND, OR and XOR are tried only for i < j, since swapping their operands changes
                // nothing; AND-NOT depends on order and is tried both ways. Matches must hold on
                // all 64 patterns, not on a `care` mask.
                if (i < j && (x & y) == target) op = Op::And;
                else if (i < j && (x | y) == target) op = Op::Or;
                else if (i < j && (x ^ y) == target) op = Op::Xor;
                else if ((x & ~y) == target) op = Op::AndNot;
                if (op == Op::Input) continue;
                const int a = static_cast<int>(i), b = static_cast<int>(j);
                if (const int gain = freed(g, a, b); gain > bestGain) {
                    bestGain = gain;
                    best = {op, a, b, target};
                }
            }
        // Returns after one change, because reader counts are stale once g's operands change.
        if (bestGain > 0) {
            nodes_[g] = best;
            return true;
        }
    }
    return false;
}

// Each pass renumbers `outputs` through Pruned, so the caller's outputs always index the circuit
// that is returned.
Circuit Circuit::Resubstituted(std::array<int, 4>& outputs) const {
    Circuit c = Pruned(outputs);
    while (c.ResubstituteOnce(outputs)) c = c.Pruned(outputs);
    return c;
}

}  // namespace vantrel::sboxgen
