// Shrinking a correct circuit by evolution: the circuit becomes a fixed-length list of gates, some of
// them unused, and a (1 + 1) evolution mutates one operand, operation or output pointer at a time,
// keeping the child whenever it still computes the S-box with no more used gates than its parent.
// Accepting equal sizes lets the circuit drift through many equivalent forms, and unused gates drift
// freely until a mutation wires one in; this reaches circuits that a constructive search, which only
// ever adds gates for what is still missing, does not.
#pragma once

#include <cstdint>

#include "Search.h"
#include "Ternary.h"

namespace vantrel::sboxgen {

// A circuit for S-box `box` no larger than `start`, after `steps` mutations drawn from `seed`, with
// `spare` unused gates mixed in at the start. The same arguments always give the same circuit.
BoxCircuit Evolve(int box, const BoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed);

// Likewise for three-input gates.
TernaryBoxCircuit Evolve(int box, const TernaryBoxCircuit& start, std::uint64_t steps, int spare, std::uint64_t seed);

}  // namespace vantrel::sboxgen
