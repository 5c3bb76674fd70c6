#include "programs/vantrel-codec/TextForms.h"

#include <string>

#include "programs/vantrel-codec/Errors.h"

namespace vantrel::cli {

namespace {

template <std::size_t N>
using Spellings = std::array<std::array<unsigned char, N>, ArmourCharacters.size()>;

constexpr Spellings<2> SymbolSpellings = [] {
    Spellings<2> spellings{};
    for (std::size_t i = 0; i < ArmourCharacters.size(); ++i)
        spellings[i] = {ArmourCharacters[i].first, ArmourCharacters[i].second};
    return spellings;
}();

constexpr Spellings<3> Utf8Spellings = [] {
    Spellings<3> spellings{};
    for (std::size_t i = 0; i < ArmourCharacters.size(); ++i) spellings[i] = Utf8Of(ArmourCharacters[i].codePoint);
    return spellings;
}();

// Index of the spelling that starts at text[at], or -1.
template <std::size_t N>
int MatchAt(std::string_view text, std::size_t at, const Spellings<N>& spellings) {
    if (text.size() - at < N) return -1;
    for (std::size_t s = 0; s < spellings.size(); ++s) {
        bool same = true;
        for (std::size_t i = 0; i < N && same; ++i) same = static_cast<unsigned char>(text[at + i]) == spellings[s][i];
        if (same) return static_cast<int>(s);
    }
    return -1;
}

template <std::size_t From, std::size_t To>
std::string Respell(std::string_view text, const Spellings<From>& from, const Spellings<To>& to) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size();) {
        const int match = MatchAt(text, i, from);
        if (match < 0) {
            out.push_back(text[i++]);
            continue;
        }
        for (unsigned char b : to[static_cast<std::size_t>(match)]) out.push_back(static_cast<char>(b));
        i += From;
    }
    return out;
}

}  // namespace

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string SymbolsToUtf8(std::string_view armoured) { return Respell(armoured, SymbolSpellings, Utf8Spellings); }

std::string Utf8ToSymbols(std::string_view text) { return Respell(text, Utf8Spellings, SymbolSpellings); }

bool HoldsUtf8Symbols(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (MatchAt(text, i, Utf8Spellings) >= 0) return true;
    return false;
}

std::string ToHex(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string FromHex(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    int high = -1;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int value = HexValue(c);
        if (value < 0) throw BadData("not hexadecimal at offset " + std::to_string(i));
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    if (high >= 0) throw BadData("odd number of hexadecimal digits");
    return out;
}

}  // namespace vantrel::cli
