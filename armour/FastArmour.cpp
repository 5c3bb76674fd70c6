#include "armour/FastArmour.h"

#include <array>
#include <bit>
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

// Two characters at once: the spelling of the sextet pair v (first sextet in the high six bits), its
// bytes in a word whose least significant byte comes first in the text, and its width of 2 to 4 bytes.
// 16 KiB and 4 KiB: a 12-bit step halves the lookups per character and stays within the L1 cache.
constexpr std::array<std::uint32_t, 4096> kPairBytes = [] {
    std::array<std::uint32_t, 4096> bytes{};
    for (std::size_t v = 0; v < bytes.size(); ++v) {
        const Spelling& first = kSextetSpelling[v >> 6];
        const Spelling& second = kSextetSpelling[v & 63];
        std::uint32_t word = 0;
        unsigned at = 0;
        for (const Spelling* s : {&first, &second})
            for (std::size_t i = 0; i < s->width; ++i, at += 8)
                word |= std::uint32_t{static_cast<unsigned char>(s->bytes[i])} << at;
        bytes[v] = word;
    }
    return bytes;
}();

constexpr std::array<std::uint8_t, 4096> kPairWidth = [] {
    std::array<std::uint8_t, 4096> width{};
    for (std::size_t v = 0; v < width.size(); ++v)
        width[v] = static_cast<std::uint8_t>(kSextetSpelling[v >> 6].width + kSextetSpelling[v & 63].width);
    return width;
}();

// The six bytes at `bytes` as a number, the first most significant: two groups of three.
std::uint64_t LoadSixBytes(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 6; ++i) value = value << 8 | bytes[i];
    return value;
}

// Stores the low `Count` bytes of `value`, least significant first, as one unaligned store.
template <std::size_t Count, class Word>
void StoreLittleEndian(void* at, Word value) {
    static_assert(Count == sizeof(Word));
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, Count);
    } else {
        auto* bytes = static_cast<std::uint8_t*>(at);
        for (std::size_t i = 0; i < Count; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Writes the spelling of the sextet pair `v` as four bytes and moves past its width: up to two bytes
// beyond the spelling are written, for the next spelling to overwrite.
char* PutPairOver(char* out, std::uint64_t v) {
    StoreLittleEndian<4>(out, kPairBytes[v]);
    return out + kPairWidth[v];
}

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

// Every symbol starts with the same byte, so a symbol's class can be looked up by its second byte.
constexpr unsigned char kSymbolLead = Symbols[0].first;
static_assert([] {
    for (const Symbol& s : Symbols)
        if (s.first != kSymbolLead) return false;
    return true;
}());

// The class of the pair (kSymbolLead, second): that of its symbol's character, or kRemoved.
constexpr std::array<std::uint8_t, 256> kSymbolClass = [] {
    std::array<std::uint8_t, 256> cls{};
    cls.fill(kRemoved);
    for (const Symbol& s : Symbols) cls[s.second] = kClass[static_cast<unsigned char>(s.plain)];
    return cls;
}();

// Stores the eight bytes of `value`, most significant first, as one unaligned store.
void StoreBigEndian(std::uint8_t* at, std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(at, &value, 8);
}

// The class of the pair (first, second): the class of its symbol's character, or kRemoved.
std::uint8_t PairClass(unsigned char first, unsigned char second) {
    return first == kSymbolLead ? kSymbolClass[second] : kRemoved;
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
    std::size_t g = 0;
    for (; g + 2 <= full; g += 2) {
        const std::uint64_t six = LoadSixBytes(data + 3 * g);
        total += std::size_t{kPairWidth[six >> 36]} + kPairWidth[(six >> 24) & 4095] + kPairWidth[(six >> 12) & 4095] +
                 kPairWidth[six & 4095];
    }
    for (; g < full; ++g) {
        const std::uint32_t group = Group(data + 3 * g, 3);
        total += std::size_t{kPairWidth[group >> 12]} + kPairWidth[group & 4095];
    }
    if (length % 3) ForEachTailSpelling(data + 3 * full, length % 3, [&total](const Spelling& s) { total += s.width; });
    return total;
}

void WriteArmoured(const std::uint8_t* data, std::size_t length, char* out) {
    const std::size_t full = length / 3;
    std::size_t g = 0;
    // Two groups a step, each pair of characters stored as four bytes whatever its width: no branch
    // per character. A store may reach two bytes past its spelling, so this runs only while another
    // group follows, whose four characters overwrite them.
    for (; g + 2 < full; g += 2) {
        const std::uint64_t six = LoadSixBytes(data + 3 * g);
        out = PutPairOver(out, six >> 36);
        out = PutPairOver(out, (six >> 24) & 4095);
        out = PutPairOver(out, (six >> 12) & 4095);
        out = PutPairOver(out, six & 4095);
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
    std::uint64_t group = 0;  // the sextets of the characters read since the last whole group
    unsigned have = 0;        // how many
    std::size_t p = 0;
    while (p < length) {
        // Eight bytes a step while eight remain: their leading plain characters join the `have`
        // pending ones, and the groups they complete go out in one eight-byte store. The bytes stored
        // beyond those groups stay within ReadArmouredBound (each group so far took at least four
        // bytes of text, and eight remain), and later groups overwrite them. A symbol for a character
        // of the alphabet is taken here too; anything else goes to the byte-wise path below.
        while (p + 8 <= length) {
            std::uint64_t eight = 0;
            std::uint8_t cls[8];
            std::uint8_t classes = 0;
            for (unsigned i = 0; i < 8; ++i) {
                cls[i] = kClass[bytes[p + i]];
                classes |= cls[i];
                eight |= std::uint64_t{cls[i] & 63u} << (42 - 6 * i);
            }
            const unsigned pendingBits = 6 * have;
            const std::uint64_t pendingMask = (std::uint64_t{1} << pendingBits) - 1;
            if (classes < 64) {
                // With up to three pending characters, eleven would overflow a word: two halves.
                const std::uint64_t first = group << 24 | eight >> 24;
                const std::uint64_t second = (first & pendingMask) << 24 | (eight & 0xFFFFFF);
                group = second & pendingMask;
                StoreBigEndian(out, (first >> pendingBits) << 40 | (second >> pendingBits) << 16);
                out += 6;
                p += 8;
                continue;
            }
            // The plain characters up to the first other byte, and a symbol there when its pair lies
            // within the eight, join the pending ones without a branch that depends on the text.
            unsigned notPlain = 0;
            for (unsigned i = 0; i < 8; ++i) notPlain |= unsigned{cls[i] >= 64} << i;
            const auto plain = static_cast<unsigned>(std::countr_zero(notPlain));  // 0..7
            const std::uint8_t symbol =
                plain < 7 && bytes[p + plain] == kSymbolLead ? kSymbolClass[bytes[p + plain + 1]] : kStop;
            const unsigned taken = symbol < 64 ? 1 : 0;
            const unsigned total = have + plain + taken;  // at most 10 characters: 60 bits
            const unsigned left = total % 4;
            const unsigned groups = total / 4;
            const std::uint64_t all = ((group << (6 * plain) | eight >> (6 * (8 - plain))) << (6 * taken)) | (symbol & 63u) * taken;
            // Shifted in two steps, so that no whole group (groups == 0) is no 64-bit shift.
            StoreBigEndian(out, (all >> (6 * left)) << (63 - 24 * groups) << 1);
            out += 3 * groups;
            group = all & ((std::uint64_t{1} << (6 * left)) - 1);
            have = left;
            p += plain + 2 * taken;
            if (!taken) break;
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
            out = PutGroup(out, static_cast<std::uint32_t>(group));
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
