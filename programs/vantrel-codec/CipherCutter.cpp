#include "programs/vantrel-codec/CipherCutter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "programs/vantrel-codec/KeptScan.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t BlockGroupCharacters = 32;

// Reads shorter than this cost more in calls than they save in bytes copied past a cut.
constexpr std::size_t LeastRoom = 64;

// Room kept beyond two bytes for each character of a piece (a symbol takes two), so that dropping the
// pairs that stand for nothing always frees enough for a read.
constexpr std::size_t SpareBytes = 4096;

std::shared_ptr<char[]> NewBuffer(std::size_t bytes) {
    return std::shared_ptr<char[]>(new char[bytes]);  // left unfilled: every byte used is written first
}

}  // namespace

CipherCutter::CipherCutter(std::size_t pieceCharacters)
    : pieceCharacters_(pieceCharacters < BlockGroupCharacters
                           ? BlockGroupCharacters
                           : pieceCharacters / BlockGroupCharacters * BlockGroupCharacters),
      capacity_(2 * pieceCharacters_ + SpareBytes + 1),
      buffer_(NewBuffer(capacity_)) {}

std::span<char> CipherCutter::Room() {
    if (stopped_) return {};
    const std::size_t wanted = std::max(LeastRoom, pieceCharacters_ - characters_);
    if (capacity_ - 1 - filled_ < wanted) DropUnkeptBytes();
    return {buffer_.get() + filled_, std::min(wanted, capacity_ - 1 - filled_)};
}

void CipherCutter::Commit(std::size_t count, const HandOut& piece) {
    if (stopped_) return;
    filled_ += count;
    for (;;) {
        const KeptRun run = ScanKept({buffer_.get() + scanned_, filled_ - scanned_}, pieceCharacters_ - characters_);
        scanned_ += run.end;
        characters_ += run.characters;
        if (run.stopped) {
            stopped_ = true;
            filled_ = scanned_;
            return;
        }
        if (characters_ < pieceCharacters_) return;
        CutAt(scanned_, piece);
    }
}

void CipherCutter::Feed(std::string_view armoured, const HandOut& piece) {
    while (!armoured.empty()) {
        const std::span<char> room = Room();
        if (room.empty()) return;
        const std::size_t count = std::min(room.size(), armoured.size());
        std::memcpy(room.data(), armoured.data(), count);
        Commit(count, piece);
        armoured.remove_prefix(count);
    }
}

void CipherCutter::CutAt(std::size_t end, const HandOut& piece) {
    std::shared_ptr<char[]> next = NewBuffer(capacity_);
    const std::size_t tail = filled_ - end;
    std::memcpy(next.get(), buffer_.get() + end, tail);
    ArmouredPiece full{std::exchange(buffer_, std::move(next)), end};
    full.text.get()[end] = '\0';
    pieced_ += characters_;
    characters_ = 0;
    filled_ = tail;
    scanned_ = 0;
    compacted_ = 0;
    piece(std::move(full));
}

// Only a text thick with pairs that stand for nothing fills the buffer before a piece is full; each
// byte is looked at here once at most.
void CipherCutter::DropUnkeptBytes() {
    char* const bytes = buffer_.get();
    const std::size_t kept = compacted_ + DropUnkept(bytes + compacted_, scanned_ - compacted_);
    const std::size_t unscanned = filled_ - scanned_;
    std::memmove(bytes + kept, bytes + scanned_, unscanned);
    scanned_ = compacted_ = kept;
    filled_ = kept + unscanned;
}

ArmouredPiece CipherCutter::TakeRest() {
    stopped_ = true;
    buffer_.get()[scanned_] = '\0';
    filled_ = scanned_;
    return {buffer_, scanned_};
}

std::uint64_t DecodedBytes(std::uint64_t characters) {
    const std::uint64_t left = characters % 4;
    return characters / 4 * 3 + (left >= 2 ? left - 1 : 0);
}

}  // namespace vantrel::cli
