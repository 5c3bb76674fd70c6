// Reading the circuits back from a header that EmitHeader wrote, so that a run can start from the
// circuits of an earlier one instead of searching from nothing.
#pragma once

#include <array>
#include <string>

#include "Search.h"

namespace vantrel::sboxgen {

// The eight circuits in the header text `text`, and in `command` the generator command recorded at
// its head; false if the text is not such a header.
bool ReadHeader(const std::string& text, std::array<BoxCircuit, 8>& boxes, std::string& command);

}  // namespace vantrel::sboxgen
