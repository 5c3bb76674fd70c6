#include "interface/Stream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

#include "armour/ArmourCodec.h"
#include "cipher/BlockRun.h"
#include "armour/Utf8Form.h"
#include "interface/Message.h"

namespace vantrel {
namespace {

constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();

// a + b, or SIZE_MAX where that would overflow.
constexpr std::size_t Saturated(std::size_t a, std::size_t b) { return a > kMax - b ? kMax : a + b; }

// Text is enciphered in groups of 24 bytes: whole blocks that make whole Base64 groups, so that the
// armour of each group joins up with the next.
constexpr std::size_t kGroupBytes = 24;
constexpr std::size_t kGroupRoom = EncryptedRoom(kGroupBytes);

// Enciphering hands out a shared piece in runs of at least this many bytes, and at most this many runs:
// short enough that a worker is soon done with its last one, and few enough to count on the stack.
constexpr std::size_t kEncipherRun = std::size_t{64} << 10;
constexpr std::size_t kMostRuns = 256;

// Below this, a piece stays on the caller's thread: waking the helpers costs more than it saves.
constexpr std::size_t kShareableBytes = std::size_t{1} << 20;

// Deciphering reads a shared piece's armour in slices of this many characters, and hands out its
// blocks in runs of this many, whole batches of the widest engine.
constexpr std::size_t kReadSlice = std::size_t{64} << 10;
constexpr std::size_t kDecipherRun = 4096;

// Runs work(first, count) over `count` units in runs of `each` (a multiple of the work's step), handed
// out one at a time to this thread and to the pool's, so that a thread that shares its processor with
// other work takes fewer runs.
template <class Work>
void Shared(WorkerPool& pool, std::size_t count, std::size_t each, Work work) noexcept {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t first; (first = next.fetch_add(each)) < count;) work(first, std::min(each, count - first));
    };
    pool.Run(take);
}

// `count` units cut into `parts` runs of whole multiples of `step`: the length of each run.
constexpr std::size_t RunLength(std::size_t count, std::size_t step, unsigned parts) {
    return (count / parts + step - 1) / step * step;
}

class EncryptStream final : public Stream {
public:
    std::size_t Bound(std::size_t length) const override {
        const std::size_t groups = Saturated(pending_, length) / kGroupBytes;
        return groups > kMax / kGroupRoom - 1 ? kMax : (groups + 1) * kGroupRoom;
    }

    std::size_t Update(const std::uint8_t* in, std::size_t length, std::uint8_t* out) override {
        auto* text = reinterpret_cast<char*>(out);
        std::size_t written = 0;
        if (pending_ > 0) {
            const std::size_t take = std::min(kGroupBytes - pending_, length);
            if (take > 0) std::memcpy(pending_bytes_ + pending_, in, take);
            pending_ += take;
            in += take;
            length -= take;
            if (pending_ < kGroupBytes) return 0;
            written =
                EncryptIntoArmour(std::string_view(reinterpret_cast<const char*>(pending_bytes_), kGroupBytes), text);
            pending_ = 0;
        }
        const std::size_t whole = length / kGroupBytes * kGroupBytes;
        written += EncryptGroups(reinterpret_cast<const char*>(in), whole, text + written);
        pending_ = length - whole;
        if (pending_ > 0) std::memcpy(pending_bytes_, in + whole, pending_);
        return written;
    }

