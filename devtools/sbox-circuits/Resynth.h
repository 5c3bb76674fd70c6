// Shrinking a correct circuit by resynthesis with don't-cares: a gate is given a new cone of at most
// three fresh gates over any nodes that neither feed only it nor depend on it, wherever that cone is
// smaller than the gates that die with the old one. The new cone need only agree with the gate where
// the gate matters, that is on the inputs where complementing the gate changes some output; elsewhere
// it is free, so a gate may take a different function with the outputs still right. That frees more
// than rewiring one gate at a time (Resubstituted in Circuit.h, the evolution's single mutations):
// several gates of a cone go at once, and a cone is matched against all the other nodes together.
// Replacements of equal size are taken now and then, so that the circuit keeps changing shape; this
// step and the evolution unstick each other.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Search.h"

namespace vantrel::sboxgen {

// The values of every node of `nodes`, with node `flipped` (if any) complemented before its readers
// read it.
std::vector<Truth> Simulate(const std::vector<Node>& nodes, int flipped);

// `nodes` (in any order that a depth-first walk from the outputs can sort) as a Circuit, through Add,
// which recomputes every value and merges gates of equal function.
BoxCircuit Reassembled(const std::vector<Node>& nodes, const std::array<int, 4>& outputs);

// The smallest circuit for S-box `box` seen in `steps` attempts, each at one gate, drawn from `seed`,
// starting from `start`, or `start` itself when none is smaller. The same arguments always give the
// same circuit.
BoxCircuit Resynthesized(int box, const BoxCircuit& start, int steps, std::uint64_t seed);

}  // namespace vantrel::sboxgen
