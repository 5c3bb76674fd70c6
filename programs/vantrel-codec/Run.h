// vantrel-codec from parsed options to exit status.
#pragma once

#include <string>

#include "programs/vantrel-codec/Options.h"
#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

// Carries out the command on what `read` gives (FILE or standard input), in pieces, writing
// results through `write` and problems to standard error. Returns the exit status; throws BadData when
// the whole input fails, and lets std::bad_alloc and the failures of `read` and `write` through.
int Run(const Options& options, const std::string& key, const ReadInput& read, const WriteOutput& write,
        const StreamSettings& settings);

}  // namespace vantrel::cli
