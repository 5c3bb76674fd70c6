// Shrinking a correct circuit by evolution: the circuit becomes a fixed-length list of gates, some of
// them unused, and a (1 + 1) evolution mutates one operand, operation or output pointer at a time,
// keeping the child whenever it still computes the S-box with no more used gates than its parent, and
// now and then with one more, a few above the smallest seen at most. Accepting equal sizes lets the
// circuit drift through many equivalent forms, and unused gates drift freely until a mutation wires
// one in; this reaches circuits that a constructive search, which only ever adds gates for what is
// still missing, does not. An operand that changes often takes a gate function that keeps the gate's
// value over the new operands, so that the circuit stays correct and the old operand may fall out;
// some steps rewire a used gate to just such an operand, drawn among those that allow it.
#pragma once

#include <cstdint>

#include "Search.h"
#include "Ternary.h"

namespace vantrel::sboxgen {

// The smallest circuit for S-box `box` seen in `steps` mutations drawn from `seed`, starting from
// `start` with `spare` unused gates mixed in, or `start` itself when none is smaller. The same
// arguments always give the same circuit.
BoxCircuit Evolve(int box, const BoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed);

// Likewise for three-input gates.
TernaryBoxCircuit Evolve(int box, const TernaryBoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed);

}  // namespace vantrel::sboxgen
