// --lines work spread over threads, with results kept in input order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// What one line gives: its output line, or why it has none.
struct LineResult {
    std::string output;
    std::string error;  // empty on success
};

// Applies `transform` to every line on `threads` threads (at least one) and returns the results in the
// order of `lines`, whatever order the threads finish in. `transform` must be safe to call from several
// threads at once. When `progress` is given, it is called on the calling thread, a few times a second,
// with the number of lines done so far, and once more at the end with the total. An exception from
// `transform` stops the batch and is rethrown here.
std::vector<LineResult> TransformLines(const std::vector<std::string_view>& lines, unsigned threads,
                                       const std::function<LineResult(std::string_view)>& transform,
                                       const std::function<void(std::size_t done)>& progress = {});

}  // namespace vantrel::cli
