#include "interface/Batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "armour/ArmourCodec.h"
#include "cipher/BlockRun.h"
#include "interface/Message.h"
#include "interface/ResultHeap.h"

namespace vantrel {
namespace {

struct ResultRelease {
    void operator()(char* block) const { ReleaseResult(block); }
};
using ResultBlock = std::unique_ptr<char, ResultRelease>;

// Blocks are gathered until a chunk holds this many bytes, then enciphered or deciphered in one run:
// enough for whole batches of the widest bitsliced engine, few enough to stay in the cache.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

// What a store may reach past an item's end (WriteShortArmoured's room over the text's, and the
// reading's eight-byte stores): the next item overwrites it, and the buffer ends with this much spare.
constexpr std::size_t kSpare = 80;

std::size_t Padded(std::size_t length) { return (length + 7) / 8 * 8; }

// a + b, throwing std::bad_alloc where the sum overflows: no buffer could hold it.
std::size_t Sum(std::size_t a, std::size_t b) {
    if (a > SIZE_MAX - b) throw std::bad_alloc();
    return a + b;
}

ResultBlock Allocate(std::size_t size) {
    ResultBlock block(AllocateResult(size));
    if (!block) throw std::bad_alloc();
    return block;
}

// The offsets of the results, ready for count + 1 entries.
std::unique_ptr<std::size_t, void (*)(std::size_t*)> AllocateOffsets(std::size_t count) {
    if (count >= SIZE_MAX / sizeof(std::size_t)) throw std::bad_alloc();
    auto* offsets = reinterpret_cast<std::size_t*>(AllocateResult((count + 1) * sizeof(std::size_t)));
    if (!offsets) throw std::bad_alloc();
    return {offsets, [](std::size_t* p) { ReleaseResult(reinterpret_cast<char*>(p)); }};
}

// The column's data cut down to its `used` bytes and a terminator.
Column Finished(ResultBlock data, std::size_t capacity, std::size_t used,
                std::unique_ptr<std::size_t, void (*)(std::size_t*)> offsets) {
    data.get()[used] = '\0';
    char* shrunk = ShrinkResult(data.release(), capacity, used + 1);
    return {shrunk, offsets.release()};
}

}  // namespace

Column EncryptColumn(const char* data, const std::size_t* offsets, std::size_t count) {
    // The result is allocated for the armour as cipher bytes usually give it (one character in 32 a
    // symbol), with a margin, and grown in the rare column with more symbols than that: a buffer sized
    // for the worst case, twice the Base64 length, costs the system a page fault for every page it
    // never fills.
    std::size_t base64 = 0;
    for (std::size_t i = 0; i < count; ++i)
        base64 = Sum(base64, EncryptedRoom(Padded(offsets[i + 1] - offsets[i])) / 2);
    std::size_t capacity = Sum(Sum(base64, base64 / 16), kSpare);
    ResultBlock out = Allocate(capacity);
    auto resultOffsets = AllocateOffsets(count);
    std::size_t* ends = resultOffsets.get();
    ends[0] = 0;
    std::size_t used = 0;
    // Room for `needed` more bytes past what is used, growing the result where it lacks them.
    const auto reserve = [&](std::size_t needed) {
        const std::size_t wanted = Sum(Sum(used, needed), kSpare);
        if (wanted <= capacity) return;
        const std::size_t grown = std::max(wanted, capacity + capacity / 2);
        char* block = GrowResult(out.get(), grown);
        if (!block) throw std::bad_alloc();
        (void)out.release();
        out.reset(block);
        capacity = grown;
    };

    // The texts of a chunk, padded, one after another; enciphered in one run, then armoured one by one.
    // Texts lie one after another in the column, so a chunk of texts that are all whole blocks is
    // enciphered straight from it; the others are gathered and padded first.
    const auto chunk = std::make_unique<std::uint8_t[]>(kChunkBytes);
    std::size_t first = 0;  // the chunk's first text
    std::size_t filled = 0;
    bool wholeBlocks = true;
    const auto flush = [&](std::size_t end) {
        if (wholeBlocks) {
            CipherRun(CipherDirection::Encrypt, BuiltInKey,
                      reinterpret_cast<const std::uint8_t*>(data) + offsets[first], chunk.get(), filled / 8);
        } else {
            std::uint8_t* to = chunk.get();
            for (std::size_t i = first; i < end; ++i) {
                const std::size_t length = offsets[i + 1] - offsets[i];
                if (length > 0) std::memcpy(to, data + offsets[i], length);
                std::memset(to + length, 0, Padded(length) - length);
                to += Padded(length);
            }
            CipherRun(CipherDirection::Encrypt, BuiltInKey, chunk.get(), chunk.get(), filled / 8);
        }
        reserve(EncryptedRoom(filled) + 8 * (end - first));
        char* at = out.get() + used;
        std::size_t from = 0;
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t bytes = Padded(offsets[i + 1] - offsets[i]);
            at = WriteShortArmoured(chunk.get() + from, bytes, at);
            ends[i + 1] = static_cast<std::size_t>(at - out.get());
            from += bytes;
        }
        used = static_cast<std::size_t>(at - out.get());
        first = end;
        filled = 0;
        wholeBlocks = true;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = offsets[i + 1] - offsets[i];
        if (Padded(length) > kChunkBytes / 4) {
            // A long text goes through the message layer's own pieces, straight into the result.
            flush(i);
            reserve(EncryptedRoom(length));
            used += EncryptIntoArmour(std::string_view(data + offsets[i], length), out.get() + used);
            ends[i + 1] = used;
            first = i + 1;
            continue;
        }
        if (filled + Padded(length) > kChunkBytes) flush(i);
        filled += Padded(length);
        wholeBlocks = wholeBlocks && length % 8 == 0;
    }
    flush(count);
    return Finished(std::move(out), capacity, used, std::move(resultOffsets));
}

