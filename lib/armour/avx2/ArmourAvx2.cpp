// Built with AVX2 (armour/CMakeLists.txt), only where the compiler offers it. Everything here but
// ArmourKernelsAvx2 has internal linkage, and nothing from a header is called at run time but the
// intrinsics, the span loop of VectorReadSpan.h (internal, so built here) and LenientReader.h, which
// is built for any x86-64.
#include <immintrin.h>

#include <array>
#include <optional>

#include "armour/Alphabet.h"
#include "armour/ArmourKernels.h"
#include "armour/LenientReader.h"
#include "armour/VectorReadSpan.h"

namespace vantrel {
namespace {

// 32 bytes for one vector register, filled at compile time.
struct Table32 {
    alignas(32) std::uint8_t bytes[32];
};

template <class Fill>
constexpr Table32 MakeTable(Fill fill) {
    Table32 table{};
    for (unsigned i = 0; i < 32; ++i) table.bytes[i] = static_cast<std::uint8_t>(fill(i));
    return table;
}

__m256i Load(const Table32& table) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.bytes)); }

// The symbol of a character, if it has one. A copy, not a pointer into Symbols: GCC cannot compare the
// address of a constant with null at compile time once its null-pointer sanitizer is on (GCC bug 71962).
constexpr std::optional<Symbol> SymbolOf(char c) {
    for (const Symbol& s : Symbols)
        if (s.plain == c) return s;
    return std::nullopt;
}

constexpr unsigned char kSymbolLead = Symbols[0].first;

// The byte that ends the spelling of a 6-bit value: its character, or the second byte of its symbol.
constexpr unsigned char LastByte(unsigned v) {
    const std::optional<Symbol> s = SymbolOf(Base64Alphabet[v]);
    return s ? s->second : static_cast<unsigned char>(Base64Alphabet[v]);
}

// Values map to their last bytes by ranges, each with one offset: the range of a value is found as
// its excess over 51 (0 for 0..51), plus one above 25; that is 0 to 13.
constexpr unsigned RangeOf(unsigned v) { return (v > 51 ? v - 51 : 0) + (v > 25 ? 1 : 0); }
constexpr Table32 kRangeOffsets = MakeTable([](unsigned i) {
    for (unsigned v = 0; v < 64; ++v)
        if (RangeOf(v) == i % 16) return static_cast<unsigned>(LastByte(v) - v) & 0xFF;
    return 0u;
});
static_assert(
    [] {
        for (unsigned v = 0; v < 64; ++v)
            if (((v + kRangeOffsets.bytes[RangeOf(v)]) & 0xFF) != LastByte(v)) return false;
        for (unsigned v = 0; v < 64; ++v)
            if (SymbolOf(Base64Alphabet[v]).has_value() != (v >= 62)) return false;
        for (const Symbol& s : Symbols)
            if (s.first != kSymbolLead) return false;
        return true;
    }(),
    "one offset per range, and symbols for the values 62 and 63 only");

// Encoding: 24 bytes to 32 values. Lane 0 gets bytes 0..11, lane 1 bytes 12..23, and each 32-bit
// lane the bytes b1 b0 b2 b1 of its group of three: as 16-bit words b0b1 and b1b2, each holding two
// values at fixed places, which one multiply each moves into their bytes.
constexpr Table32 kSpreadGroups = MakeTable([](unsigned i) {
    constexpr unsigned pick[4] = {1, 0, 2, 1};
    return 3 * (i % 16 / 4) + pick[i % 4];
});

// The 32 values of the 24 bytes at `in`, one a byte; reads 28 bytes.
__m256i Values24(const std::uint8_t* in) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12));
    const __m256i spread =
        _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), Load(kSpreadGroups));
    // Values 0 and 2 of a group: bits 10..15 of b0b1 and 6..11 of b1b2, shifted down by 10 and 6.
    const __m256i even =
        _mm256_mulhi_epu16(_mm256_and_si256(spread, _mm256_set1_epi32(0x0FC0FC00)), _mm256_set1_epi32(0x04000040));
    // Values 1 and 3: bits 4..9 of b0b1 and 0..5 of b1b2, shifted up into the high byte of each word.
    const __m256i odd =
        _mm256_mullo_epi16(_mm256_and_si256(spread, _mm256_set1_epi32(0x003F03F0)), _mm256_set1_epi32(0x01000010));
    return _mm256_or_si256(even, odd);
}

std::uint32_t SymbolMask(__m256i values) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(values, _mm256_set1_epi8(61))));
}

std::size_t CountSymbols(const std::uint8_t* data, std::size_t length, std::size_t* done) {
    std::size_t symbols = 0;
    std::size_t p = 0;
    for (; p + 28 <= length; p += 24)
        symbols += static_cast<std::size_t>(_mm_popcnt_u32(SymbolMask(Values24(data + p))));
    *done = p;
    return symbols;
}

