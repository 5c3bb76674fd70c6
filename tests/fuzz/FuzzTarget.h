// What every fuzz target shares: libFuzzer's entry point, exact-size copies that make an over-read
// visible, and a check that stops the run in a way both libFuzzer and the replay driver report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

// Runs one input; libFuzzer (or ReplayMain.cpp) calls it once per input. Returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vantrel::fuzz {

// A failed property is a finding like a crash: libFuzzer saves the input, the replay test fails.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// A heap copy of `text` with its terminator and not one byte more, so that reading past the end of a
// zero-terminated argument lands outside the allocation, where AddressSanitizer and valgrind see it.
inline std::unique_ptr<char[]> ExactCString(std::string_view text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// The fuzz input as bytes, whatever libFuzzer passes for an empty one.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace vantrel::fuzz