    bool Finish(std::uint8_t* out, std::size_t& written) override {
        written = EncryptIntoArmour(std::string_view(reinterpret_cast<const char*>(pending_bytes_), pending_),
                                    reinterpret_cast<char*>(out));
        pending_ = 0;
        return true;
    }

private:
    // Whole groups: on this thread, or shared among the workers in runs taken in order: each enciphers
    // its run into a buffer that the stream keeps and measures its armour, learns where the run before
    // it ends in the output, says where its own ends, and writes its armour there while its bytes are
    // still in the cache. Where that buffer cannot be had, all of it on this thread.
    std::size_t EncryptGroups(const char* in, std::size_t length, char* out) noexcept {
        WorkerPool* pool = length < kShareableBytes ? nullptr : Pool();
        if (!pool) return EncryptIntoArmour(std::string_view(in, length), out);
        if (cipher_capacity_ < length) {
            cipher_.reset(new (std::nothrow) std::uint8_t[length]);
            cipher_capacity_ = cipher_ ? length : 0;
            if (!cipher_) return EncryptIntoArmour(std::string_view(in, length), out);
        }
        const auto* plain = reinterpret_cast<const std::uint8_t*>(in);
        std::uint8_t* cipher = cipher_.get();
        const std::size_t each =
            std::max(kEncipherRun / kGroupBytes * kGroupBytes, RunLength(length, kGroupBytes, kMostRuns - 1));
        std::size_t ends[kMostRuns];  // where each run's armour ends in the output
        Progress placed;              // runs whose end is in `ends`, in order
        Shared(*pool, length, each, [&](std::size_t first, std::size_t count) {
            const auto run = static_cast<std::uint32_t>(first / each);
            CipherRun(CipherDirection::Encrypt, BuiltInKey, plain + first, cipher + first, count / 8);
            const std::size_t armoured = ArmouredLength(cipher + first, count);
            // The run before was taken earlier, by a thread that does not wait for this one.
            for (std::uint32_t seen; (seen = placed.Load()) < run;) placed.AwaitChange(seen, kStepWait);
            const std::size_t at = run == 0 ? 0 : ends[run - 1];
            ends[run] = at + armoured;
            placed.Store(run + 1);
            WriteArmoured(cipher + first, count, out + at);
        });
        return ends[(length - 1) / each];
    }

    std::unique_ptr<std::uint8_t[]> cipher_;  // the workers' cipher bytes, kept for the next piece
    std::size_t cipher_capacity_ = 0;
    std::uint8_t pending_bytes_[kGroupBytes] = {};
    std::size_t pending_ = 0;
};

class DecryptStream final : public Stream {
public:
    explicit DecryptStream(std::string_view key) : key_(key.substr(0, 8)), empty_key_(key.empty()) {}

    std::size_t Bound(std::size_t length) const override {
        return length > kMax - 64 ? kMax : ReadArmouredStreamRoom(length) + 16;
    }

    std::size_t Update(const std::uint8_t* in, std::size_t length, std::uint8_t* out) override {
        if (empty_key_) return 0;
        std::memcpy(out, held_, held_count_);
        const auto* text = reinterpret_cast<const char*>(in);
        WorkerPool* pool = length < kShareableBytes ? nullptr : Pool();
        std::size_t total = held_count_;
        if (pool) {
            total = ReadDeciphering(*pool, text, length, out);
        } else {
            total += ReadArmouredStream(reading_, text, length, out + held_count_);
            CipherRun(CipherDirection::Decrypt, key_, out, out, total / 8);
        }
        const std::size_t whole = total / 8 * 8;
        held_count_ = total - whole;
        std::memcpy(held_, out + whole, held_count_);
        return whole;
    }

