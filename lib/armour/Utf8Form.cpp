#include "armour/Utf8Form.h"

#include <algorithm>
#include <cstring>

#include "armour/Alphabet.h"

namespace vantrel {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

char* PutUtf8(char* out, char32_t c) {
    // Only the symbols' characters and U+FFFD are written: all three-byte forms.
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return out + 3;
}

// One step of a direction: converts the element at `at` (with `available` bytes from there, and no
// more to come when `last`), advances `out`, and returns the bytes it took; 0 when the element may
// go on in a later piece.
using Step = std::size_t (*)(const unsigned char* at, std::size_t available, bool last, char*& out);

std::size_t StoredStep(const unsigned char* at, std::size_t available, bool last, char*& out) {
    if (at[0] < 0x80) {
        *out++ = static_cast<char>(at[0]);
        return 1;
    }
    if (available < 2 && !last) return 0;
    const unsigned char second = available < 2 ? 0x00 : at[1];
    char32_t c = kReplacement;
    for (const Symbol& s : Symbols)
        if (at[0] == s.first && second == s.second) c = s.codePoint;
    out = PutUtf8(out, c);
    return std::min<std::size_t>(2, available);
}

// The length of the well-formed UTF-8 sequence that `lead` starts (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0; and the range its second byte must lie in.
struct SequenceShape {
    unsigned length;
    unsigned char secondLow;
    unsigned char secondHigh;
};
constexpr SequenceShape ShapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

std::size_t Utf8Step(const unsigned char* at, std::size_t available, bool last, char*& out) {
    const SequenceShape shape = ShapeOf(at[0]);
    bool wellFormed = shape.length > 0;
    for (unsigned k = 1; wellFormed && k < shape.length; ++k) {
        if (k >= available) {
            if (!last) return 0;
            wellFormed = false;
            break;
        }
        const unsigned char low = k == 1 ? shape.secondLow : 0x80;
        const unsigned char high = k == 1 ? shape.secondHigh : 0xBF;
        wellFormed = at[k] >= low && at[k] <= high;
    }
    if (!wellFormed) {
        *out++ = static_cast<char>(at[0]);
        return 1;
    }
    char32_t c = at[0] & (0xFF >> (shape.length + 1));
    for (unsigned k = 1; k < shape.length; ++k) c = c << 6 | (at[k] & 0x3F);
    const Symbol* symbol = nullptr;
    for (const Symbol& s : Symbols)
        if (c == s.codePoint) symbol = &s;
    out[0] = static_cast<char>(symbol ? symbol->first : kNothingPair[0]);
    out[1] = static_cast<char>(symbol ? symbol->second : kNothingPair[1]);
    out += 2;
    return shape.length;
}

// Runs `step` over the carried bytes and then `in`, keeping in `carry` what a later piece may finish.
std::size_t Convert(Step step, Utf8FormCarry& carry, const unsigned char* in, std::size_t length, bool last,
                    char* const out) {
    char* o = out;
    std::size_t i = 0;
    if (carry.count > 0) {
        // The carried bytes with enough of this piece to finish any element that starts among them.
        unsigned char joined[sizeof carry.bytes + 4];
        const std::size_t carried = carry.count;
        const std::size_t borrowed = std::min<std::size_t>(length, 4);
        std::memcpy(joined, carry.bytes, carried);
        if (borrowed > 0) std::memcpy(joined + carried, in, borrowed);
        const std::size_t available = carried + borrowed;
        const bool joinedLast = last && borrowed == length;
        std::size_t p = 0;
        while (p < carried) {
            const std::size_t used = step(joined + p, available - p, joinedLast, o);
            if (used == 0) {
                // Still unfinished, and this piece is shorter than what it lacks.
                carry.count = static_cast<unsigned>(available - p);
                std::memcpy(carry.bytes, joined + p, carry.count);
                return static_cast<std::size_t>(o - out);
            }
            p += used;
        }
        carry.count = 0;
        i = p - carried;
    }
    while (i < length) {
        const std::size_t used = step(in + i, length - i, last, o);
        if (used == 0) {
            carry.count = static_cast<unsigned>(length - i);
            std::memcpy(carry.bytes, in + i, carry.count);
            break;
        }
        i += used;
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t StoredToUtf8(Utf8FormCarry& carry, const unsigned char* in, std::size_t length, bool last, char* out) {
    return Convert(StoredStep, carry, in, length, last, out);
}

std::size_t Utf8ToStored(Utf8FormCarry& carry, const unsigned char* in, std::size_t length, bool last, char* out) {
    return Convert(Utf8Step, carry, in, length, last, out);
}

}  // namespace vantrel
