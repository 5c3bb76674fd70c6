// The library's C interface as the tool uses it: counted bytes in and out, every result and stream
// released, and running out of memory (a NULL result, VANTREL_ERROR_MEMORY) thrown as std::bad_alloc.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "VantrelCodec.h"

namespace vantrel::cli {

// A one-shot result of the library, held where the library put it and released with FreeResult.
class LibraryBytes {
public:
    // Takes `result` of `size` bytes; throws std::bad_alloc when it is NULL.
    LibraryBytes(char* result, std::size_t size);

    std::string_view View() const { return {bytes_.get(), size_}; }

private:
    struct Release {
        void operator()(char* result) const;
    };
    std::unique_ptr<char, Release> bytes_;
    std::size_t size_;
};

// The one-shot conversions, a call for each text. The tool hands its texts over as lists, so that a
// call of the library that takes a whole list can stand in for these loops.
std::vector<LibraryBytes> EncryptEach(const std::vector<std::string_view>& texts);

// Every deciphered byte of each cipher text, the zero padding included.
std::vector<LibraryBytes> DecryptEach(const std::vector<std::string_view>& ciphers, std::string_view key);

LibraryBytes Utf8ToStored(std::string_view utf8);
LibraryBytes StoredToUtf8(std::string_view stored);

enum class StreamKind { Encrypt, Decrypt, Utf8ToStored, StoredToUtf8 };

// One of the library's streams, with the room for its output.
class LibraryStream {
public:
    // `key` is read by the deciphering stream only.
    explicit LibraryStream(StreamKind kind, std::string_view key = {});

    // Lets the enciphering and deciphering streams share large pieces among `workers` threads.
    void SetWorkers(unsigned workers);

    // Converts the next bytes of the input; the output is valid until the next call.
    std::string_view Update(std::string_view in);

    struct Ending {
        std::string_view output;
        bool wholeBlocks;  // false: the text kept makes no whole blocks, so the one-shot result is empty
    };

    // Ends the input. The output is valid until the stream goes.
    Ending Finish();

private:
    // Room for `length` more bytes of input, or for Finish with 0.
    std::size_t MakeRoom(std::size_t length);

    struct Free {
        void operator()(VantrelStream* stream) const { VantrelStreamFree(stream); }
    };
    std::unique_ptr<VantrelStream, Free> stream_;
    std::unique_ptr<char[]> out_;  // left unfilled, so that room never written costs no memory
    std::size_t room_ = 0;
};

}  // namespace vantrel::cli
