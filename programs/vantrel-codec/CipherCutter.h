// A long armoured cipher text cut into pieces that the library deciphers one by one, with the same
// bytes as the whole text would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace vantrel::cli {

// Armoured text for the library's C interface: `size` bytes at `text`, then a zero byte.
struct ArmouredPiece {
    std::shared_ptr<char[]> text;
    std::size_t size = 0;
};

// Cuts the armoured text as it arrives after a multiple of 32 of the Base64 characters that the
// library's lenient reading keeps (three blocks of 24 bytes), never inside a two-byte pair, so that
// each piece deciphers on its own to its share of the message (see KeptScan.h for the reading). A piece
// is the input's own bytes between two cuts, pairs that stand for nothing and all, which the library
// reads as it reads the characters alone; the input is read straight into the piece it belongs to, and
// only the few bytes read past a cut are copied.
class CipherCutter {
public:
    using HandOut = std::function<void(ArmouredPiece&&)>;

    // Pieces of `pieceCharacters` characters, rounded down to a multiple of 32 (at least 32).
    explicit CipherCutter(std::size_t pieceCharacters);

    // Where the next bytes of the text go, then to be taken with Commit: about as many as the piece
    // still lacks, so that the cut falls near their end. Empty once the reading has stopped: what follows
    // a stop is ignored.
    std::span<char> Room();

    // Takes the first `count` bytes written into Room() and hands each piece that fills up to `piece`.
    void Commit(std::size_t count, const HandOut& piece);

    // Room() and Commit() for bytes held elsewhere.
    void Feed(std::string_view armoured, const HandOut& piece);

    // At the end of the text: what was kept after the last full piece. A first byte of a pair at the
    // very end pairs with nothing and is dropped.
    ArmouredPiece TakeRest();

    // The Base64 characters in what TakeRest gives.
    std::uint64_t RestCharacters() const { return characters_; }

    // The Base64 characters in each full piece.
    std::size_t PieceCharacters() const { return pieceCharacters_; }

    // Characters handed out in full pieces so far.
    std::uint64_t PiecedCharacters() const { return pieced_; }

private:
    void CutAt(std::size_t end, const HandOut& piece);
    void DropUnkeptBytes();

    std::size_t pieceCharacters_;
    std::size_t capacity_;  // of each buffer, the zero byte after a piece included
    std::shared_ptr<char[]> buffer_;
    std::size_t filled_ = 0;
    std::size_t scanned_ = 0;    // read by the rules; after it at most a first byte waiting for its partner
    std::size_t compacted_ = 0;  // before it, only what the reading keeps
    std::size_t characters_ = 0;  // Base64 characters before `scanned_`
    std::uint64_t pieced_ = 0;
    bool stopped_ = false;
};

// The number of bytes that `characters` Base64 characters decode to: three for each four, and one or
// two for a final group of two or three (a lone last character gives nothing).
std::uint64_t DecodedBytes(std::uint64_t characters);

}  // namespace vantrel::cli
