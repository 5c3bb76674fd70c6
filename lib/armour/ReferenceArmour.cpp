/*
 * Turns cipher bytes into armoured text and reads such text back leniently. Encoding runs
 * Base64Encode and then ReplaceSymbols, which spells "+", "/" and "=" as two-byte symbols.
 * Decoding first runs RestoreSymbols, which turns symbols back and drops every other pair led by a
 * byte of 0x80 or more. Base64Decode then reads the result and stops at the first "=" or byte
 * outside the alphabet.
 */
#include "armour/ReferenceArmour.h"

#include "armour/Alphabet.h"

namespace vantrel {
namespace {

// The number of bytes that a Base64 text of `n` bytes' worth of characters spells, before symbols.
constexpr std::size_t EncodedLength(std::size_t n) { return (n + 2) / 3 * 4; }

}  // namespace

std::string CipherToText(const std::string& cipher) {
    // A 12-byte cipher, for example, gives an empty text, the same as an empty cipher.
    if (cipher.empty() || cipher.size() % 8 != 0) return {};
    return Base64Encode(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size());
}

std::string TextToCipher(const std::string& text) {
    if (text.empty()) return {};
    return Base64Decode(text);
}

std::string Base64Encode(const unsigned char* data, std::size_t length) {
    std::string ret;
    // For 8 bytes this reserves (8 + 2) / 3 * 4 = 12 characters. The symbols that ReplaceSymbols
    // adds later are not counted.
    ret.reserve(EncodedLength(length));
    unsigned char char_array_3[3];
    unsigned char char_array_4[4];
    std::size_t i = 0;
    // Splits the three bytes in char_array_3 into four 6-bit values, high bits first.
    const auto cut = [&] {
        char_array_4[0] = static_cast<unsigned char>(char_array_3[0] >> 2);
        char_array_4[1] = static_cast<unsigned char>(((char_array_3[0] & 0x03) << 4) | (char_array_3[1] >> 4));
        char_array_4[2] = static_cast<unsigned char>(((char_array_3[1] & 0x0F) << 2) | (char_array_3[2] >> 6));
        char_array_4[3] = static_cast<unsigned char>(char_array_3[2] & 0x3F);
    };
    for (std::size_t n = 0; n < length; ++n) {
        char_array_3[i++] = data[n];
        if (i == 3) {
            cut();
            for (unsigned char v : char_array_4) ret.push_back(Base64Alphabet[v]);
            i = 0;
        }
    }
    if (i != 0) {
        // With i bytes left over, the missing bytes are zeroed and i + 1 characters are written,
        // followed by 3 - i "=". For 8 bytes: two whole groups, then i = 2 gives three characters
        // and one "=", 12 in all.
        for (std::size_t j = i; j < 3; ++j) char_array_3[j] = 0;
        cut();
        for (std::size_t j = 0; j < i + 1; ++j) ret.push_back(Base64Alphabet[char_array_4[j]]);
        ret.append(3 - i, '=');
    }
    return ReplaceSymbols(ret);
}

std::string ReplaceSymbols(const std::string& text) {
    std::string _out_str;
    // Each replaced character grows from one byte to two, so half again as much is reserved.
    _out_str.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        bool replaced = false;
        for (const Symbol& s : Symbols) {
            if (c == s.plain) {
                _out_str.push_back(static_cast<char>(s.first));
                _out_str.push_back(static_cast<char>(s.second));
                replaced = true;
                break;
            }
        }
        if (!replaced) _out_str.push_back(c);
    }
    return _out_str;
}

std::string RestoreSymbols(const std::string& text) {
    std::string _out_str;
    _out_str.reserve(text.size());
    std::size_t p = 0;
    while (p < text.size()) {
        const auto first = static_cast<unsigned char>(text[p]);
        if (first < 0x80) {
            _out_str.push_back(static_cast<char>(first));
            p += 1;
            continue;
        }
        // The last byte has no partner; it pairs with 0x00, which matches no symbol.
        const unsigned char second = p + 1 < text.size() ? static_cast<unsigned char>(text[p + 1]) : 0x00;
        for (const Symbol& s : Symbols) {
            if (first == s.first && second == s.second) {
                _out_str.push_back(s.plain);
                break;
            }
        }
        // The pair is consumed whether or not it matched, even when the second byte is ASCII. A
        // high byte at the end moves p past the size, which ends the loop.
        p += 2;
    }
    return _out_str;
}

bool IsBase64(unsigned char c) { return Base64Values[c] >= 0; }

std::string Base64Decode(const std::string& text) {
    const std::string _encoded_string = RestoreSymbols(text);
    std::string ret;
    ret.reserve(_encoded_string.size() / 4 * 3 + 2);
    unsigned char char_array_4[4];
    std::size_t i = 0;
    const auto emit = [&](std::size_t count) {
        // The four values form 24 bits, and byte b is taken from bits 16 - 8b upward, so emit(2)
        // writes only the top two bytes.
        const unsigned group = (static_cast<unsigned>(char_array_4[0]) << 18) |
                               (static_cast<unsigned>(char_array_4[1]) << 12) |
                               (static_cast<unsigned>(char_array_4[2]) << 6) | char_array_4[3];
        for (std::size_t b = 0; b < count; ++b) ret.push_back(static_cast<char>((group >> (16 - 8 * b)) & 0xFF));
    };
    for (const char ch : _encoded_string) {
        const auto c = static_cast<unsigned char>(ch);
        // Breaks rather than skips, so valid characters after the stop are ignored.
        if (c == '=' || !IsBase64(c)) break;
        char_array_4[i++] = static_cast<unsigned char>(Base64Values[c]);
        if (i == 4) {
            emit(3);
            i = 0;
        }
    }
    // A lone leftover character carries only 6 bits and gives no byte. Two leftover characters
    // give one byte and three give two.
    if (i > 1) {
        for (std::size_t j = i; j < 4; ++j) char_array_4[j] = 0;
        emit(i - 1);
    }
    return ret;
}

}  // namespace vantrel
