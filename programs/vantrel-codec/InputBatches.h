// A whole input read a call's worth at a time, the next batch read on a thread of its own while the
// caller converts the last one, as the tool has always overlapped reading with converting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

class InputBatches {
public:
    // Batches of `pieces` pieces of `pieceBytes`, read from `read`, which is called from one thread at a
    // time, though not always the same one.
    InputBatches(const ReadInput& read, std::size_t pieceBytes, std::size_t pieces);

    // Waits for a read under way.
    ~InputBatches();
    InputBatches(const InputBatches&) = delete;
    InputBatches& operator=(const InputBatches&) = delete;

    // The next batch: a full one unless the input ends in it; empty at the end, however often asked.
    // Valid until the next call. Throws what `read` threw.
    std::string_view Next();

    // The position in the input of the batch that Next gave last.
    std::uint64_t Offset() const { return offset_; }

private:
    // Reads into `buffer` until it is full or the input ends.
    std::size_t Fill(char* buffer);

    // The reading thread: one thread for the whole input, since a thread that ends costs every other
    // thread of the process a flush of its address translations.
    void ReadAhead();

    const ReadInput& read_;
    const std::size_t size_;
    std::unique_ptr<char[]> buffers_[2];  // left unfilled: a short input touches only what it fills
    int next_ = 0;                        // the buffer of the next batch
    std::uint64_t offset_ = 0;
    std::size_t last_ = 0;
    bool ended_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    char* wanted_ = nullptr;  // the buffer that the reading thread is to fill
    bool ahead_ = false;      // a batch is being read, or has been and waits for Next
    bool filled_ = false;
    bool stopping_ = false;
    std::size_t got_ = 0;
    std::exception_ptr failure_;
    std::thread reader_;  // started by the second batch: one batch needs none
};

}  // namespace vantrel::cli
