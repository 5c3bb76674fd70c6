// The streams behind VantrelStream*: enciphering, deciphering, and the two directions of the UTF-8
// form, each taking input in pieces split anywhere and writing output as it becomes final. Joined, the
// outputs equal the one-shot result of the joined input. The exports check arguments, room and the
// finished state; these only convert.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/WorkerPool.h"

namespace vantrel {

class Stream {
public:
    virtual ~Stream() = default;

    // Room that always suffices for Update of `length` bytes, and for Finish with length 0; SIZE_MAX
    // where that would overflow.
    virtual std::size_t Bound(std::size_t length) const = 0;

    // Converts the next `length` bytes at `in` into `out`, which holds Bound(length) bytes; returns the
    // bytes written. May throw std::bad_alloc (only with workers), and then nothing of this piece was
    // taken.
    virtual std::size_t Update(const std::uint8_t* in, std::size_t length, std::uint8_t* out) = 0;

    // Writes what the end of the input makes final into `out` (Bound(0) bytes) and returns the bytes
    // written; false when the one-shot result would have been empty although the stream wrote output
    // (a deciphered text that is no whole number of blocks).
    virtual bool Finish(std::uint8_t* out, std::size_t& written) = 0;

    // Up to `workers` threads (64 at the most) share the work of a large Update; 1 keeps it on the
    // caller's. The stream keeps the threads beyond the caller's until it is destroyed.
    void SetWorkers(unsigned workers) { workers_ = workers == 0 ? 1 : workers > 64 ? 64 : workers; }

protected:
    // The threads that share a piece with the caller's, started on first use; null with one worker or
    // where no thread could be started.
    WorkerPool* Pool() noexcept;

private:
    unsigned workers_ = 1;
    unsigned pool_workers_ = 0;  // the worker count that pool_ was made for
    std::unique_ptr<WorkerPool> pool_;
};

std::unique_ptr<Stream> MakeEncryptStream();
// Only the first eight bytes of a key take part in the schedule; an empty key deciphers nothing.
std::unique_ptr<Stream> MakeDecryptStream(std::string_view key);
std::unique_ptr<Stream> MakeUtf8ToStoredStream();
std::unique_ptr<Stream> MakeStoredToUtf8Stream();

}  // namespace vantrel
