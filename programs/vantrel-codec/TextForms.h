// The forms a cipher text takes outside the library: its armoured bytes with the three symbols written
// as UTF-8 (as a terminal or a web page shows them), or hexadecimal.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantrel::cli {

// The armour writes "+", "/" and "=" as these code page 936 characters. The tool sees the library only
// through its public interface, so it holds the bytes that interface documents.
struct ArmourCharacter {
    unsigned char first;
    unsigned char second;
    char32_t codePoint;
};
inline constexpr std::array<ArmourCharacter, 3> ArmourCharacters = {{
    {0xEB, 0xAD, U'\u6C15'},
    {0xEB, 0xAE, U'\u6C18'},
    {0xEB, 0xB0, U'\u6C1A'},
}};

// The three-byte UTF-8 form of a code point from U+0800 to U+FFFF.
constexpr std::array<unsigned char, 3> Utf8Of(char32_t codePoint) {
    return {static_cast<unsigned char>(0xE0 | (codePoint >> 12)),
            static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<unsigned char>(0x80 | (codePoint & 0x3F))};
}

// Writes each two-byte armour symbol as the UTF-8 form of its character; every other byte is copied.
std::string SymbolsToUtf8(std::string_view armoured);

// Writes the UTF-8 form of each armour character back as its two-byte symbol; every other byte is
// copied, so raw symbols and plain "+", "/", "=" pass unchanged.
std::string Utf8ToSymbols(std::string_view text);

// True when the text holds an armour character in its UTF-8 form: a sign that it was pasted from a
// UTF-8 page or terminal and needs --utf8.
bool HoldsUtf8Symbols(std::string_view text);

// Lower-case hexadecimal, two digits a byte, nothing between them.
std::string ToHex(std::string_view bytes);

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexValue(char c);

// Reads hexadecimal in either case; spaces, tabs and line ends between digits are skipped, so wrapped
// dumps read. Throws BadData naming the offset of the first other character, or on an odd digit count.
std::string FromHex(std::string_view hex);

}  // namespace vantrel::cli
