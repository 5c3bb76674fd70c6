// Circuits of three-input gates, each an arbitrary function of three signals given by its 8-bit truth
// table (bit (a << 2) | (b << 1) | c is the value at inputs a, b, c, as the AVX-512 ternary-logic
// instruction reads its immediate), and a randomised search for small ones.
//
// The search builds each output the way the two-input search does (split on an input bit, build the
// halves, join them), but a join is a single gate, and a half may come out complemented, since the
// gate that uses it absorbs the complement. Every function of three signals already in the circuit
// costs one gate, so the halves end much sooner. Besides input bits, the search may split on recent
// gates, or join any two existing nodes with a third built only where those two leave the output
// open. Every circuit it scores is tidied: a gate whose only reader can take its inputs directly is
// folded into that reader; the circuit kept is also rewired where a gate can read other existing
// nodes and free gates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Circuit.h"

namespace vantrel::sboxgen {

struct TernaryNode {
    int a, b, c;         // operands; -1 for an input
    std::uint8_t table;  // truth table over (a, b, c)
    Truth value;         // the node's function of the six S-box inputs
};

// The value of a gate with `table` over operands of values x, y and z.
Truth ApplyTable(std::uint8_t table, Truth x, Truth y, Truth z);

class TernaryCircuit {
public:
    // Nodes 0..5 are the inputs in[0..5].
    TernaryCircuit();

    const std::vector<TernaryNode>& Nodes() const { return nodes_; }
    int GateCount() const { return static_cast<int>(nodes_.size()) - kInputCount; }

    // Adds a gate, or returns an existing node with the same function.
    int Add(int a, int b, int c, std::uint8_t table);

    // A node equal to `target` wherever `care` is set (or its complement there, if `complemented` is
    // allowed), or -1.
    int Find(Truth target, Truth care, bool complemented) const;

    // Adds one gate over existing nodes that equals `target` wherever `care` is set, or returns -1.
    int AddOneGate(Truth target, Truth care);

    // A gate over a, b and c equal to `target` wherever `care` is set, or -1 if none is.
    int Join(Truth target, Truth care, int a, int b, int c);

    // A copy holding only what `outputs` depend on, with every gate that feeds only one other gate
    // folded into it when the two together read at most three signals; `outputs` is renumbered.
    TernaryCircuit Simplified(std::array<int, 4>& outputs) const;

    // Simplified, and then every gate rewired over other earlier nodes where that frees gates: slower,
    // so the search runs it only on the circuit it keeps.
    TernaryCircuit Resubstituted(std::array<int, 4>& outputs) const;

    // The outputs' values recomputed from the inputs through every gate's table, independently of the
    // values recorded while building.
    std::array<Truth, 4> Evaluate(const std::array<int, 4>& outputs) const;

private:
    TernaryCircuit Pruned(std::array<int, 4>& outputs) const;
    bool FoldOnce(const std::array<int, 4>& outputs);
    // Gives one gate other operands among the earlier nodes, with the same function, when that leaves
    // gates unused.
    bool ResubstituteOnce(const std::array<int, 4>& outputs);

    std::vector<TernaryNode> nodes_;
};

struct TernaryBoxCircuit {
    TernaryCircuit circuit;
    std::array<int, 4> outputs;  // node of each output bit, most significant first
};

// Like SearchPass, for three-input gates.
TernaryBoxCircuit SearchTernaryPass(int box, std::uint64_t seed);

}  // namespace vantrel::sboxgen
