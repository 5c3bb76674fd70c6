// Shrinking a correct circuit by exact synthesis of small windows: a connected group of a few gates is
// replaced by the fewest gates a SAT solver (Sat.h) finds over the nodes around it, where that is
// fewer. The new gates need not compute what the old ones did: on each of the 64 inputs, any values
// of the group's outputs with which the rest of the circuit still gives the S-box will do. The group
// is thus bound by a relation rather than by functions, which leaves more freedom than the
// don't-cares of one gate (Resynth.h), and the solver covers every circuit of a size, not a few forms.
#pragma once

#include <cstdint>

#include "Search.h"

namespace vantrel::sboxgen {

// The circuit for S-box `box` after `attempts` windows drawn from `seed`, starting from `start`;
// every replacement taken makes it smaller. The same arguments give the same circuit: the solver
// stops at a number of conflicts, never at a time.
BoxCircuit ExactlyResynthesized(int box, const BoxCircuit& start, int attempts, std::uint64_t seed);

}  // namespace vantrel::sboxgen
