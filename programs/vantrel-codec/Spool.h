// Bytes kept aside in a temporary file until it is known whether they should be written at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

// A temporary file in the user's temporary folder (TMPDIR, or /tmp; TMP on Windows), gone when the
// Spool is or when the process ends, however it ends. Throws BadData when it cannot be made, written
// or read back.
class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void Write(std::string_view bytes);

    // Everything written so far, in order, to `write`.
    void CopyTo(const WriteOutput& write);

    std::uint64_t Size() const { return size_; }

private:
    std::FILE* file_;
    std::uint64_t size_ = 0;
};

}  // namespace vantrel::cli
