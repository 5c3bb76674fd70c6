/*
 * Moves bits between 8 bytes and 64 one-bit entries, least significant bit first, and rotates or
 * XORs ranges of entries; each function checks sizes before writing, so a false return leaves its
 * arguments unchanged.
 */
#include "cipher/BitString.h"

namespace vantrel {

bool BytesToBits(const std::string& bytes, std::string& bits) {
    if (bytes.size() != 8 || bits.size() != 64) return false;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Entry 8*i + j takes bit j of byte i: byte 0x05 gives entries 1,0,1,0,0,0,0,0.
        for (std::size_t j = 0; j < 8; ++j) bits[8 * i + j] = static_cast<char>((byte >> j) & 1u);
    }
    return true;
}

bool BitsToBytes(const std::string& bits, std::string& bytes) {
    if (bits.size() < 64 || bytes.size() != 8) return false;
    bytes.assign(8, '\0');
    for (std::size_t i = 0; i < 8; ++i) {
        unsigned byte = 0;
        for (std::size_t j = 0; j < 8; ++j)
            byte |= static_cast<unsigned>(static_cast<unsigned char>(bits[8 * i + j])) << j;
        bytes[i] = static_cast<char>(byte);
    }
    return true;
}

bool RotateLeft(std::string& s, std::size_t a, std::size_t b, std::size_t c) {
    if (b > s.size() || a >= b) return false;
    const std::size_t width = b - a;
    // Rotating "abcd" (a=0, b=4) by c=5 is a rotation by 1: "bcd" then "a" gives "bcda".
    c %= width;
    std::string tmpStr = s.substr(a + c, width - c);
    tmpStr.append(s, a, c);
    s.replace(a, width, tmpStr);
    return true;
}

bool XorBits(std::string& s, const std::string& other, std::size_t n) {
    if (s.size() < n || other.size() < n) return false;
    for (std::size_t k = 0; k < n; ++k) s[k] = static_cast<char>(s[k] ^ other[k]);
    return true;
}

}  // namespace vantrel