// For each mask of symbols among eight characters, the shuffle that spells them from a register of
// their last bytes (0..7) and the symbols' first byte (8..15): 8 to 16 bytes.
struct Shuffles {
    alignas(16) std::uint8_t bytes[256][16];
};
constexpr Shuffles kSpellEight = [] {
    Shuffles s{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned at = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if (mask >> i & 1) s.bytes[mask][at++] = 8;
            s.bytes[mask][at++] = static_cast<std::uint8_t>(i);
        }
        while (at < 16) s.bytes[mask][at++] = 0x80;
    }
    return s;
}();

// Writes eight characters (the low half of `eight`) as one 16-byte store; returns the end of their text.
char* PutEight(char* out, __m128i eight, unsigned symbols) {
    const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kSpellEight.bytes[symbols]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(eight, shuffle));
    return out + 8 + _mm_popcnt_u32(symbols);
}

std::size_t WriteBulk(const std::uint8_t* data, std::size_t length, char* out, char** end) {
    std::size_t p = 0;
    // The last store of a block may reach 8 bytes past its text, which the text of the next 6 bytes
    // (8 characters or more) overwrites; the loads read 28 bytes.
    for (; p + 30 <= length; p += 24) {
        const __m256i values = Values24(data + p);
        const std::uint32_t symbols = SymbolMask(values);
        const __m256i last = _mm256_add_epi8(
            values,
            _mm256_shuffle_epi8(Load(kRangeOffsets), _mm256_sub_epi8(_mm256_subs_epu8(values, _mm256_set1_epi8(51)),
                                                                     _mm256_cmpgt_epi8(values, _mm256_set1_epi8(25)))));
        const __m128i leads = _mm_set1_epi8(static_cast<char>(kSymbolLead));
        const __m128i low = _mm256_castsi256_si128(last);
        const __m128i high = _mm256_extracti128_si256(last, 1);
        out = PutEight(out, _mm_unpacklo_epi64(low, leads), symbols & 0xFF);
        out = PutEight(out, _mm_unpackhi_epi64(low, leads), symbols >> 8 & 0xFF);
        out = PutEight(out, _mm_unpacklo_epi64(high, leads), symbols >> 16 & 0xFF);
        out = PutEight(out, _mm_unpackhi_epi64(high, leads), symbols >> 24);
    }
    *end = out;
    return p;
}

// Decoding. A byte is classified by its two nibbles, each looked up in a table of 16 class bits
// (one bit for each set of low nibbles that some high nibble accepts): the byte belongs to the
// alphabet, or is a symbol's lead or the second byte of "+" or "/", when the two lookups share a bit.
constexpr unsigned char kPlusSecond = SymbolOf('+')->second;
constexpr unsigned char kSlashSecond = SymbolOf('/')->second;

// The value a byte reads as on the vector path (the lead, which packing drops, reads as 0), or -1.
constexpr int VectorValue(unsigned b) {
    if (b == kSymbolLead) return 0;
    if (b == kPlusSecond) return Base64Values['+'];
    if (b == kSlashSecond) return Base64Values['/'];
    return Base64Values[b];
}

struct NibbleTables {
    Table32 byHigh, byLow;
};
constexpr NibbleTables kAccepted = [] {
    std::array<unsigned, 16> lowSet{};  // for each high nibble, the low nibbles it accepts
    for (unsigned b = 0; b < 256; ++b)
        if (VectorValue(b) >= 0) lowSet[b >> 4] |= 1u << (b & 15);
    std::array<unsigned, 8> sets{};
    unsigned count = 0;
    NibbleTables t{};
    for (unsigned h = 0; h < 16; ++h) {
        if (lowSet[h] == 0) continue;
        unsigned bit = 0;
        while (bit < count && sets[bit] != lowSet[h]) ++bit;
        if (bit == count) sets[count++] = lowSet[h];  // more than eight sets do not compile
        t.byHigh.bytes[h] = t.byHigh.bytes[h + 16] = static_cast<std::uint8_t>(1u << bit);
    }
    for (unsigned l = 0; l < 16; ++l)
        for (unsigned bit = 0; bit < count; ++bit)
            if (sets[bit] >> l & 1) t.byLow.bytes[l] = t.byLow.bytes[l + 16] |= static_cast<std::uint8_t>(1u << bit);
    return t;
}();

// What to add to a byte for its value, by its high nibble; "/" needs kSlashCorrection more.
constexpr Table32 kRowOffsets = MakeTable([](unsigned i) {
    for (unsigned b = (i % 16) << 4; b < ((i % 16) + 1) << 4; ++b)
        if (VectorValue(b) >= 0 && b != kSymbolLead) return static_cast<unsigned>(VectorValue(b) - static_cast<int>(b));
    return 0u;
});
constexpr int kSlashCorrection = VectorValue('/') - '/' - static_cast<std::int8_t>(kRowOffsets.bytes['/' >> 4]);
static_assert(
    [] {
        for (unsigned b = 0; b < 256; ++b) {
            if (VectorValue(b) < 0 || b == kSymbolLead) continue;
            const int offset = static_cast<std::int8_t>(kRowOffsets.bytes[b >> 4]) + (b == '/' ? kSlashCorrection : 0);
            if (static_cast<std::uint8_t>(b + static_cast<unsigned>(offset)) != VectorValue(b)) return false;
        }
        return true;
    }(),
    "one offset for each high nibble, and one exception");

