// The Base64 alphabet and the three two-byte symbols of the armour.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

// The 64 Base64 characters of RFC 4648; a character's position is its 6-bit value. Constant-initialised,
// so it is ready before any code of the library runs and lasts as long as the module.
inline constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The armour writes each of these Base64 characters as two bytes: in code page 936 they read as the
// characters U+6C15, U+6C18 and U+6C1A, which is how a cipher text copied through UTF-8 carries them.
// Stored cipher texts depend on these exact bytes.
struct Symbol {
    char plain;
    unsigned char first;
    unsigned char second;
    char32_t codePoint;
};
inline constexpr std::array<Symbol, 3> Symbols = {{
    {'+', 0xEB, 0xAD, U'\u6C15'},
    {'/', 0xEB, 0xAE, U'\u6C18'},
    {'=', 0xEB, 0xB0, U'\u6C1A'},
}};

// Value of each byte as a Base64 character, or -1 for bytes outside the alphabet.
inline constexpr std::array<std::int8_t, 256> Base64Values = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}();

}  // namespace vantrel
