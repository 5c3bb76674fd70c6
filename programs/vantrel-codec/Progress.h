// Progress of a long run on one rewritten line of standard error, by bytes read, as pv and curl show it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::cli {

// Runs shorter than this finish before progress would be worth reading.
inline constexpr std::chrono::milliseconds LongRun{1000};

class ProgressMeter {
public:
    // Shows nothing unless `shown` (standard error is a terminal). `total` is the input's size when it
    // is known in advance; then the line gives the share done as well.
    ProgressMeter(bool shown, std::optional<std::uint64_t> total);

    // Ends the line, if one was shown, so that what follows starts on a line of its own.
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    // Notes that `bytes` more were read; rewrites the line a few times a second once the run is long.
    void Read(std::uint64_t bytes);

private:
    void Show(std::chrono::steady_clock::time_point now);

    const bool shown_;
    const std::optional<std::uint64_t> total_;
    const std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    std::uint64_t read_ = 0;
    std::size_t lineWidth_ = 0;  // of the line last written, 0 before the first
};

// The progress line for `read` bytes after `seconds`, out of `total` when known:
// "12.5 MiB of 512.0 MiB (2%), 250.3 MiB/s".
std::string ProgressLine(std::uint64_t read, std::optional<std::uint64_t> total, double seconds);

}  // namespace vantrel::cli
