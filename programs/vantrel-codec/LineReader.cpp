/*
 * Serves one line, pulling a further ReadBytes part into held_ only once all it holds is served.
 * Refill drops the served bytes and appends one part. If the part holds "\n", Refill cuts held_
 * there, strips a "\r" before it, and moves what follows into after_. Read hands out only Servable
 * bytes.
 */
#include "programs/vantrel-codec/LineReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vantrel::cli {

namespace {

constexpr std::size_t ReadBytes = std::size_t{1} << 18;

}  // namespace

LineReader::LineReader(const ReadInput& read, std::string gathered, std::size_t start)
    : read_(read), held_(std::move(gathered)), at_(start) {}

std::size_t LineReader::Servable() const {
    const std::size_t unserved = held_.size() - at_;
    // A "\r" ending held_ before the line has ended may be the first half of "\r\n", which is not
    // part of the line, so it waits for the next part.
    if (!lineEnded_ && unserved > 0 && held_.back() == '\r') return unserved - 1;
    return unserved;
}

std::size_t LineReader::Read(char* buffer, std::size_t size) {
    while (Servable() == 0) {
        if (!Refill()) return 0;
    }
    const std::size_t n = std::min(size, Servable());
    std::copy_n(held_.data() + at_, n, buffer);
    at_ += n;
    return n;
}

bool LineReader::Refill() {
    if (lineEnded_) return false;
    // What was served goes; the gathered bytes, which may be many, give their memory back once.
    if (at_ == held_.size() && held_.capacity() > 2 * ReadBytes) std::string().swap(held_);
    held_.erase(0, at_);
    at_ = 0;
    const std::size_t kept = held_.size();
    held_.resize(kept + ReadBytes);
    std::size_t got = 0;
    try {
        got = read_(held_.data() + kept, ReadBytes);
    } catch (...) {
        // Marks the input itself as failed before rethrowing, so the caller can tell this from bad
        // data in the line.
        readFailed_ = true;
        throw;
    }
    held_.resize(kept + got);
    if (got == 0) {
        inputEnded_ = lineEnded_ = true;
        // At the end of the input a held "\r" is served as a byte of the line, as SplitLines keeps
        // a last "\r" with no "\n" after it.
        return at_ < held_.size();
    }
    const std::size_t newline = held_.find('\n', kept);
    if (newline == std::string::npos) return true;
    after_.assign(held_, newline + 1);
    held_.resize(newline);
    if (!held_.empty() && held_.back() == '\r') held_.pop_back();
    lineEnded_ = true;
    return true;
}

void LineReader::SkipRest() {
    while (Refill()) at_ = held_.size();
    at_ = held_.size();
}

}  // namespace vantrel::cli
