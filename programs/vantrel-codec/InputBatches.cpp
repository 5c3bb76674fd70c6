#include "programs/vantrel-codec/InputBatches.h"

#include <utility>

namespace vantrel::cli {

InputBatches::InputBatches(const ReadInput& read, std::size_t pieceBytes, std::size_t pieces)
    : read_(read),
      size_(pieceBytes * pieces),
      buffers_{std::make_unique_for_overwrite<char[]>(size_), std::make_unique_for_overwrite<char[]>(size_)} {}

InputBatches::~InputBatches() {
    if (!reader_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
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

void InputBatches::ReadAhead() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || wanted_; });
        if (stopping_) return;
        char* const buffer = std::exchange(wanted_, nullptr);
        lock.unlock();
        std::size_t got = 0;
        std::exception_ptr failure;
        try {
            got = Fill(buffer);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        got_ = got;
        failure_ = failure;
        filled_ = true;
        changed_.notify_all();
    }
}

std::string_view InputBatches::Next() {
    offset_ += last_;
    char* const batch = buffers_[next_].get();
    if (ahead_) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return filled_; });
        ahead_ = filled_ = false;
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        last_ = got_;
    } else {
        last_ = ended_ ? 0 : Fill(batch);
    }
    next_ ^= 1;
    // The buffer of the batch before this one is free now.
    if (!ended_) {
        if (!reader_.joinable()) reader_ = std::thread(&InputBatches::ReadAhead, this);
        {
            const std::lock_guard lock(mutex_);
            wanted_ = buffers_[next_].get();
        }
        ahead_ = true;
        changed_.notify_all();
    }
    return {batch, last_};
}

}  // namespace vantrel::cli
