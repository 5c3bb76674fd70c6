#include "programs/vantrel-codec/InputBatches.h"

#include <chrono>
#include <utility>

namespace vantrel::cli {

namespace {

// How long Next waits awake for a batch before it sleeps: on a virtual machine a processor that has
// gone idle takes most of a millisecond to wake, about as long as a batch takes to read.
constexpr auto AwakeWait = std::chrono::milliseconds(2);

}  // namespace

InputBatches::InputBatches(const ReadInput& read, std::size_t pieceBytes, std::size_t pieces, std::size_t ahead)
    : read_(read), size_(pieceBytes * pieces), ring_(ahead < 1 ? 2 : ahead + 1) {
    for (Batch& batch : ring_) batch.bytes = std::make_unique_for_overwrite<char[]>(size_);
}

InputBatches::~InputBatches() {
    if (!reader_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void InputBatches::Fill(Batch& batch) {
    char* const buffer = batch.bytes.get();
    std::size_t filled = 0;
    // Once a read gave nothing, a terminal would wait for a second end of input.
    while (!ended_ && filled < size_) {
        const std::size_t got = read_(buffer + filled, size_ - filled);
        ended_ = got == 0;
        filled += got;
    }
    batch.length = filled;
    batch.zero = std::string_view(buffer, filled).find('\0');
}

void InputBatches::ReadAhead() {
    // Batch 0 was read by the caller; this thread reads from batch 1 on.
    for (std::uint64_t index = 1;; ++index) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || index < released_ + ring_.size(); });
            if (stopping_) return;
        }
        Batch& batch = ring_[index % ring_.size()];
        batch.length = 0;
        batch.failure = nullptr;
        try {
            Fill(batch);
        } catch (...) {
            batch.failure = std::current_exception();
        }
        const bool last = ended_ || batch.failure;
        {
            const std::lock_guard lock(mutex_);
            filled_.store(index, std::memory_order_release);
            readerEnded_.store(last, std::memory_order_release);
        }
        changed_.notify_all();
        if (last) return;
    }
}

void InputBatches::AwaitFilled(std::uint64_t index) const {
    const auto since = std::chrono::steady_clock::now();
    for (unsigned round = 1;
         filled_.load(std::memory_order_acquire) < index && !readerEnded_.load(std::memory_order_acquire); ++round) {
        if (round % 64 != 0) continue;
        if (std::chrono::steady_clock::now() - since > AwakeWait) return;
        std::this_thread::yield();
    }
}

std::string_view InputBatches::Next() {
    offset_ += last_;
    if (taken_ > 0) {
        // The batch given last is free now.
        {
            const std::lock_guard lock(mutex_);
            released_ = taken_;
        }
        changed_.notify_all();
    }
    const std::uint64_t index = taken_;
    Batch& batch = ring_[index % ring_.size()];
    if (index == 0) {
        try {
            Fill(batch);
        } catch (...) {
            // What follows a failed read is the end.
            readerEnded_.store(true, std::memory_order_relaxed);
            taken_ = 1;
            throw;
        }
        readerEnded_.store(ended_, std::memory_order_relaxed);
        if (!ended_) reader_ = std::thread(&InputBatches::ReadAhead, this);
    } else {
        AwaitFilled(index);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return readerEnded_.load(std::memory_order_relaxed) || filled_.load(std::memory_order_relaxed) >= index;
        });
        if (filled_.load(std::memory_order_relaxed) < index) {
            last_ = 0;
            zero_ = std::string_view::npos;
            return {};
        }
        if (batch.failure) {
            // What follows a failed read is the end.
            filled_.store(index - 1, std::memory_order_relaxed);
            std::rethrow_exception(std::exchange(batch.failure, nullptr));
        }
    }
    taken_ = index + 1;
    last_ = batch.length;
    zero_ = batch.zero;
    return {batch.bytes.get(), last_};
}

}  // namespace vantrel::cli
