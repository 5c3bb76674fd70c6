// One line of the input served as an input of its own, so that a line too long to hold can be
// converted by streaming it.
#pragma once

#include <cstddef>
#include <string>

#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

// Serves the bytes of the line that starts at `gathered[start]` (bytes already read, none of them a line
// end) and goes on in `read`, exactly as SplitLines cuts it: up to the next "\n", without a "\r" just
// before it, or up to the end of the input. Holds at most `gathered` and one part read from the input.
class LineReader {
public:
    LineReader(const ReadInput& read, std::string gathered, std::size_t start);

    // As a ReadInput: 0 once the line is over, however often it is asked again.
    std::size_t Read(char* buffer, std::size_t size);

    // Reads through to the line's end without keeping what it passes.
    void SkipRest();

    // Whether reading the input itself failed: that is the run's problem, not the line's.
    bool ReadFailed() const { return readFailed_; }

    // The end of the whole input was reached, so the input must not be read again.
    bool InputEnded() const { return inputEnded_; }

    // What was read after the line end: the start of the next lines. Once the line is over.
    std::string TakeAfter() { return std::move(after_); }

private:
    // Reads the next part of the input into `held_`, stopping at a line end; false at the end of the line.
    bool Refill();

    // Bytes of `held_` that surely belong to the line: a "\r" at its end waits to see what follows it.
    std::size_t Servable() const;

    const ReadInput& read_;
    std::string held_;
    std::size_t at_;  // in `held_`, the first byte not yet served
    bool lineEnded_ = false;
    bool inputEnded_ = false;
    bool readFailed_ = false;
    std::string after_;
};

}  // namespace vantrel::cli
