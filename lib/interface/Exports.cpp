/*
 * Exposes the vantrel codec to C callers: zero-terminated Encrypt and Decrypt, length-counted byte
 * conversions, opaque stream handles, columns in offset form, and inspection and repair that
 * return JSON or mended text. Each extern "C" function catches every exception and reports it as
 * NULL or an error code. A stream handle is made once, fed by any number of VantrelStreamUpdate
 * calls, closed by one VantrelStreamFinish, and released with VantrelStreamFree. Every column
 * function goes through ConvertColumn, which checks the offsets before any work and leaves both
 * results NULL on error.
 */
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <memory>
#include <string_view>

#include "interface/Batch.h"
#include "interface/Inspect.h"
#include "interface/Message.h"
#include "interface/Stream.h"
#include "interface/ResultHeap.h"
#include "VantrelCodec.h"

namespace {

// A NULL C string reads as the empty text, so Encrypt(NULL, ...) encrypts nothing rather than
// failing.
std::string_view FromArgument(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// A key as the cipher reads it: its first eight bytes at most (KeyWord in WordEngine.h), so a long
// key is not measured to its end.
std::string_view KeyArgument(const char* key) {
    // Counts up to eight bytes or the first zero, whichever comes first: "abcdefghij" gives an
    // 8-byte view and "ab" gives 2. A NULL key gives an empty view.
    std::size_t length = 0;
    while (key && length < 8 && key[length] != '\0') ++length;
    return std::string_view(key ? key : "", length);
}

}  // namespace

// An exception must not cross the C boundary: it would kill a C, C# or Python host. Running out of
// memory is the only way these can fail, and NULL reports it.
extern "C" char* VANTREL_CALL Encrypt(const char* plain, const char* /*key*/) {
    // EncryptToNewBuffer is given no key here.
    try {
        return vantrel::EncryptToNewBuffer(FromArgument(plain));
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL Decrypt(const char* cipher, const char* key) {
    try {
        // The key reaches the decipherer already cut by KeyArgument.
        return vantrel::DecryptToNewBuffer(FromArgument(cipher), KeyArgument(key));
    } catch (...) {
        return nullptr;
    }
}

// Every pointer these functions return must come back here, including the offsets of a column,
// which are cast to char*.
extern "C" void VANTREL_CALL FreeResult(char* result) { vantrel::ReleaseResult(result); }

// Unlike the extern "C" functions, these C++ wrappers let any exception from EncryptMessage or
// DecryptMessage reach the caller.
std::string _Encrypt(const std::string& plain, const std::string& key) { return vantrel::EncryptMessage(plain, key); }

std::string _Decrypt(const std::string& cipher, const std::string& key) { return vantrel::DecryptMessage(cipher, key); }

// ---- Bytes of any length, one-shot and in pieces

struct VantrelStream {
    // The handle owns its stream. VantrelStreamFinish sets finished, which turns any later Update
    // or Finish into VANTREL_ERROR_FINISHED.
    std::unique_ptr<vantrel::Stream> stream;
    bool finished = false;
};

namespace {

// A NULL pointer gives an empty view whatever the length, so (NULL, 5) is treated as no bytes and
// is never read.
std::string_view FromBytes(const void* bytes, std::size_t length) {
    return bytes ? std::string_view(static_cast<const char*>(bytes), length) : std::string_view();
}

// The result length is optional for the caller.
void SetLength(std::size_t* resultLength, std::size_t length) {
    if (resultLength) *resultLength = length;
}

// A one-shot conversion through a stream, into a buffer of exactly its result and a terminator.
char* ThroughStream(vantrel::Stream& stream, std::string_view in, std::size_t* resultLength) {
    // Room for Update's worst case on the whole input, Finish's worst case and a terminator. The
    // unique_ptr releases the buffer if Update or Finish throws.
    std::unique_ptr<char, void (*)(char*)> out(vantrel::AllocateResult(stream.Bound(in.size()) + stream.Bound(0) + 1),
                                               [](char* p) { vantrel::ReleaseResult(p); });
    // An allocation failure gives NULL, the same answer as a thrown exception.
    if (!out) return nullptr;
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.get());
    std::size_t written = stream.Update(reinterpret_cast<const std::uint8_t*>(in.data()), in.size(), bytes);
    std::size_t last = 0;
    // Finish writes after Update's bytes, and its count is added to the total.
    stream.Finish(bytes + written, last);
    written += last;
    out.get()[written] = '\0';
    SetLength(resultLength, written);
    // Ownership passes to ShrinkResult, which is told both the size allocated and the size now
    // needed.
    return vantrel::ShrinkResult(out.release(), stream.Bound(in.size()) + stream.Bound(0) + 1, written + 1);
}

// A throwing factory or a failed new both give NULL.
VantrelStream* NewStream(std::unique_ptr<vantrel::Stream> (*make)()) {
    try {
        return new VantrelStream{make(), false};
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// Returns string literals that the caller must not free. Any code not listed gives "unknown
// error".
extern "C" const char* VANTREL_CALL VantrelErrorName(int code) {
    switch (code) {
        case 0: return "ok";
        case VANTREL_ERROR_ROOM: return "too little room in the output";
        case VANTREL_ERROR_NULL: return "a NULL argument";
        case VANTREL_ERROR_MEMORY: return "out of memory";
        case VANTREL_ERROR_FINISHED: return "the stream was finished already";
        case VANTREL_ERROR_PARTIAL_BLOCK: return "the cipher text does not make whole blocks";
        case VANTREL_ERROR_OFFSETS: return "the offsets are not ascending";
        default: return "unknown error";
    }
}

extern "C" char* VANTREL_CALL VantrelEncryptBytes(const void* text, std::size_t length, std::size_t* resultLength) {
    try {
        return vantrel::EncryptToNewBuffer(FromBytes(text, length), resultLength);
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL VantrelDecryptBytes(const void* cipher, std::size_t length, const void* key,
                                                  std::size_t keyLength, std::size_t* resultLength) {
    try {
        // Only the first eight bytes of a key take part in the schedule.
        const std::string_view keyBytes = FromBytes(key, keyLength);
        // The key comes with an explicit length, so unlike KeyArgument it can hold zero bytes.
        // Eight bytes are kept.
        return vantrel::DecryptToNewBuffer(FromBytes(cipher, length), keyBytes.substr(0, 8), vantrel::Deciphered::All,
                                           resultLength);
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL VantrelUtf8ToStored(const void* text, std::size_t length, std::size_t* resultLength) {
    try {
        // The temporary stream lives until the end of this full expression, so the reference
        // ThroughStream holds stays valid for the whole conversion.
        return ThroughStream(*vantrel::MakeUtf8ToStoredStream(), FromBytes(text, length), resultLength);
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL VantrelStoredToUtf8(const void* text, std::size_t length, std::size_t* resultLength) {
    try {
        return ThroughStream(*vantrel::MakeStoredToUtf8Stream(), FromBytes(text, length), resultLength);
    } catch (...) {
        return nullptr;
    }
}

extern "C" VantrelStream* VANTREL_CALL VantrelEncryptStream(void) { return NewStream(vantrel::MakeEncryptStream); }

extern "C" VantrelStream* VANTREL_CALL VantrelDecryptStream(const void* key, std::size_t keyLength) {
    try {
        // The key is passed at its full explicit length, with no eight-byte cut made at this
        // layer.
        return new VantrelStream{vantrel::MakeDecryptStream(FromBytes(key, keyLength)), false};
    } catch (...) {
        return nullptr;
    }
}

extern "C" VantrelStream* VANTREL_CALL VantrelUtf8ToStoredStream(void) {
    return NewStream(vantrel::MakeUtf8ToStoredStream);
}

extern "C" VantrelStream* VANTREL_CALL VantrelStoredToUtf8Stream(void) {
    return NewStream(vantrel::MakeStoredToUtf8Stream);
}

extern "C" std::size_t VANTREL_CALL VantrelStreamBound(const VantrelStream* stream, std::size_t length) {
    // A NULL handle gives 0.
    return stream ? stream->stream->Bound(length) : 0;
}

extern "C" int VANTREL_CALL VantrelStreamUpdate(VantrelStream* stream, const void* in, std::size_t length, void* out,
                                                std::size_t* outLength) {
    // in may be NULL only when length is 0. The checks run in order: arguments, finished, room,
    // then out. A caller can therefore learn of too little room before supplying a buffer.
    if (!stream || !outLength || (!in && length > 0)) return VANTREL_ERROR_NULL;
    if (stream->finished) return VANTREL_ERROR_FINISHED;
    const std::size_t bound = stream->stream->Bound(length);
    // *outLength holds the capacity on entry and the count written on success.
    if (*outLength < bound) return VANTREL_ERROR_ROOM;
    if (!out) return VANTREL_ERROR_NULL;
    // Gives Update a valid pointer when in is NULL and length is 0.
    static const std::uint8_t nothing = 0;
    *outLength = stream->stream->Update(in ? static_cast<const std::uint8_t*>(in) : &nothing, length,
                                        static_cast<std::uint8_t*>(out));
    return 0;
}

extern "C" int VANTREL_CALL VantrelStreamFinish(VantrelStream* stream, void* out, std::size_t* outLength) {
    if (!stream || !outLength) return VANTREL_ERROR_NULL;
    if (stream->finished) return VANTREL_ERROR_FINISHED;
    // Finish needs the stream's worst case for no further input.
    if (*outLength < stream->stream->Bound(0)) return VANTREL_ERROR_ROOM;
    if (!out) return VANTREL_ERROR_NULL;
    std::size_t written = 0;
    const bool whole = stream->stream->Finish(static_cast<std::uint8_t*>(out), written);
    // Marked finished even when the cipher text is not whole blocks, so a retry gets
    // VANTREL_ERROR_FINISHED. The bytes written are still reported.
    stream->finished = true;
    *outLength = written;
    return whole ? 0 : VANTREL_ERROR_PARTIAL_BLOCK;
}

// Has no finished check, so it can be called at any point in the handle's life.
extern "C" int VANTREL_CALL VantrelStreamSetWorkers(VantrelStream* stream, unsigned workers) {
    if (!stream) return VANTREL_ERROR_NULL;
    stream->stream->SetWorkers(workers);
    return 0;
}

// Deleting NULL does nothing.
extern "C" void VANTREL_CALL VantrelStreamFree(VantrelStream* stream) { delete stream; }

namespace {

// Checks a column's arguments and runs `convert` on them: 0, or an error code with both results NULL.
template <class Convert>
int ConvertColumn(const void* data, const std::size_t* offsets, std::size_t count, char** resultData,
                  std::size_t** resultOffsets, Convert convert) {
    // Without both result pointers there is nowhere to report, so nothing is cleared.
    if (!resultData || !resultOffsets) return VANTREL_ERROR_NULL;
    *resultData = nullptr;
    *resultOffsets = nullptr;
    // With NULL offsets and count 0, this one zero offset lets offsets[count] be read below.
    static const std::size_t none = 0;
    if (!offsets) {
        if (count > 0) return VANTREL_ERROR_NULL;
        offsets = &none;
    }
    // Offsets {0, 3, 2} fail at i = 1 because 2 < 3. Equal neighbours are allowed and mean an
    // empty text.
    for (std::size_t i = 0; i < count; ++i)
        if (offsets[i + 1] < offsets[i]) return VANTREL_ERROR_OFFSETS;
    // data may be NULL only when every text is empty, as with offsets {4, 4, 4}.
    if (!data && offsets[count] > offsets[0]) return VANTREL_ERROR_NULL;
    try {
        // Any exception from convert becomes VANTREL_ERROR_MEMORY, and the results keep the NULLs
        // set above.
        const vantrel::Column column = convert(static_cast<const char*>(data), offsets, count);
        *resultData = column.data;
        *resultOffsets = column.offsets;
        return 0;
    } catch (...) {
        return VANTREL_ERROR_MEMORY;
    }
}

}  // namespace

extern "C" int VANTREL_CALL VantrelEncryptMany(const void* data, const std::size_t* offsets, std::size_t count,
                                               char** resultData, std::size_t** resultOffsets) {
    return ConvertColumn(
        data, offsets, count, resultData, resultOffsets,
        [](const char* d, const std::size_t* o, std::size_t n) { return vantrel::EncryptColumn(d, o, n); });
}

extern "C" int VANTREL_CALL VantrelDecryptMany(const void* data, const std::size_t* offsets, std::size_t count,
                                               const void* key, std::size_t keyLength, char** resultData,
                                               std::size_t** resultOffsets) {
    // Only the first eight bytes of a key take part in the schedule.
    const std::string_view keyBytes = FromBytes(key, keyLength).substr(0, 8);
    // The key view is captured by value. It points into the caller's key, which outlives this
    // call.
    return ConvertColumn(data, offsets, count, resultData, resultOffsets,
                         [keyBytes](const char* d, const std::size_t* o, std::size_t n) {
                             return vantrel::DecryptColumn(d, o, n, keyBytes);
                         });
}

// ---- Inspecting and repairing

namespace {

// A NULL or empty key means no key. The inspection then skips the padding check, and lost symbols
// can never be resolved.
std::optional<std::string_view> InspectionKey(const void* key, std::size_t keyLength) {
    if (!key || keyLength == 0) return std::nullopt;
    return FromBytes(key, keyLength).substr(0, 8);
}

// The enum's underlying value is the code the caller sees.
int StatusCode(vantrel::TextStatus status) { return static_cast<int>(status); }

// A zero-terminated copy of `bytes` from AllocateResult; throws std::bad_alloc.
char* NewResult(std::string_view bytes, std::size_t* resultLength) {
    // Throws rather than returning NULL, so the callers' catch blocks turn the failure into NULL.
    char* result = vantrel::AllocateResult(bytes.size() + 1);
    if (!result) throw std::bad_alloc();
    if (!bytes.empty()) std::memcpy(result, bytes.data(), bytes.size());
    result[bytes.size()] = '\0';
    SetLength(resultLength, bytes.size());
    return result;
}

// The repaired text of an inspection, or the text itself.
std::string_view Repaired(const vantrel::TextInspection& inspection, std::string_view text) {
    // Only a Repairable text has mended bytes. Clean and Damaged texts come back as given.
    return inspection.status == vantrel::TextStatus::Repairable ? std::string_view(inspection.repaired) : text;
}

}  // namespace

extern "C" char* VANTREL_CALL VantrelInspect(const void* text, std::size_t length, const void* key,
                                             std::size_t keyLength, std::size_t* resultLength) {
    try {
        return NewResult(
            vantrel::InspectionJson(vantrel::InspectText(FromBytes(text, length), InspectionKey(key, keyLength))),
            resultLength);
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL VantrelRepair(const void* text, std::size_t length, const void* key,
                                            std::size_t keyLength, std::size_t* resultLength, int* status) {
    try {
        const std::string_view bytes = FromBytes(text, length);
        const vantrel::TextInspection inspection = vantrel::InspectText(bytes, InspectionKey(key, keyLength));
        // *status is written only once the result exists. On failure it is left untouched.
        char* result = NewResult(Repaired(inspection, bytes), resultLength);
        if (status) *status = StatusCode(inspection.status);
        return result;
    } catch (...) {
        return nullptr;
    }
}

extern "C" int VANTREL_CALL VantrelInspectMany(const void* data, const std::size_t* offsets, std::size_t count,
                                               const void* key, std::size_t keyLength, char** resultData,
                                               std::size_t** resultOffsets) {
    const auto inspectionKey = InspectionKey(key, keyLength);
    return ConvertColumn(data, offsets, count, resultData, resultOffsets,
                         [inspectionKey](const char* d, const std::size_t* o, std::size_t n) {
                             return vantrel::InspectColumn(d, o, n, inspectionKey);
                         });
}

extern "C" int VANTREL_CALL VantrelRepairMany(const void* data, const std::size_t* offsets, std::size_t count,
                                              const void* key, std::size_t keyLength, char** resultData,
                                              std::size_t** resultOffsets, unsigned char** resultStatuses) {
    // Cleared first so that every early return leaves it NULL.
    if (resultStatuses) *resultStatuses = nullptr;
    const auto inspectionKey = InspectionKey(key, keyLength);
    std::string statuses;
    // MapColumn calls the map once per text in order, so statuses[i] belongs to text i.
    const int code = ConvertColumn(data, offsets, count, resultData, resultOffsets,
                                   [&](const char* d, const std::size_t* o, std::size_t n) {
                                       // Cleared inside convert, so a fresh status list is built
                                       // on each run of the conversion.
                                       statuses.clear();
                                       statuses.reserve(n);
                                       return vantrel::MapColumn(d, o, n, [&](std::string_view text, std::string& out) {
                                           const auto inspection = vantrel::InspectText(text, inspectionKey);
                                           out += Repaired(inspection, text);
                                           statuses.push_back(static_cast<char>(StatusCode(inspection.status)));
                                       });
                                   });
    // Without a place for them, the statuses are computed and dropped.
    if (code != 0 || !resultStatuses) return code;
    char* copy = vantrel::AllocateResult(statuses.size() + 1);
    if (!copy) {
        // Frees the two column buffers, so a failure here leaves none of the three results behind.
        FreeResult(*resultData);
        FreeResult(reinterpret_cast<char*>(*resultOffsets));
        *resultData = nullptr;
        *resultOffsets = nullptr;
        return VANTREL_ERROR_MEMORY;
    }
    if (!statuses.empty()) std::memcpy(copy, statuses.data(), statuses.size());
    *resultStatuses = reinterpret_cast<unsigned char*>(copy);
    return 0;
}
