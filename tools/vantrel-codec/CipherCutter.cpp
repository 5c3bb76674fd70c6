#include "tools/vantrel-codec/CipherCutter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tools/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t BlockGroupCharacters = 32;

enum ByteKind : unsigned char { Stop, Base64, PairStart };

constexpr std::array<ByteKind, 256> ByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        const bool base64 = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                            b == '+' || b == '/';
        kinds[static_cast<std::size_t>(b)] = b >= 0x80 ? PairStart : base64 ? Base64 : Stop;
    }
    return kinds;
}();

ByteKind KindOf(char c) { return ByteKinds[static_cast<unsigned char>(c)]; }

// The character a two-byte pair stands for, or 0 for a pair that is read as nothing.
char PairCharacter(unsigned char first, unsigned char second) {
    constexpr std::array<char, ArmourCharacters.size()> Plain = {'+', '/', '='};
    for (std::size_t s = 0; s < ArmourCharacters.size(); ++s)
        if (first == ArmourCharacters[s].first && second == ArmourCharacters[s].second) return Plain[s];
    return 0;
}

// The fast path takes blocks of this many bytes.
constexpr std::size_t Block = 32;

constexpr unsigned char SymbolLead = ArmourCharacters[0].first;
constexpr unsigned char PlusSecond = ArmourCharacters[0].second;
constexpr unsigned char SlashSecond = ArmourCharacters[1].second;
static_assert(ArmourCharacters[1].first == SymbolLead && ArmourCharacters[2].first == SymbolLead);

constexpr std::size_t NotClean = Block + 1;

// How many "+" and "/" symbols the `Block` bytes at `bytes` hold when they are nothing but plain
// characters and those symbols, whole, starting at a character; otherwise NotClean. Reads one byte
// before the block and one past it. Written without a table or an early exit, so that compilers turn
// it into vector code.
std::size_t CleanBlockSymbols(const char* bytes) {
    using Flag = unsigned char;  // byte-wide, so that a vector holds as many flags as bytes
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    // Bitwise, not logical, operators throughout: no branch stands in the way of vector code.
    const auto is = [](unsigned char c, unsigned char value) { return static_cast<Flag>(c == value); };
    const auto plain = [&](unsigned char c) {
        return static_cast<Flag>(static_cast<Flag>(static_cast<unsigned char>((c | 0x20) - 'a') < 26) |
                                 static_cast<Flag>(static_cast<unsigned char>(c - '0') < 10) | is(c, '+') | is(c, '/'));
    };
    const auto second = [&](unsigned char c) { return static_cast<Flag>(is(c, PlusSecond) | is(c, SlashSecond)); };
    // The first byte cannot end a pair, and the last cannot begin one that the block cuts in two. The
    // byte before the block is read but counts for nothing: a first byte that could follow it is refused.
    Flag bad = static_cast<Flag>(second(b[0]) | is(b[Block - 1], SymbolLead));
    Flag symbols = 0;
    for (std::size_t k = 0; k < Block; ++k) {
        const Flag lead = is(b[k], SymbolLead) & second(b[k + 1]);
        const Flag follows = second(b[k]) & is(*(b + k - 1), SymbolLead);
        bad = static_cast<Flag>(bad | ((plain(b[k]) | lead | follows) ^ 1));
        symbols = static_cast<Flag>(symbols + lead);
    }
    return bad ? NotClean : symbols;
}

}  // namespace

CipherCutter::CipherCutter(std::size_t pieceCharacters)
    : pieceCharacters_(pieceCharacters < BlockGroupCharacters
                           ? BlockGroupCharacters
                           : pieceCharacters / BlockGroupCharacters * BlockGroupCharacters),
      current_(NewPiece()) {}

std::string CipherCutter::NewPiece() const {
    std::string room;
    room.reserve(2 * pieceCharacters_);  // a symbol takes two bytes
    return room;
}

void CipherCutter::Feed(std::string_view armoured, const std::function<void(std::string&&)>& piece) {
    const auto keep = [&](char c) {
        current_.push_back(c);
        if (++characters_ == pieceCharacters_) HandOut(piece);
    };
    const auto takePair = [&](unsigned char first, unsigned char second) {
        const char c = PairCharacter(first, second);
        if (c == '=') stopped_ = true;
        else if (c != 0) keep(c);
    };
    std::size_t i = 0;
    if (pairFirst_ >= 0 && !armoured.empty() && !stopped_) {
        takePair(static_cast<unsigned char>(pairFirst_), static_cast<unsigned char>(armoured[0]));
        pairFirst_ = -1;
        i = 1;
    }
    std::size_t slowUntil = i;  // after a block that is not clean, bytes one at a time up to here
    while (i < armoured.size() && !stopped_) {
        // Clean blocks make up nearly all of a cipher text; a run of them is copied whole, symbols and
        // all, in one append.
        while (i >= slowUntil && i > 0 && armoured.size() - i > Block && pieceCharacters_ - characters_ >= Block) {
            const std::size_t runStart = i;
            std::size_t runCharacters = 0;
            bool clean = true;
            while (armoured.size() - i > Block && pieceCharacters_ - characters_ - runCharacters >= Block) {
                const std::size_t symbols = CleanBlockSymbols(armoured.data() + i);
                if (symbols == NotClean) {
                    clean = false;
                    break;
                }
                runCharacters += Block - symbols;
                i += Block;
            }
            current_.append(armoured.substr(runStart, i - runStart));
            characters_ += runCharacters;
            if (characters_ == pieceCharacters_) HandOut(piece);
            if (!clean) {
                slowUntil = i + Block;
                break;
            }
        }
        if (i == armoured.size()) break;
        switch (KindOf(armoured[i])) {
            case Base64: keep(armoured[i++]); break;
            case Stop: stopped_ = true; break;
            case PairStart:
                if (i + 1 == armoured.size()) {
                    pairFirst_ = static_cast<unsigned char>(armoured[i++]);
                } else {
                    takePair(static_cast<unsigned char>(armoured[i]), static_cast<unsigned char>(armoured[i + 1]));
                    i += 2;
                }
                break;
        }
    }
}

void CipherCutter::HandOut(const std::function<void(std::string&&)>& piece) {
    pieced_ += characters_;
    characters_ = 0;
    piece(std::exchange(current_, NewPiece()));
}

std::string CipherCutter::TakeRest() {
    pairFirst_ = -1;  // a high byte at the very end pairs with nothing and is dropped
    stopped_ = true;
    characters_ = 0;
    return std::exchange(current_, std::string());
}

std::uint64_t DecodedBytes(std::uint64_t characters) {
    const std::uint64_t left = characters % 4;
    return characters / 4 * 3 + (left >= 2 ? left - 1 : 0);
}

}  // namespace vantrel::cli
