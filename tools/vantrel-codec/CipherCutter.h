// A long armoured cipher text cut into pieces that the library deciphers one by one, with the same
// bytes as the whole text would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Follows the library's lenient reading of armoured text as it arrives: a byte of 0x80 or more takes
// the next byte with it, and the pair is "+" (0xEB 0xAD), "/" (0xEB 0xAE), "=" (0xEB 0xB0) or nothing;
// reading stops for good at "=" or any other character outside the Base64 alphabet. What the reading
// keeps, Base64 characters and whole "+" and "/" symbols, without the pairs that stand for nothing and
// without the stop and all after it, the library reads exactly as the original. Cut after a multiple of
// 32 of its characters (three blocks of 24 bytes), never inside a pair, each piece deciphers on its own
// to its share of the message.
class CipherCutter {
public:
    // Pieces of `pieceCharacters` characters, rounded down to a multiple of 32 (at least 32).
    explicit CipherCutter(std::size_t pieceCharacters);

    // Reads the next bytes of the armoured text; hands each piece that fills up to `piece`, as armoured
    // text that the library reads on its own.
    void Feed(std::string_view armoured, const std::function<void(std::string&&)>& piece);

    // At the end of the text: what was kept after the last full piece.
    std::string TakeRest();

    // The Base64 characters in what TakeRest gives.
    std::uint64_t RestCharacters() const { return characters_; }

    // The Base64 characters in each full piece.
    std::size_t PieceCharacters() const { return pieceCharacters_; }

    // Characters handed out in full pieces so far.
    std::uint64_t PiecedCharacters() const { return pieced_; }

private:
    void HandOut(const std::function<void(std::string&&)>& piece);
    std::string NewPiece() const;

    std::size_t pieceCharacters_;
    std::string current_;
    std::size_t characters_ = 0;  // Base64 characters in `current_`, each symbol counted once
    std::uint64_t pieced_ = 0;
    int pairFirst_ = -1;  // the high byte waiting for its partner, or -1
    bool stopped_ = false;
};

// The number of bytes that `characters` Base64 characters decode to: three for each four, and one or
// two for a final group of two or three (a lone last character gives nothing).
std::uint64_t DecodedBytes(std::uint64_t characters);

}  // namespace vantrel::cli
