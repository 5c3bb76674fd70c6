// Randomised search for small circuits of one S-box.
//
// Each output is built by splitting on an input bit: the two halves are built separately (with the
// other half left free wherever the joining gate makes it irrelevant) and joined by one to three
// gates. Every function already present in the circuit is reused, so outputs share gates; an output
// may also be joined to an existing gate that agrees with it in part, leaving less to build. Which bit
// to split on, which join to use and the order of the outputs are the choices of the search: a nested
// Monte Carlo search fixes them one at a time, each time trying every option with random completions.
// The circuit kept is then rewired where a gate can read other existing nodes and free gates.
#pragma once

#include <array>
#include <cstdint>

#include "Circuit.h"

namespace vantrel::sboxgen {

// The truth table of output bit `bit` (0 = most significant) of S-box `box`, read from Tables.h.
Truth OutputTruth(int box, int bit);

struct BoxCircuit {
    Circuit circuit;
    std::array<int, 4> outputs;  // node of each output bit, most significant first
};

// The functions that the searches build for S-box `box` in place of its outputs, its targets: the
// outputs themselves, unless SetTargets gave the box four masks. Then target i is the XOR of the
// outputs out[j] whose bit j is set in mask i, and WithOutputs adds the XOR gates that give the
// outputs back. Where outputs are related, such sums cost far less than the outputs: in S-box 3,
// out[0] ^ out[1] is in[5] XOR a function of in[0..4] alone, and out[0] ^ out[2] and out[1] ^ out[2]
// are each a function of only five sums of inputs. Every search, rebuild, evolution and
// resynthesis works on a BoxCircuit whose outputs are the targets.
Truth TargetTruth(int box, int bit);

// Gives S-box `box` the target masks `masks`; false, and nothing set, unless they are independent
// (every output a sum of targets). Call before any search starts.
bool SetTargets(int box, const std::array<unsigned, 4>& masks);

bool HasTargets(int box);

// `targets`, a circuit of the targets of S-box `box`, with the fewest XOR gates, each over two sums
// already at hand, that give its outputs.
BoxCircuit WithOutputs(int box, BoxCircuit targets);

// The circuit for S-box `box` found by one search whose random choices are drawn from `seed`. The same
// arguments always give the same circuit; different seeds give different ones, so the caller runs
// several and keeps the smallest. With `nodeSplits` above 0, the search may also split on that many
// existing gates, those that best sort the output into nearly constant halves, and not only on
// input bits: an output that one gate already half decides is built on it.
BoxCircuit SearchPass(int box, std::uint64_t seed, int nodeSplits = 0);

// `start` improved by `rounds` rounds, each tearing out the gates that only one or two outputs use
// and building those outputs again by the same search, over the gates the other outputs keep; a
// round's circuit replaces the current one when it is no larger. Rebuilding an output where the rest
// of the circuit is fixed finds sharing that the first search, which had no other outputs yet when it
// built the early ones, could not. The same arguments always give the same circuit.
// `nodeSplits` as for SearchPass.
BoxCircuit Rebuilt(int box, const BoxCircuit& start, int rounds, std::uint64_t seed, int nodeSplits = 0);

}  // namespace vantrel::sboxgen
