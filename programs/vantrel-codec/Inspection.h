// inspect and repair: the library's inspection and repair of stored cipher texts, each line with
// --lines (in batches through the library's column calls, on -j threads, in input order), else the
// whole input as one text on line 1.
#pragma once

#include <functional>
#include <string>

#include "programs/vantrel-codec/Options.h"
#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

// inspect: writes the summary (InspectionSummary), or with --json one line of JSON for each text,
// {"line":N,...} followed by the library's fields. Returns ExitBadData when a text is damaged, else
// ExitSuccess. `key` may be empty: no key.
int InspectTexts(const ReadInput& read, const WriteOutput& write, const Options& options, const std::string& key,
                 const StreamSettings& settings);

// repair: writes each text repaired where the library can repair it with certainty, else as it was, as
// stored bytes or in `options.form` (UTF-8). With --lines each text is followed by "\n"; without, the
// whole input's text is followed by the line end it ended with, if any. `report` gets "line N: ..." for
// each text left damaged, naming its kinds of damage and whether a lost symbol was ambiguous. Returns
// ExitBadData when any was, else ExitSuccess.
int RepairTexts(const ReadInput& read, const WriteOutput& write, const Options& options, const std::string& key,
                const StreamSettings& settings, const std::function<void(const std::string&)>& report);

}  // namespace vantrel::cli
