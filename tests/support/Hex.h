// Test helpers: byte strings written as hexadecimal, and bit strings written as "0101...".
#pragma once

#include <cstddef>
#include <string>

namespace vantrel::test {

// "01 ff" or "01ff" to the bytes 0x01 0xFF. Spaces are ignored.
inline std::string FromHex(const std::string& hex) {
    std::string out;
    int pending = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        const int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : c - 'A' + 10;
        if (pending < 0) {
            pending = v;
        } else {
            out.push_back(static_cast<char>(pending * 16 + v));
            pending = -1;
        }
    }
    return out;
}

inline std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out.push_back(' ');
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// "0110" to the bit string 0,1,1,0; spaces are ignored.
inline std::string Bits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out.push_back(static_cast<char>(c - '0'));
    return out;
}

}  // namespace vantrel::test
