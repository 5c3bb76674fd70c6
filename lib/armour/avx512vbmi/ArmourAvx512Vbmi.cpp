// Built with AVX-512 BW, VBMI and VBMI2 and with BMI2 (armour/CMakeLists.txt), only where the compiler
// offers them. Everything here but ArmourKernelsAvx512Vbmi has internal linkage, and nothing from a header
// is called at run time but the intrinsics, the span loop of VectorReadSpan.h (internal, so built
// here) and LenientReader.h, which is built for any x86-64.
#include <immintrin.h>

// GCC 12 takes the deliberately undefined source operand of its unmasked AVX-512 intrinsics for an
// uninitialised variable.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

#include <optional>

#include "armour/Alphabet.h"
#include "armour/ArmourKernels.h"
#include "armour/LenientReader.h"
#include "armour/VectorReadSpan.h"

namespace vantrel {
namespace {

// 64 bytes for one vector register, filled at compile time.
struct Table64 {
    alignas(64) std::uint8_t bytes[64];
};

template <class Fill>
constexpr Table64 MakeTable(Fill fill) {
    Table64 table{};
    for (unsigned i = 0; i < 64; ++i) table.bytes[i] = static_cast<std::uint8_t>(fill(i));
    return table;
}

__m512i Load(const Table64& table) { return _mm512_load_si512(table.bytes); }

// The symbol of a character, if it has one. A copy, not a pointer into Symbols: GCC cannot compare the
// address of a constant with null at compile time once its null-pointer sanitizer is on (GCC bug 71962).
constexpr std::optional<Symbol> SymbolOf(char c) {
    for (const Symbol& s : Symbols)
        if (s.plain == c) return s;
    return std::nullopt;
}

// The byte that ends the spelling of each 6-bit value: its character, or the second byte of its
// symbol. The symbols' first byte is the same for all and is written apart.
constexpr Table64 kLastByte = MakeTable([](unsigned v) {
    const std::optional<Symbol> s = SymbolOf(Base64Alphabet[v]);
    return s ? s->second : static_cast<unsigned char>(Base64Alphabet[v]);
});
constexpr unsigned char kSymbolLead = Symbols[0].first;

// The characters written as symbols are exactly the values 62 and 63: (v & 62) == 62.
static_assert(SymbolOf(Base64Alphabet[62]) && SymbolOf(Base64Alphabet[63]) && [] {
    for (unsigned v = 0; v < 62; ++v)
        if (SymbolOf(Base64Alphabet[v])) return false;
    for (const Symbol& s : Symbols)
        if (s.first != kSymbolLead) return false;
    return true;
}());
constexpr std::uint8_t kSymbolValues = 62;

// Encoding: 48 bytes to 64 values. Each 32-bit lane gets the bytes b1 b0 b2 b1 of its group of three,
// so that every 6-bit value lies within one lane at a fixed offset, where vpmultishiftqb finds it:
// in the group b0 b1 b2 the values start at bits 10, 4, 22 and 16 of the lane.
constexpr Table64 kSpreadGroups = MakeTable([](unsigned i) {
    constexpr unsigned pick[4] = {1, 0, 2, 1};
    return 3 * (i / 4) + pick[i % 4];
});
constexpr Table64 kValueOffsets = MakeTable([](unsigned i) {
    constexpr unsigned offset[4] = {10, 4, 22, 16};
    return offset[i % 4] + 32 * (i / 4 % 2);
});

// The 64 values (in the low six bits of each byte) of 48 bytes.
__m512i ValuesOf48(__m512i bytes) {
    return _mm512_multishift_epi64_epi8(Load(kValueOffsets), _mm512_permutexvar_epi8(Load(kSpreadGroups), bytes));
}

// The 64 values of the 48 bytes at `in`; reads 64 bytes.
__m512i Values48(const std::uint8_t* in) { return ValuesOf48(_mm512_loadu_si512(in)); }

__mmask64 SymbolMask(__m512i values) {
    const __m512i symbolBits = _mm512_set1_epi8(kSymbolValues);
    return _mm512_cmpeq_epi8_mask(_mm512_and_si512(values, symbolBits), symbolBits);
}

std::size_t CountSymbols(const std::uint8_t* data, std::size_t length, std::size_t* done) {
    std::size_t symbols = 0;
    std::size_t p = 0;
    for (; p + 64 <= length; p += 48)
        symbols += static_cast<std::size_t>(_mm_popcnt_u64(SymbolMask(Values48(data + p))));
    *done = p;
    return symbols;
}

// Writes the 32 characters whose last bytes are in the low half of `last`, `symbols` marking those
// written as symbols, as one 64-byte store; returns the end of their text (32 to 64 bytes on).
// Each character takes the slots 2i (its symbol's first byte, when it has one) and 2i + 1; the slots
// taken, packed, say where in the text each last byte goes.
char* PutCharacters32(char* out, __m512i last, std::uint32_t symbols) {
    constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAull;
    const std::uint64_t slots = kOdd | _pdep_u64(symbols, ~kOdd);
    const std::uint64_t lastAt = _pext_u64(kOdd, slots);
    const __m512i text = _mm512_mask_expand_epi8(_mm512_set1_epi8(static_cast<char>(kSymbolLead)), lastAt, last);
    _mm512_storeu_si512(out, text);
    return out + 32 + _mm_popcnt_u32(symbols);
}

// The lowest `count` bits (at most 64).
std::uint64_t LowBits(std::size_t count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

constexpr unsigned char kPadSecond = SymbolOf('=')->second;
static_assert(SymbolOf('=')->first == kSymbolLead);

// The whole text of at most 24 bytes: its characters and pads (a third of a group or two missing,
// one "=" each) are at most 32, all written by one expanding store.
char* WriteShort(const std::uint8_t* data, std::size_t length, char* out) {
    // One masked load: nothing past the bytes is read, and the missing ones of a last group are zero.
    const __m512i values = ValuesOf48(_mm512_maskz_loadu_epi8(LowBits(length), data));
    const std::size_t characters = (4 * length + 2) / 3;
    const std::size_t written = (length + 2) / 3 * 4;
    const std::uint64_t pads = LowBits(written) & ~LowBits(characters);
    const std::uint32_t symbols = static_cast<std::uint32_t>((SymbolMask(values) & LowBits(characters)) | pads);
    const __m512i last = _mm512_mask_blend_epi8(pads, _mm512_permutexvar_epi8(values, Load(kLastByte)),
                                                _mm512_set1_epi8(static_cast<char>(kPadSecond)));
    PutCharacters32(out, last, symbols);
    return out + written + _mm_popcnt_u32(symbols);
}

std::size_t WriteBulk(const std::uint8_t* data, std::size_t length, char* out, char** end) {
    std::size_t p = 0;
    // A block's text may be followed by up to 32 bytes of its last store, which the text of the next
    // 24 bytes (32 characters or more) overwrites; the load reads 64 bytes.
    for (; p + 72 <= length; p += 48) {
        const __m512i values = Values48(data + p);
        const std::uint64_t symbols = SymbolMask(values);
        const __m512i last = _mm512_permutexvar_epi8(values, Load(kLastByte));
        out = PutCharacters32(out, last, static_cast<std::uint32_t>(symbols));
        out = PutCharacters32(out, _mm512_castsi256_si512(_mm512_extracti64x4_epi64(last, 1)),
                              static_cast<std::uint32_t>(symbols >> 32));
    }
    *end = out;
    return p;
}

// Decoding. The value of each byte below 0x80 as a character, or 0x80 when it is none ("=" included);
// a byte of 0x80 or more sets the high bit itself when or'ed in.
struct Table128 {
    Table64 low, high;
};
constexpr Table128 kAsciiValues = [] {
    Table128 t{};
    for (unsigned b = 0; b < 128; ++b) {
        const std::int8_t v = Base64Values[b];
        (b < 64 ? t.low : t.high).bytes[b % 64] = v >= 0 ? static_cast<std::uint8_t>(v) : 0x80;
    }
    return t;
}();

// The value of a symbol's character by the low six bits of its second byte (only those of "+" and
// "/": the pad symbol stops reading, so its pair never takes the fast path).
constexpr Table64 kSymbolValueBySecond = MakeTable([](unsigned i) {
    for (const Symbol& s : Symbols)
        if ((s.second & 63u) == i && Base64Values[static_cast<unsigned char>(s.plain)] >= 0)
            return static_cast<unsigned>(Base64Values[static_cast<unsigned char>(s.plain)]);
    return 0u;
});
constexpr unsigned char kPlusSecond = SymbolOf('+')->second;
constexpr unsigned char kSlashSecond = SymbolOf('/')->second;

// 64 values to 48 bytes: four 6-bit values make a 24-bit lane, whose three bytes are gathered.
constexpr Table64 kGroupBytes = MakeTable([](unsigned i) { return i < 48 ? 4 * (i / 3) + 2 - i % 3 : 0; });

// Writes the 48 bytes that the 64 values (one a byte) spell.
void Put48(std::uint8_t* out, __m512i values) {
    const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
    const __m512i groups = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
    const __m512i bytes = _mm512_permutexvar_epi8(Load(kGroupBytes), groups);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_castsi512_si256(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm512_extracti32x4_epi32(bytes, 2));
}

// Writes the 48 bytes that the 64 values (one a byte) at `values`, 64-byte aligned, spell.
void PutValues48(std::uint8_t* out, const std::uint8_t* values) { Put48(out, _mm512_load_si512(values)); }

// A chunk of 64 bytes: when it holds only characters of the alphabet and symbols of "+" and "/",
// appends its characters to `characters`, writes every whole 64 of them as 48 bytes, and returns
// true; otherwise returns false and changes nothing. A symbol may straddle two chunks: `straddling`
// says that the last chunk ended with a symbol's first byte, so that this one starts with its second,
// and is set for the next. Every chunk is 64 bytes on, so that where the next one starts never waits
// for this one's bytes.
bool ReadChunk(const std::uint8_t* in, std::uint8_t* characters, std::size_t& fill, std::size_t& taken,
               std::uint8_t*& out, unsigned& straddling) {
    const __m512i bytes = _mm512_loadu_si512(in);
    const __m512i ascii = _mm512_permutex2var_epi8(Load(kAsciiValues.low), bytes, Load(kAsciiValues.high));
    const __mmask64 plain = ~_mm512_movepi8_mask(_mm512_or_si512(ascii, bytes));
    const __mmask64 leads = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(kSymbolLead)));
    const __mmask64 seconds = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(kPlusSecond))) |
                              _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(kSlashSecond)));
    if ((plain | leads | seconds) != ~std::uint64_t{0} || seconds != (leads << 1 | straddling)) return false;

    const __m512i values = _mm512_mask_permutexvar_epi8(ascii, seconds, bytes, Load(kSymbolValueBySecond));
    _mm512_storeu_si512(characters + fill, _mm512_maskz_compress_epi8(~leads, values));
    fill += static_cast<std::size_t>(_mm_popcnt_u64(~leads));
    WriteSettledGroups<64, PutValues48>(characters, fill, taken, out);
    straddling = static_cast<unsigned>(leads >> 63);
    return true;
}

std::size_t ReadSpan(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                     ReadState& state) {
    return ReadSpanInChunks<64, ReadChunk, PutValues48>(bytes, length, p, until, state);
}

}  // namespace

ArmourKernels ArmourKernelsAvx512Vbmi() { return {CountSymbols, WriteBulk, ReadSpan, WriteShort}; }

}  // namespace vantrel
