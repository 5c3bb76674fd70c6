// A growing circuit of two-input gates over the six inputs of one S-box, each node carrying its truth
// table so that searches can compare functions with one word operation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vantrel::sboxgen {

// Truth table over the 64 inputs of an S-box: bit x is the value at input x, where in[i] is bit 5 - i of x.
using Truth = std::uint64_t;

inline constexpr int kInputCount = 6;
inline constexpr Truth kAllInputs = ~Truth{0};

// Every operation counts as one gate; AndNot is a & ~b.
enum class Op : std::uint8_t { Input, And, Or, Xor, Not, AndNot };

struct Node {
    Op op;
    int a;
    int b;
    Truth value;
};

// The truth table of in[i].
Truth InputTruth(int i);

// The truth table of `op` applied to a and b (b is ignored by Not).
Truth Apply(Op op, Truth a, Truth b);

class Circuit {
public:
    // Nodes 0..5 are the inputs in[0..5]; there are no gates yet.
    Circuit();

    const std::vector<Node>& Nodes() const { return nodes_; }
    int GateCount() const { return static_cast<int>(nodes_.size()) - kInputCount; }

    // Adds a gate and returns its node, or returns an existing node that computes the same function,
    // so a function is never built twice.
    int Add(Op op, int a, int b);

    // A node that equals `target` wherever `care` is set, or -1.
    int Find(Truth target, Truth care) const;

    // Adds one gate over existing nodes that equals `target` wherever `care` is set and returns it,
    // or returns -1 and adds nothing when no single gate does.
    int AddOneGate(Truth target, Truth care);

    // Adds two gates, the second over the first and an existing node, that equal `target` wherever
    // `care` is set and returns the second, or returns -1 and adds nothing when no such pair exists.
    int AddTwoGates(Truth target, Truth care);

    // A copy holding only the gates that `outputs` depend on, in the same order; `outputs` is
    // renumbered to match.
    Circuit Pruned(std::array<int, 4>& outputs) const;

    // Pruned, and then every gate rewired over other earlier nodes, with the same function, where that
    // leaves gates unused.
    Circuit Resubstituted(std::array<int, 4>& outputs) const;

private:
    bool ResubstituteOnce(const std::array<int, 4>& outputs);

    // Like AddOneGate, but only reports the gate as (op, a, b) without adding it.
    bool FindOneGate(Truth target, Truth care, Op& op, int& a, int& b) const;

    std::vector<Node> nodes_;
};

// The operands of node `i` of `nodes`: one for a NOT gate, two for the other gates.
std::vector<int> OperandsOf(const std::vector<Node>& nodes, std::size_t i);

// How many readers each gate of `nodes` has, the circuit's `outputs` counted among them.
std::vector<int> ReaderCounts(const std::vector<Node>& nodes, const std::array<int, 4>& outputs);

// How many gates die when a gate stops reading its operands `dropped` and reads `added` instead:
// `readers` counts the readers of every node, the circuit's outputs included, and `operandsOf(node)`
// lists a gate's operands; `died(node)` is told of each gate that dies. Inputs (nodes below
// kInputCount) never die.
template <class OperandsOf, class Died = void (*)(std::size_t)>
int GatesFreed(
    std::vector<int> readers, std::initializer_list<int> added, std::vector<int> dropped, OperandsOf operandsOf,
    Died died = [](std::size_t) {}) {
    for (const int o : added) ++readers[static_cast<std::size_t>(o)];
    int dead = 0;
    while (!dropped.empty()) {
        const auto o = static_cast<std::size_t>(dropped.back());
        dropped.pop_back();
        if (--readers[o] == 0 && o >= kInputCount) {
            ++dead;
            died(o);
            for (const int p : operandsOf(o)) dropped.push_back(p);
        }
    }
    return dead;
}

}  // namespace vantrel::sboxgen