Column DecryptColumn(const char* data, const std::size_t* offsets, std::size_t count, std::string_view key) {
    // Each cipher text is read straight into the result and deciphered there with the others of its
    // chunk; then each keeps its bytes up to its first zero, moved down over what the ones before
    // dropped.
    std::size_t capacity = kSpare;
    if (!key.empty())
        for (std::size_t i = 0; i < count; ++i)
            capacity = Sum(capacity, ReadArmouredBound(offsets[i + 1] - offsets[i]));
    ResultBlock out = Allocate(capacity);
    auto resultOffsets = AllocateOffsets(count);
    std::size_t* ends = resultOffsets.get();
    ends[0] = 0;
    auto* const bytes = reinterpret_cast<std::uint8_t*>(out.get());
    std::size_t kept = 0;   // bytes of the finished items
    std::size_t read = 0;   // bytes read in the current chunk, from `kept` on
    std::size_t first = 0;  // the chunk's first item
    // The read length of each item of the chunk, in its `ends` entry until the chunk is finished.
    const auto flush = [&](std::size_t end) {
        CipherRun(CipherDirection::Decrypt, key, bytes + kept, bytes + kept, read / 8);
        std::size_t from = kept;
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t length = ends[i + 1];
            const void* zero = std::memchr(bytes + from, 0, length);
            const std::size_t shown =
                zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - (bytes + from)) : length;
            std::memmove(bytes + kept, bytes + from, shown);
            from += length;
            kept += shown;
            ends[i + 1] = kept;
        }
        first = end;
        read = 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = key.empty() ? 0 : offsets[i + 1] - offsets[i];
        const std::size_t n = length == 0 ? 0 : ReadArmoured(data + offsets[i], length, bytes + kept + read);
        // A text that is no whole number of blocks deciphers to nothing.
        ends[i + 1] = n % 8 == 0 ? n : 0;
        read += ends[i + 1];
        if (read >= kChunkBytes) flush(i + 1);
    }
    flush(count);
    return Finished(std::move(out), capacity, kept, std::move(resultOffsets));
}

}  // namespace vantrel
