// vantrel-codec from parsed options to exit status.
#pragma once

#include <string>

#include "tools/vantrel-codec/Options.h"

namespace vantrel::cli {

// Carries out encrypt or decrypt on `input` (the whole of FILE or standard input), writing results to
// standard output and problems to standard error. Returns the exit status; throws BadData when the
// whole input fails, and lets std::bad_alloc through.
int Run(const Options& options, const std::string& key, const std::string& input);

}  // namespace vantrel::cli
