/*
 * Adapts the library's C interface for the tool: one-shot calls, column calls over many texts and
 * the four kinds of stream. Results come back as raw pointers that are wrapped at once in owners
 * that release them through FreeResult. Status codes become exceptions through Check. A
 * LibraryStream keeps a single output buffer for all of its Update and Finish calls, so each
 * returned view is valid only until the next call on that stream.
 */
#include "programs/vantrel-codec/Codec.h"

#include <new>
#include <stdexcept>
#include <string>

namespace vantrel::cli {

namespace {

// Every other code is a misuse of the interface by the tool, not a problem of the input.
void Check(int code) {
    // Only running out of memory is reported as std::bad_alloc. Any other nonzero code, named
    // through VantrelErrorName, means the tool used the interface wrongly.
    if (code == VANTREL_ERROR_MEMORY) throw std::bad_alloc();
    if (code != 0) throw std::logic_error(std::string("the library refused a call: ") + VantrelErrorName(code));
}

VantrelStream* NewStream(StreamKind kind, std::string_view key) {
    switch (kind) {
        case StreamKind::Encrypt: return VantrelEncryptStream();
        case StreamKind::Decrypt: return VantrelDecryptStream(key.data(), key.size());
        case StreamKind::Utf8ToStored: return VantrelUtf8ToStoredStream();
        case StreamKind::StoredToUtf8: return VantrelStoredToUtf8Stream();
    }
    // A kind outside the four cases yields null here, which the LibraryStream constructor then
    // reports as std::bad_alloc.
    return nullptr;
}

}  // namespace

void LibraryBytes::Release::operator()(char* result) const { FreeResult(result); }

LibraryBytes::LibraryBytes(char* result, std::size_t size) : bytes_(result), size_(size) {
    // Every one-shot export signals failure with a null result, so a null here is taken to be an
    // allocation failure.
    if (!bytes_) throw std::bad_alloc();
}

LibraryBytes EncryptOne(std::string_view text) {
    std::size_t size = 0;
    char* result = VantrelEncryptBytes(text.data(), text.size(), &size);
    return LibraryBytes(result, size);
}

LibraryBytes DecryptOne(std::string_view cipher, std::string_view key) {
    std::size_t size = 0;
    char* result = VantrelDecryptBytes(cipher.data(), cipher.size(), key.data(), key.size(), &size);
    return LibraryBytes(result, size);
}

LibraryBytes InspectOne(std::string_view cipher, std::string_view key) {
    std::size_t size = 0;
    char* result = VantrelInspect(cipher.data(), cipher.size(), key.data(), key.size(), &size);
    return LibraryBytes(result, size);
}

void TextColumn::Reserve(std::size_t bytes, std::size_t count) {
    data_.reserve(bytes);
    offsets_.reserve(count + 1);
}

void TextColumn::Add(std::string_view text) {
    data_.append(text);
    offsets_.push_back(data_.size());
}

void LibraryColumn::Release::operator()(void* result) const { FreeResult(static_cast<char*>(result)); }

template <class Call>
LibraryColumn LibraryColumn::From(std::size_t count, Call call) {
    LibraryColumn column(count);
    char* data = nullptr;
    std::size_t* offsets = nullptr;
    unsigned char* statuses = nullptr;
    // The call fills in the three pointers as out-parameters. Each one is handed to its owner
    // before Check runs, so whatever the library returned is still released when Check throws.
    const int code = call(&data, &offsets, &statuses);
    column.data_.reset(data);
    column.offsets_.reset(offsets);
    column.statuses_.reset(statuses);
    Check(code);
    return column;
}

LibraryColumn EncryptMany(const TextColumn& texts) {
    // Only RepairMany gives statuses. In the other calls that pointer stays null and its owner
    // holds nothing.
    return LibraryColumn::From(texts.Count(), [&](char** data, std::size_t** offsets, unsigned char**) {
        return VantrelEncryptMany(texts.Data(), texts.Offsets(), texts.Count(), data, offsets);
    });
}

LibraryColumn DecryptMany(const TextColumn& ciphers, std::string_view key) {
    return LibraryColumn::From(ciphers.Count(), [&](char** data, std::size_t** offsets, unsigned char**) {
        return VantrelDecryptMany(ciphers.Data(), ciphers.Offsets(), ciphers.Count(), key.data(), key.size(), data,
                                  offsets);
    });
}

LibraryColumn InspectMany(const TextColumn& ciphers, std::string_view key) {
    return LibraryColumn::From(ciphers.Count(), [&](char** data, std::size_t** offsets, unsigned char**) {
        return VantrelInspectMany(ciphers.Data(), ciphers.Offsets(), ciphers.Count(), key.data(), key.size(), data,
                                  offsets);
    });
}

LibraryColumn RepairMany(const TextColumn& ciphers, std::string_view key) {
    return LibraryColumn::From(ciphers.Count(), [&](char** data, std::size_t** offsets, unsigned char** statuses) {
        return VantrelRepairMany(ciphers.Data(), ciphers.Offsets(), ciphers.Count(), key.data(), key.size(), data,
                                 offsets, statuses);
    });
}

LibraryBytes Utf8ToStored(std::string_view utf8) {
    std::size_t size = 0;
    char* result = VantrelUtf8ToStored(utf8.data(), utf8.size(), &size);
    return LibraryBytes(result, size);
}

LibraryBytes StoredToUtf8(std::string_view stored) {
    std::size_t size = 0;
    char* result = VantrelStoredToUtf8(stored.data(), stored.size(), &size);
    return LibraryBytes(result, size);
}

LibraryStream::LibraryStream(StreamKind kind, std::string_view key) : stream_(NewStream(kind, key)) {
    if (!stream_) throw std::bad_alloc();
}

void LibraryStream::SetWorkers(unsigned workers) { Check(VantrelStreamSetWorkers(stream_.get(), workers)); }

std::size_t LibraryStream::MakeRoom(std::size_t length) {
    const std::size_t bound = VantrelStreamBound(stream_.get(), length);
    // The buffer only grows, so a stream fed pieces of similar size allocates once. The old buffer
    // is released before the larger one is made, so the two never exist at the same time.
    if (bound > room_) {
        out_.reset();
        out_.reset(new char[bound]);
        room_ = bound;
    }
    return room_;
}

std::string_view LibraryStream::Update(std::string_view in) {
    // written goes in holding the room of out_ and comes back holding the bytes written. The view
    // therefore covers only the output of this piece.
    std::size_t written = MakeRoom(in.size());
    Check(VantrelStreamUpdate(stream_.get(), in.data(), in.size(), out_.get(), &written));
    return {out_.get(), written};
}

LibraryStream::Ending LibraryStream::Finish() {
    std::size_t written = MakeRoom(0);
    const int code = VantrelStreamFinish(stream_.get(), out_.get(), &written);
    // A deciphered text whose length is not a whole number of blocks is not an error of the tool.
    // It comes back as an empty view with false, and Check is never called for it.
    if (code == VANTREL_ERROR_PARTIAL_BLOCK) return {{}, false};
    Check(code);
    return {{out_.get(), written}, true};
}

}  // namespace vantrel::cli
