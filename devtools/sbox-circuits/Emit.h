// Writes the found circuits as C++ headers: cipher/bitslice/SBoxCircuits.h (two-input gates) and
// cipher/bitslice/SBoxCircuitsTernary.h (three-input gates).
#pragma once

#include <array>
#include <string>

#include "Search.h"
#include "Ternary.h"

namespace vantrel::sboxgen {

// The whole text of the two-input header for circuits of boxes 0..7; `command` is the command line
// that wrote it, recorded in the regenerate instructions.
std::string EmitHeader(const std::array<BoxCircuit, 8>& boxes, const std::string& command);

// The whole text of the three-input header, likewise.
std::string EmitTernaryHeader(const std::array<TernaryBoxCircuit, 8>& boxes, const std::string& command);

}  // namespace vantrel::sboxgen
