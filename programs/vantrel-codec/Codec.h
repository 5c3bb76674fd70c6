// The library's C interface as the tool uses it: counted bytes in and out, every result and stream
// released, and running out of memory (a NULL result, VANTREL_ERROR_MEMORY) thrown as std::bad_alloc.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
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

// One text each way, in one call of the library.
LibraryBytes EncryptOne(std::string_view text);
// Every deciphered byte, the zero padding included.
LibraryBytes DecryptOne(std::string_view cipher, std::string_view key);

// VantrelInspect's JSON for one stored cipher text; an empty key is no key.
LibraryBytes InspectOne(std::string_view cipher, std::string_view key);

// Texts laid out as the library's column calls take them: the bytes one after another and count + 1
// ascending offsets. Lines are copied in without their line ends, as the layout has no room for gaps.
class TextColumn {
public:
    TextColumn() : offsets_{0} {}

    void Reserve(std::size_t bytes, std::size_t count);
    void Add(std::string_view text);

    std::size_t Count() const { return offsets_.size() - 1; }
    const char* Data() const { return data_.data(); }
    const std::size_t* Offsets() const { return offsets_.data(); }

private:
    std::string data_;
    std::vector<std::size_t> offsets_;
};

// A column the library returned, held where it put it and released with FreeResult; for a repair, with
// the status of each text.
class LibraryColumn {
public:
    std::size_t Count() const { return count_; }
    std::string_view operator[](std::size_t i) const {
        return {data_.get() + offsets_.get()[i], offsets_.get()[i + 1] - offsets_.get()[i]};
    }
    // Every item, one after another.
    std::string_view Joined() const { return {data_.get(), offsets_.get()[count_]}; }
    // 0 clean, 1 repairable, 2 damaged: for RepairMany's columns only.
    int Status(std::size_t i) const { return statuses_.get()[i]; }

private:
    friend LibraryColumn EncryptMany(const TextColumn& texts);
    friend LibraryColumn DecryptMany(const TextColumn& ciphers, std::string_view key);
    friend LibraryColumn InspectMany(const TextColumn& ciphers, std::string_view key);
    friend LibraryColumn RepairMany(const TextColumn& ciphers, std::string_view key);

    // The column that call(&data, &offsets, &statuses), a column call of the library, gives; it owns
    // every result the call made, and throws what Check throws for the call's code.
    template <class Call>
    static LibraryColumn From(std::size_t count, Call call);

    struct Release {
        void operator()(void* result) const;
    };
    explicit LibraryColumn(std::size_t count) : count_(count) {}

    std::unique_ptr<char, Release> data_;
    std::unique_ptr<std::size_t, Release> offsets_;
    std::unique_ptr<unsigned char, Release> statuses_;
    std::size_t count_;
};

// The library's column calls: item i is VantrelEncryptBytes of text i; Decrypt of cipher text i, cut at
// its first zero byte; VantrelInspect's JSON of cipher text i; VantrelRepair's text, with its status. An
// empty key is no key for the inspection and the repair.
LibraryColumn EncryptMany(const TextColumn& texts);
LibraryColumn DecryptMany(const TextColumn& ciphers, std::string_view key);
LibraryColumn InspectMany(const TextColumn& ciphers, std::string_view key);
LibraryColumn RepairMany(const TextColumn& ciphers, std::string_view key);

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
