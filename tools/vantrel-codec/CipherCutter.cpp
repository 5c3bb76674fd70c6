#include "tools/vantrel-codec/CipherCutter.h"

#include <array>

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

}  // namespace

CipherCutter::CipherCutter(std::size_t pieceCharacters)
    : pieceCharacters_(pieceCharacters < BlockGroupCharacters
                           ? BlockGroupCharacters
                           : pieceCharacters / BlockGroupCharacters * BlockGroupCharacters) {
    current_.reserve(pieceCharacters_);
}

void CipherCutter::Feed(std::string_view armoured, const std::function<void(std::string&&)>& piece) {
    std::size_t i = 0;
    const auto keep = [&](char c) {
        current_.push_back(c);
        if (current_.size() < pieceCharacters_) return;
        pieced_ += current_.size();
        piece(std::move(current_));
        current_ = std::string();
        current_.reserve(pieceCharacters_);
    };
    while (i < armoured.size() && !stopped_) {
        if (pairFirst_ >= 0) {
            const char c = PairCharacter(static_cast<unsigned char>(pairFirst_), static_cast<unsigned char>(armoured[i++]));
            pairFirst_ = -1;
            if (c == '=') stopped_ = true;
            else if (c != 0) keep(c);
            continue;
        }
        switch (KindOf(armoured[i])) {
            case Base64: {
                // The common case, a run of plain characters, is copied in one go.
                std::size_t end = i + 1;
                const std::size_t room = pieceCharacters_ - current_.size();
                while (end < armoured.size() && end - i < room && KindOf(armoured[end]) == Base64) ++end;
                current_.append(armoured.substr(i, end - i - 1));
                keep(armoured[end - 1]);
                i = end;
                break;
            }
            case PairStart: pairFirst_ = static_cast<unsigned char>(armoured[i++]); break;
            case Stop: stopped_ = true; break;
        }
    }
}

std::string CipherCutter::TakeRest() {
    pairFirst_ = -1;  // a high byte at the very end pairs with nothing and is dropped
    stopped_ = true;
    return std::move(current_);
}

std::uint64_t DecodedBytes(std::uint64_t characters) {
    const std::uint64_t left = characters % 4;
    return characters / 4 * 3 + (left >= 2 ? left - 1 : 0);
}

}  // namespace vantrel::cli
