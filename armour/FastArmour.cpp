#include "armour/FastArmour.h"

#include <array>
#include <cstring>

#include "armour/Alphabet.h"

namespace vantrel {
namespace {

// How a Base64 character is written: itself, or its two-byte symbol.
struct Spelling {
    char bytes[2];
    std::uint8_t width;
};

constexpr Spelling SpellingOf(char c) {
    for (const Symbol& s : Symbols)
        if (s.plain == c) return {{static_cast<char>(s.first), static_cast<char>(s.second)}, 2};
    return {{c, '\0'}, 1};
}

constexpr std::array<Spelling, 64> kSextetSpelling = [] {
    std::array<Spelling, 64> spelling{};
    for (std::size_t v = 0; v < spelling.size(); ++v) spelling[v] = SpellingOf(Base64Alphabet[v]);
    return spelling;
}();

constexpr Spelling kPadSpelling = SpellingOf('=');

// The four sextets of a group of three bytes, most significant first.
constexpr std::array<std::uint32_t, 4> Sextets(std::uint32_t group) {
    return {group >> 18, (group >> 12) & 63, (group >> 6) & 63, group & 63};
}

std::uint32_t Group(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) group = group << 8 | (i < count ? bytes[i] : 0u);
    return group;
}

// The last 1 or 2 bytes: their characters as Base64Encode computes them (missing bytes as zero), then
// one pad per missing byte. Calls put(spelling) for each character in order.
template <class Put>
void ForEachTailSpelling(const std::uint8_t* bytes, std::size_t count, Put put) {
    const auto sextets = Sextets(Group(bytes, count));
    for (std::size_t j = 0; j <= count; ++j) put(kSextetSpelling[sextets[j]]);
    for (std::size_t j = count; j < 3; ++j) put(kPadSpelling);
}

// Character classes of the decoder: a Base64 value 0..63, or one of these, all 64 or more so that one
// OR of four classes tells whether any of them needs the slow path.
constexpr std::uint8_t kPairLead = 0x40;  // 0x80 or more: starts a two-byte pair
constexpr std::uint8_t kRemoved = 0x41;   // a pair that is no symbol: both bytes vanish
constexpr std::uint8_t kStop = 0xFF;      // "=" or any other byte outside the alphabet: reading ends

constexpr std::array<std::uint8_t, 256> kClass = [] {
    std::array<std::uint8_t, 256> cls{};
    for (std::size_t b = 0; b < cls.size(); ++b)
        cls[b] = b >= 0x80 ? kPairLead : Base64Values[b] >= 0 ? static_cast<std::uint8_t>(Base64Values[b]) : kStop;
    return cls;
}();

// The class of the pair (first, second): the class of its symbol's character, or kRemoved.
std::uint8_t PairClass(unsigned char first, unsigned char second) {
    for (const Symbol& s : Symbols)
        if (s.first == first && s.second == second) return kClass[static_cast<unsigned char>(s.plain)];
    return kRemoved;
}

// Writes the three bytes of a group of four sextets; returns the place after them.
std::uint8_t* PutGroup(std::uint8_t* out, std::uint32_t group) {
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
    return out + 3;
}

}  // namespace

std::size_t ArmouredLength(const std::uint8_t* data, std::size_t length) {
    const std::size_t full = length / 3;
    std::size_t total = 0;
    for (std::size_t g = 0; g < full; ++g)
        for (std::uint32_t s : Sextets(Group(data + 3 * g, 3))) total += kSextetSpelling[s].width;
    if (length % 3) ForEachTailSpelling(data + 3 * full, length % 3, [&total](const Spelling& s) { total += s.width; });
    return total;
}

void WriteArmoured(const std::uint8_t* data, std::size_t length, char* out) {
    const std::size_t full = length / 3;
    std::size_t g = 0;
    // Both bytes of every spelling are stored and the pointer moves by its width: no branch per
    // character. The second byte may land one past a group's text, so this runs only while another
    // group follows to overwrite it.
    for (; g + 1 < full; ++g) {
        for (std::uint32_t s : Sextets(Group(data + 3 * g, 3))) {
            std::memcpy(out, kSextetSpelling[s].bytes, 2);
            out += kSextetSpelling[s].width;
        }
    }
    const auto put = [&out](const Spelling& s) {
        std::memcpy(out, s.bytes, s.width);
        out += s.width;
    };
    for (; g < full; ++g)
        for (std::uint32_t s : Sextets(Group(data + 3 * g, 3))) put(kSextetSpelling[s]);
    if (length % 3) ForEachTailSpelling(data + 3 * full, length % 3, put);
}

std::size_t ReadArmoured(const char* text, std::size_t length, std::uint8_t* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::uint8_t* const start = out;
    std::uint32_t group = 0;
    std::size_t have = 0;  // characters in `group`
    std::size_t p = 0;
    while (p < length) {
        // Four plain characters at a group boundary, the common case, in one step.
        while (have == 0 && p + 4 <= length) {
            const std::uint8_t a = kClass[bytes[p]], b = kClass[bytes[p + 1]];
            const std::uint8_t c = kClass[bytes[p + 2]], d = kClass[bytes[p + 3]];
            if ((a | b | c | d) >= 64) break;
            out = PutGroup(out, std::uint32_t{a} << 18 | std::uint32_t{b} << 12 | std::uint32_t{c} << 6 | d);
            p += 4;
        }
        if (p >= length) break;
        std::uint8_t cls = kClass[bytes[p]];
        if (cls == kPairLead) {
            // A lead byte in the last place pairs with 0x00, which matches no symbol.
            cls = PairClass(bytes[p], p + 1 < length ? bytes[p + 1] : 0x00);
            p += 2;
            if (cls == kRemoved) continue;
        } else {
            p += 1;
        }
        if (cls == kStop) break;
        group = group << 6 | cls;
        if (++have == 4) {
            out = PutGroup(out, group);
            group = 0;
            have = 0;
        }
    }
    // A final group of 2 or 3 characters gives 1 or 2 bytes; the unused low bits are not checked.
    if (have > 1) {
        group <<= 6 * (4 - have);
        for (std::size_t b = 0; b + 1 < have; ++b) *out++ = static_cast<std::uint8_t>(group >> (16 - 8 * b));
    }
    return static_cast<std::size_t>(out - start);
}

}  // namespace vantrel
