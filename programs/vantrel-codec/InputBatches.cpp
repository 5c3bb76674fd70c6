#include "programs/vantrel-codec/InputBatches.h"

namespace vantrel::cli {

InputBatches::InputBatches(const ReadInput& read, std::size_t pieceBytes, std::size_t pieces)
    : read_(read),
      size_(pieceBytes * pieces),
      buffers_{std::make_unique_for_overwrite<char[]>(size_), std::make_unique_for_overwrite<char[]>(size_)} {}

InputBatches::~InputBatches() {
    if (ahead_.valid()) ahead_.wait();
}

std::size_t InputBatches::Fill(char* buffer) {
    std::size_t filled = 0;
    // Once a read gave nothing, a terminal would wait for a second end of input.
    while (!ended_ && filled < size_) {
        const std::size_t got = read_(buffer + filled, size_ - filled);
        ended_ = got == 0;
        filled += got;
    }
    return filled;
}

std::string_view InputBatches::Next() {
    offset_ += last_;
    char* const batch = buffers_[next_].get();
    last_ = ahead_.valid() ? ahead_.get() : Fill(batch);
    next_ ^= 1;
    // The buffer of the batch before this one is free now.
    if (!ended_) ahead_ = std::async(std::launch::async, &InputBatches::Fill, this, buffers_[next_].get());
    return {batch, last_};
}

}  // namespace vantrel::cli