__m256i Is(__m256i bytes, unsigned char c) { return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(c))); }

std::uint32_t Mask(__m256i where) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(where)); }

// For each mask of kept bytes among eight, the shuffle that packs them to the front.
struct Packs {
    alignas(8) std::uint8_t bytes[256][8];
};
constexpr Packs kKeepEight = [] {
    Packs s{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned at = 0;
        for (unsigned i = 0; i < 8; ++i)
            if (mask >> i & 1) s.bytes[mask][at++] = static_cast<std::uint8_t>(i);
        while (at < 8) s.bytes[mask][at++] = 0x80;
    }
    return s;
}();

// Appends the bytes of the low half of `eight` that `keep` marks; returns the end.
std::uint8_t* KeepEight(std::uint8_t* at, __m128i eight, unsigned keep) {
    _mm_storel_epi64(
        reinterpret_cast<__m128i*>(at),
        _mm_shuffle_epi8(eight, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kKeepEight.bytes[keep]))));
    return at + _mm_popcnt_u32(keep);
}

// 32 values to 24 bytes: four 6-bit values make a 24-bit lane, whose three bytes are gathered.
constexpr Table32 kGroupBytes = MakeTable([](unsigned i) {
    const unsigned j = i % 16;
    return j < 12 ? 4 * (j / 3) + 2 - j % 3 : 0x80;
});

// Writes the 24 bytes that the 32 values (one a byte) at `values` spell.
void Put24(std::uint8_t* out, const std::uint8_t* values) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values));
    const __m256i pairs = _mm256_maddubs_epi16(v, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i lanes = _mm256_shuffle_epi8(groups, Load(kGroupBytes));
    const __m256i bytes = _mm256_permutevar8x32_epi32(lanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(bytes, 1));
}

// A chunk of 32 bytes: when it holds only characters of the alphabet and symbols of "+" and "/",
// appends its characters to `characters`, writes every whole 32 of them as 24 bytes, and returns
// true; otherwise returns false and changes nothing. A symbol may straddle two chunks: `straddling`
// says that the last chunk ended with a symbol's first byte, so that this one starts with its second,
// and is set for the next. Every chunk is 32 bytes on, so that where the next one starts never waits
// for this one's bytes.
bool ReadChunk(const std::uint8_t* in, std::uint8_t* characters, std::size_t& fill, std::size_t& taken,
               std::uint8_t*& out, unsigned& straddling) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
    const __m256i classes =
        _mm256_and_si256(_mm256_shuffle_epi8(Load(kAccepted.byHigh), highNibbles),
                         _mm256_shuffle_epi8(Load(kAccepted.byLow), _mm256_and_si256(bytes, _mm256_set1_epi8(0x0F))));
    const std::uint32_t rejected = Mask(_mm256_cmpeq_epi8(classes, _mm256_setzero_si256()));
    const std::uint32_t leads = Mask(Is(bytes, kSymbolLead));
    const std::uint32_t seconds = Mask(_mm256_or_si256(Is(bytes, kPlusSecond), Is(bytes, kSlashSecond)));
    if (rejected != 0 || seconds != (leads << 1 | straddling)) return false;

    const __m256i slashes = _mm256_and_si256(Is(bytes, '/'), _mm256_set1_epi8(static_cast<char>(kSlashCorrection)));
    const __m256i values =
        _mm256_add_epi8(_mm256_add_epi8(bytes, _mm256_shuffle_epi8(Load(kRowOffsets), highNibbles)), slashes);
    // Every chunk is packed, with or without symbols: about two chunks in three hold one, and a branch
    // on it would be mispredicted more often than the packing costs.
    const std::uint32_t keep = ~leads;
    const __m128i low = _mm256_castsi256_si128(values);
    const __m128i high = _mm256_extracti128_si256(values, 1);
    std::uint8_t* at = characters + fill;
    at = KeepEight(at, low, keep & 0xFF);
    at = KeepEight(at, _mm_unpackhi_epi64(low, low), keep >> 8 & 0xFF);
    at = KeepEight(at, high, keep >> 16 & 0xFF);
    at = KeepEight(at, _mm_unpackhi_epi64(high, high), keep >> 24);
    fill = static_cast<std::size_t>(at - characters);
    WriteSettledGroups<32, Put24>(characters, fill, taken, out);
    straddling = leads >> 31;
    return true;
}

std::size_t ReadSpan(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                     ReadState& state) {
    return ReadSpanInChunks<32, ReadChunk, Put24>(bytes, length, p, until, state);
}

}  // namespace

ArmourKernels ArmourKernelsAvx2() { return {CountSymbols, WriteBulk, ReadSpan, nullptr}; }

}  // namespace vantrel
