/*
 * Converts between bytes and lowercase hexadecimal and spots an armour symbol in UTF-8 form.
 * FromHex reads a whole text at once; StreamForms.cpp repeats its loop for input that arrives in
 * parts, and both use HexValue.
 */
#include "programs/vantrel-codec/TextForms.h"

#include <algorithm>
#include <string>

#include "programs/vantrel-codec/Errors.h"

namespace vantrel::cli {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool HoldsUtf8Symbols(std::string_view text) {
    // Writing the bound as i + 3 <= size avoids unsigned underflow; a text shorter than three
    // bytes returns false.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        for (const auto& form : Utf8SymbolForms) {
            // Bytes are compared as unsigned char, because char may be signed and would never
            // equal a form byte of 0x80 or above.
            if (std::equal(form.begin(), form.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                           [](unsigned char f, char t) { return f == static_cast<unsigned char>(t); }))
                return true;
        }
    }
    return false;
}

std::string ToHex(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    // Two digits per byte fill a buffer sized in advance, e.g. byte 0xA7 writes 'a' then '7'.
    std::string out(bytes.size() * 2, '\0');
    char* at = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *at++ = digits[b >> 4];
        *at++ = digits[b & 15];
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
        // The offset counts skipped white space too, so it is a position in the given text.
        if (value < 0) throw BadData("not hexadecimal at offset " + std::to_string(i));
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    // A digit still waiting at the end has no partner.
    if (high >= 0) throw BadData("odd number of hexadecimal digits");
    return out;
}

}  // namespace vantrel::cli