    bool Finish(std::uint8_t* out, std::size_t& written) override {
        written = 0;
        if (empty_key_) return true;
        std::memcpy(out, held_, held_count_);
        const std::size_t total = held_count_ + FinishArmouredStream(reading_, out + held_count_);
        held_count_ = 0;
        if (total % 8 != 0) return false;
        CipherRun(CipherDirection::Decrypt, key_, out, out, total / 8);
        written = total;
        return true;
    }

private:
    // Reading the armour goes on in order, on one thread, a slice at a time, while the others decipher
    // in place the whole blocks of the slices read so far; the reader joins them when it is done.
    // `out` begins with the held bytes. Returns the bytes in `out` in all, held ones included, every
    // whole block among them deciphered.
    std::size_t ReadDeciphering(WorkerPool& pool, const char* text, std::size_t length, std::uint8_t* out) noexcept {
        std::size_t total = held_count_;
        std::atomic<bool> reader{false};    // whether a thread has taken the reading
        std::atomic<bool> read{false};      // whether it is done
        std::atomic<std::size_t> ready{0};  // blocks read
        Progress progress;                  // one more for each slice read, and for the end
        std::atomic<std::size_t> next{0};   // the first block that no thread has taken
        const auto step = [&] { progress.Add(1); };
        auto work = [&] {
            if (!reader.exchange(true, std::memory_order_relaxed)) {
                for (std::size_t at = 0; at < length; at += kReadSlice) {
                    total += ReadArmouredStream(reading_, text + at, std::min(kReadSlice, length - at), out + total);
                    ready.store(total / 8, std::memory_order_release);
                    step();
                }
                read.store(true, std::memory_order_release);
                step();
            }
            for (;;) {
                const std::uint32_t seen = progress.Load();
                const bool last = read.load(std::memory_order_acquire);
                const std::size_t blocks = ready.load(std::memory_order_acquire);
                std::size_t first = next.load(std::memory_order_relaxed);
                if (first >= blocks && last) return;
                const std::size_t count = std::min(kDecipherRun, blocks - std::min(first, blocks));
                if (count == 0 || (count < kDecipherRun && !last)) {
                    progress.AwaitChange(seen, kStepWait);
                    continue;
                }
                if (!next.compare_exchange_weak(first, first + count, std::memory_order_relaxed)) continue;
                CipherRun(CipherDirection::Decrypt, key_, out + 8 * first, out + 8 * first, count);
            }
        };
        pool.Run(work);
        return total;
    }

    std::string key_;
    bool empty_key_;
    ArmourStream reading_;
    std::uint8_t held_[8] = {};  // deciphered bytes of a block not yet whole
    std::size_t held_count_ = 0;
};

// Either direction of the UTF-8 form.
template <std::size_t (*Convert)(Utf8FormCarry&, const unsigned char*, std::size_t, bool, char*)>
class FormStream final : public Stream {
public:
    std::size_t Bound(std::size_t length) const override {
        return length > (kMax - 8) / 2 ? kMax : Utf8FormRoom(length);
    }

    std::size_t Update(const std::uint8_t* in, std::size_t length, std::uint8_t* out) override {
        return Convert(carry_, in, length, false, reinterpret_cast<char*>(out));
    }

    bool Finish(std::uint8_t* out, std::size_t& written) override {
        written = Convert(carry_, nullptr, 0, true, reinterpret_cast<char*>(out));
        return true;
    }

private:
    Utf8FormCarry carry_;
};

}  // namespace

WorkerPool* Stream::Pool() noexcept {
    if (workers_ < 2) return nullptr;
    if (pool_ && !pool_->Usable()) {
        // In the child of a fork, the pool's threads are gone, and joining them would fail: it is left.
        static_cast<void>(pool_.release());
        pool_workers_ = 0;
    }
    if (pool_workers_ != workers_) {
        pool_.reset();
        pool_.reset(new (std::nothrow) WorkerPool(workers_ - 1));
        pool_workers_ = workers_;
    }
    return pool_ && pool_->Helpers() > 0 ? pool_.get() : nullptr;
}

std::unique_ptr<Stream> MakeEncryptStream() { return std::make_unique<EncryptStream>(); }
std::unique_ptr<Stream> MakeDecryptStream(std::string_view key) { return std::make_unique<DecryptStream>(key); }
std::unique_ptr<Stream> MakeUtf8ToStoredStream() { return std::make_unique<FormStream<Utf8ToStored>>(); }
std::unique_ptr<Stream> MakeStoredToUtf8Stream() { return std::make_unique<FormStream<StoredToUtf8>>(); }

}  // namespace vantrel
