// The forms a cipher text takes outside the library that the tool handles itself: hexadecimal, and
// the sign that a text was pasted from a UTF-8 page. The UTF-8 form itself is the library's.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantrel::cli {

// The UTF-8 forms of U+6C15, U+6C18 and U+6C1A, the characters of the armour's three symbols. All three
// share their first two bytes.
inline constexpr std::array<std::array<unsigned char, 3>, 3> Utf8SymbolForms = {{
    {0xE6, 0xB0, 0x95},
    {0xE6, 0xB0, 0x98},
    {0xE6, 0xB0, 0x9A},
}};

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
