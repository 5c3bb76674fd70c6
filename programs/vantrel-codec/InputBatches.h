// A whole input read a call's worth at a time, the next batches read on a thread of its own while the
// caller converts the last one, as the tool has always overlapped reading with converting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

class InputBatches {
public:
    // Batches of `pieces` pieces of `pieceBytes`, read from `read`, which is called from one thread at a
    // time, though not always the same one, up to `ahead` batches ahead of the caller (at least 1).
    InputBatches(const ReadInput& read, std::size_t pieceBytes, std::size_t pieces, std::size_t ahead = 1);

    // Waits for a read under way.
    ~InputBatches();
    InputBatches(const InputBatches&) = delete;
    InputBatches& operator=(const InputBatches&) = delete;

    // The next batch: a full one unless the input ends in it; empty at the end, however often asked.
    // Valid until the next call. Throws what `read` threw.
    std::string_view Next();

    // The position in the input of the batch that Next gave last.
    std::uint64_t Offset() const { return offset_; }

    // Where the batch that Next gave last holds its first zero byte, or npos. Found by the thread that
    // read the batch, while the bytes are still in its cache: a zero byte ends a text.
    std::size_t FirstZero() const { return zero_; }

private:
    // A batch of the ring, as the reading thread left it.
    struct Batch {
        std::unique_ptr<char[]> bytes;  // left unfilled: a short input touches only what it fills
        std::size_t length = 0;
        std::size_t zero = 0;  // FirstZero's value for it
        std::exception_ptr failure;
    };

    // Reads into `batch` until it is full or the input ends.
    void Fill(Batch& batch);

    // Waits awake, for a while, for the reading thread to fill batch number `index`.
    void AwaitFilled(std::uint64_t index) const;

    // The reading thread: one thread for the whole input, since a thread that ends costs every other
    // thread of the process a flush of its address translations. It fills batches in turn while fewer
    // than the ring's are filled and not yet released.
    void ReadAhead();

    const ReadInput& read_;
    const std::size_t size_;
    std::vector<Batch> ring_;  // one more than may be read ahead: the caller holds one
    std::uint64_t taken_ = 0;  // batches that Next has given
    std::uint64_t offset_ = 0;
    std::size_t last_ = 0;
    std::size_t zero_ = std::string_view::npos;
    bool ended_ = false;  // the input has ended: set by whichever thread reads

    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<std::uint64_t> filled_{0};  // batches that the reading thread has filled, counted from the second
    std::uint64_t released_ = 0;            // batches that the caller is done with
    std::atomic<bool> readerEnded_{false};  // the reading thread has read the end, or failed
    bool stopping_ = false;
    std::thread reader_;  // started by the second batch: one batch needs none
};

}  // namespace vantrel::cli
