// Progress of a large --lines batch, on one rewritten line of standard error.
#pragma once

#include <cstddef>

namespace vantrel::cli {

// Batches smaller than this finish before progress would be worth reading.
inline constexpr std::size_t LargeBatchLines = 10000;

// Shows "vantrel-codec: D of T lines" on standard error, rewriting the same terminal line; at `total`
// it ends the line.
void ShowProgress(std::size_t done, std::size_t total);

}  // namespace vantrel::cli
