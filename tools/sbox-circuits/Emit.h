// Writes the found circuits as the C++ header cipher/bitslice/SBoxCircuits.h.
#pragma once

#include <array>
#include <string>

#include "Search.h"

namespace vantrel::sboxgen {

// The whole text of cipher/bitslice/SBoxCircuits.h for circuits of boxes 0..7; `passes` and `seed` are the
// search settings, recorded in the regenerate instructions.
std::string EmitHeader(const std::array<BoxCircuit, 8>& boxes, int passes, unsigned long long seed);

}  // namespace vantrel::sboxgen
