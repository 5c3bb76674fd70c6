#include "armour/LenientReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "armour/Alphabet.h"

namespace vantrel {
namespace {

// Character classes of the reader: a Base64 value 0..63, or one of these, all 64 or more so that one
// OR of eight classes tells whether any of them needs the byte-wise path.
constexpr std::uint8_t kPairLead = 0x40;  // 0x80 or more: starts a two-byte pair
constexpr std::uint8_t kRemoved = 0x41;   // a pair that is no symbol: both bytes vanish
constexpr std::uint8_t kStop = 0xFF;      // "=" or any other byte outside the alphabet: reading ends

constexpr std::array<std::uint8_t, 256> kClass = [] {
    std::array<std::uint8_t, 256> cls{};
    for (std::size_t b = 0; b < cls.size(); ++b)
        cls[b] = b >= 0x80 ? kPairLead : Base64Values[b] >= 0 ? static_cast<std::uint8_t>(Base64Values[b]) : kStop;
    return cls;
}();

// kPlacedValue[i][b]: the value of byte b as character i of a group, at its place in the group's
// three bytes, which fill the top 24 bits; or kNotPlainBit for a byte that is not a Base64 character.
// One lookup per character and one test per group, for ReadShortText.
constexpr std::uint32_t kNotPlainBit = 1;
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlacedValue = [] {
    std::array<std::array<std::uint32_t, 256>, 4> placed{};
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t b = 0; b < 256; ++b)
            placed[i][b] = kClass[b] < 64 ? std::uint32_t{kClass[b]} << (26 - 6 * i) : kNotPlainBit;
    return placed;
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

// Stores the four bytes of `value`, most significant first, as one unaligned store.
void StoreBigEndian32(std::uint8_t* at, std::uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
    std::memcpy(at, &value, 4);
}

// The class of the pair (first, second): the class of its symbol's character, or kRemoved.
std::uint8_t PairClass(unsigned char first, unsigned char second) {
    return first == kSymbolLead ? kSymbolClass[second] : kRemoved;
}

// The class of the element at `p`, a byte or the pair that a lead byte starts, and `p` moved past it.
[[gnu::always_inline]] inline std::uint8_t NextElement(const unsigned char* bytes, std::size_t length, std::size_t& p) {
    const std::uint8_t cls = kClass[bytes[p]];
    if (cls != kPairLead) {
        p += 1;
        return cls;
    }
    // A lead byte in the last place pairs with 0x00, which matches no symbol.
    const std::uint8_t pair = PairClass(bytes[p], p + 1 < length ? bytes[p + 1] : 0x00);
    p += 2;
    return pair;
}

// The classes of the eight bytes at `bytes`, the first in the least significant byte.
std::uint64_t EightClasses(const unsigned char* bytes) {
    std::uint8_t cls[8];
    for (unsigned i = 0; i < 8; ++i) cls[i] = kClass[bytes[i]];
    std::uint64_t word;
    std::memcpy(&word, cls, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The bits that only classes other than a Base64 value have (all of them are 64 or more).
constexpr std::uint64_t kNotValueBits = 0xC0C0C0C0C0C0C0C0;

// The low six bits of each class in EightClasses, joined into 48 bits with the first class most
// significant: pairs into 12 bits, then fours into 24, then all eight, a few operations a step.
std::uint64_t PackedValues(std::uint64_t classes) {
    const std::uint64_t values = classes & 0x3F3F3F3F3F3F3F3F;
    const std::uint64_t pairs = (values & 0x00FF00FF00FF00FF) << 6 | ((values >> 8) & 0x00FF00FF00FF00FF);
    const std::uint64_t fours = (pairs & 0x0000FFFF0000FFFF) << 12 | ((pairs >> 16) & 0x0000FFFF0000FFFF);
    return (fours & 0xFFFFFFFF) << 24 | fours >> 32;
}

// Writes the three bytes of a group of four sextets; returns the place after them.
std::uint8_t* PutGroup(std::uint8_t* out, std::uint32_t group) {
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
    return out + 3;
}

// Takes one character of value `value` (0..63).
void Take(ReadState& state, std::uint8_t value) {
    state.group = state.group << 6 | value;
    if (++state.have == 4) {
        state.out = PutGroup(state.out, static_cast<std::uint32_t>(state.group));
        state.group = 0;
        state.have = 0;
    }
}

}  // namespace

std::size_t ReadLenient(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                        ReadState& state) {
    std::uint8_t* out = state.out;
    std::uint64_t group = state.group;
    unsigned have = state.have;
    while (p < until) {
        // Eight bytes a step while eight remain before `until`: their leading plain characters join
        // the `have` pending ones, and the groups they complete go out in one eight-byte store. The
        // bytes stored beyond those groups stay within ReadArmouredBound (see ReadState, and eight
        // bytes of text remain), and later groups overwrite them. A symbol for a character of the
        // alphabet is taken here too; anything else goes to the byte-wise path below.
        while (p + 8 <= until) {
            const std::uint64_t classes = EightClasses(bytes + p);
            const std::uint64_t eight = PackedValues(classes);
            const std::uint64_t notPlain = classes & kNotValueBits;
            const unsigned pendingBits = 6 * have;
            const std::uint64_t pendingMask = (std::uint64_t{1} << pendingBits) - 1;
            if (notPlain == 0) {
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
            const auto plain = static_cast<unsigned>(std::countr_zero(notPlain)) / 8;  // 0..7
            const std::uint8_t symbol =
                plain < 7 && bytes[p + plain] == kSymbolLead ? kSymbolClass[bytes[p + plain + 1]] : kStop;
            const unsigned taken = symbol < 64 ? 1 : 0;
            const unsigned total = have + plain + taken;  // at most 10 characters: 60 bits
            const unsigned left = total % 4;
            const unsigned groups = total / 4;
            const std::uint64_t all = ((group << (6 * plain) | eight >> (6 * (8 - plain))) << (6 * taken)) |
                                      (symbol & 63u) * taken;
            // Shifted in two steps, so that no whole group (groups == 0) is no 64-bit shift.
            StoreBigEndian(out, (all >> (6 * left)) << (63 - 24 * groups) << 1);
            out += 3 * groups;
            group = all & ((std::uint64_t{1} << (6 * left)) - 1);
            have = left;
            p += plain + 2 * taken;
            if (!taken) break;
        }
        if (p >= until) break;
        const std::uint8_t cls = NextElement(bytes, length, p);
        if (cls == kRemoved) continue;
        if (cls == kStop) {
            state.stopped = true;
            break;
        }
        group = group << 6 | cls;
        if (++have == 4) {
            out = PutGroup(out, static_cast<std::uint32_t>(group));
            group = 0;
            have = 0;
        }
    }
    state.out = out;
    state.group = group;
    state.have = have;
    return p;
}

void PushCharacters(ReadState& state, const std::uint8_t* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Take(state, values[i]);
}

unsigned TakePending(ReadState& state, std::uint8_t* values) {
    const unsigned have = state.have;
    for (unsigned i = 0; i < have; ++i) values[i] = static_cast<std::uint8_t>((state.group >> 6 * (have - 1 - i)) & 63);
    state.group = 0;
    state.have = 0;
    return have;
}

std::size_t ReadShortText(const unsigned char* bytes, std::size_t length, std::uint8_t* out) {
    std::uint8_t* const start = out;
    std::uint32_t group = 0;
    unsigned have = 0;
    std::size_t p = 0;
    while (p < length) {
        // Whole groups of plain characters go out as one store of four bytes each, the last of which
        // the next group overwrites: the bound leaves two bytes past the groups.
        if (have == 0) {
            for (; p + 4 <= length; p += 4, out += 3) {
                const std::uint32_t placed = kPlacedValue[0][bytes[p]] | kPlacedValue[1][bytes[p + 1]] |
                                             kPlacedValue[2][bytes[p + 2]] | kPlacedValue[3][bytes[p + 3]];
                if ((placed & kNotPlainBit) != 0) break;
                StoreBigEndian32(out, placed);
            }
            if (p >= length) break;
        }
        const std::uint8_t cls = NextElement(bytes, length, p);
        if (cls == kRemoved) continue;
        if (cls == kStop) break;
        group = group << 6 | cls;
        if (++have == 4) {
            out = PutGroup(out, group);
            group = 0;
            have = 0;
        }
    }
    ReadState state{out, group, have, false};
    return static_cast<std::size_t>(FinishRead(state) - start);
}

LenientElement ElementAt(const unsigned char* bytes, std::size_t length, std::size_t p) {
    std::size_t next = p;
    const std::uint8_t cls = NextElement(bytes, length, next);
    const auto size = static_cast<std::uint8_t>(std::min<std::size_t>(next, length) - p);
    if (cls == kRemoved) return {LenientElement::Nothing, 0, size};
    if (cls == kStop) return {LenientElement::Stop, 0, size};
    return {LenientElement::Character, cls, size};
}

std::uint8_t* FinishRead(ReadState& state) {
    if (state.have > 1) {
        const std::uint64_t group = state.group << 6 * (4 - state.have);
        for (std::size_t b = 0; b + 1 < state.have; ++b)
            *state.out++ = static_cast<std::uint8_t>(group >> (16 - 8 * b));
    }
    state.group = 0;
    state.have = 0;
    return state.out;
}

}  // namespace vantrel
