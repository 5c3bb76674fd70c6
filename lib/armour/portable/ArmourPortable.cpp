// The portable level's reading on x86-64, in SSE2. Built with no flags of its own: SSE2 is part of x86-64, so
// every CPU that runs the library runs this. Everything here but ReadSpanSse2 has internal linkage.
#include "armour/ArmourKernels.h"

#if VANTREL_PORTABLE_READS_SSE2
#include <emmintrin.h>

#include <bit>
#include <cstring>

#include "armour/Alphabet.h"
#include "armour/LenientReader.h"
#include "armour/VectorReadSpan.h"

namespace vantrel {
namespace {

// The alphabet is three ranges of ASCII and two single characters, each with one offset to its
// values; the second bytes of the symbols of "+" and "/" are one range with one offset too.
consteval int OffsetOf(char c) { return Base64Values[static_cast<unsigned char>(c)] - static_cast<unsigned char>(c); }

// The symbol of a character, or nullptr.
constexpr const Symbol* SymbolOf(char c) {
    for (const Symbol& s : Symbols)
        if (s.plain == c) return &s;
    return nullptr;
}

constexpr unsigned char kSymbolLead = SymbolOf('+')->first;
constexpr unsigned char kPlusSecond = SymbolOf('+')->second;
constexpr unsigned char kSlashSecond = SymbolOf('/')->second;
constexpr int kSecondOffset = Base64Values['+'] - kPlusSecond;
static_assert(Base64Alphabet.substr(0, 26) == "ABCDEFGHIJKLMNOPQRSTUVWXYZ" &&
              Base64Alphabet.substr(26, 26) == "abcdefghijklmnopqrstuvwxyz" &&
              Base64Alphabet.substr(52, 10) == "0123456789" && Base64Alphabet[62] == '+' && Base64Alphabet[63] == '/' &&
              kSlashSecond == kPlusSecond + 1 && SymbolOf('/')->first == kSymbolLead && kSymbolLead >= 0x80 &&
              kPlusSecond >= 0x80);

// The bytes from `first` to `last`: moved so that `first` lands on the smallest signed byte, one
// signed comparison finds the range (SSE2 compares bytes only as signed).
__m128i InRange(__m128i bytes, unsigned char first, unsigned char last) {
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - first)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(last - first - 127)));
}

__m128i Is(__m128i bytes, unsigned char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(c))); }

__m128i Offset(__m128i where, int offset) { return _mm_and_si128(where, _mm_set1_epi8(static_cast<char>(offset))); }

std::uint32_t Mask(__m128i where) { return static_cast<std::uint32_t>(_mm_movemask_epi8(where)); }

// Sixteen bytes of text as the reader sees them.
struct Sixteen {
    __m128i values;          // each character's value; a symbol's value sits on its second byte
    std::uint32_t unmapped;  // bytes that are no character of the alphabet and no second byte of "+" or "/"
    std::uint32_t leads;     // symbols' first bytes
    std::uint32_t seconds;   // second bytes of the symbols of "+" and "/"
};

// No range's offset is zero, so the bytes that no range maps are those left with none, a symbol's
// first byte among them.
static_assert((kSymbolLead < kPlusSecond || kSymbolLead > kSlashSecond) && OffsetOf('A') % 256 != 0 &&
              OffsetOf('a') % 256 != 0 && OffsetOf('0') % 256 != 0 && OffsetOf('+') % 256 != 0 &&
              OffsetOf('/') % 256 != 0 && kSecondOffset % 256 != 0);

// Inlined by force, like the other helpers of a chunk marked so: GCC 12 left them as calls in the
// chunk loop, which slowed it (docs/performance.md).
[[gnu::always_inline]] inline Sixteen Classify(const std::uint8_t* in) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i second = InRange(bytes, kPlusSecond, kSlashSecond);
    const __m128i offset = _mm_or_si128(
        _mm_or_si128(
            _mm_or_si128(Offset(InRange(bytes, 'A', 'Z'), OffsetOf('A')),
                         Offset(InRange(bytes, 'a', 'z'), OffsetOf('a'))),
            _mm_or_si128(Offset(InRange(bytes, '0', '9'), OffsetOf('0')), Offset(Is(bytes, '+'), OffsetOf('+')))),
        _mm_or_si128(Offset(Is(bytes, '/'), OffsetOf('/')), Offset(second, kSecondOffset)));
    return {_mm_add_epi8(bytes, offset), Mask(_mm_cmpeq_epi8(offset, _mm_setzero_si128())),
            Mask(Is(bytes, kSymbolLead)), Mask(second)};
}

// kFrom[k] selects bytes k to 15 (none for k = 16).
struct ByteMasks {
    alignas(16) std::uint8_t bytes[17][16];
};
constexpr ByteMasks kFrom = [] {
    ByteMasks m{};
    for (unsigned k = 0; k <= 16; ++k)
        for (unsigned i = 0; i < 16; ++i) m.bytes[k][i] = i >= k ? 0xFF : 0x00;
    return m;
}();

// `values` without its byte `k`, the bytes above it moved down one place; for k = 16, `values`.
__m128i DropByte(__m128i values, unsigned k) {
    const __m128i from = _mm_load_si128(reinterpret_cast<const __m128i*>(kFrom.bytes[k]));
    return _mm_or_si128(_mm_andnot_si128(from, values), _mm_and_si128(from, _mm_srli_si128(values, 1)));
}

// Stores the 16 values at `at` without those on the symbols' first bytes that `leads` marks, and
// returns the end of those kept. Texts spell about one character in 32 as a symbol, so about two in
// five runs of 16 bytes hold one: the first is dropped whether there is one or not, with no
// branch that the text decides, and any more (in about one in eleven) one by one. Dropping the
// second without a branch too cost more than the branch.
[[gnu::always_inline]] inline std::uint8_t* KeepValues(std::uint8_t* at, __m128i values, std::uint32_t leads) {
    constexpr std::uint32_t kNone = 1u << 16;
    values = DropByte(values, static_cast<unsigned>(std::countr_zero(leads | kNone)));
    // 1 when there is one, as arithmetic: a comparison became a branch.
    std::size_t kept = 16 - ((leads + kNone - 1) >> 16);
    // Once one is dropped, each next lies a place lower for every one before it.
    for (std::uint32_t rest = leads & (leads - 1), dropped = 1; rest != 0; ++dropped, --kept, rest &= rest - 1)
        values = DropByte(values, static_cast<unsigned>(std::countr_zero(rest)) - dropped);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), values);
    return at + kept;
}

// Stores the eight bytes of `value`, most significant first.
void StoreBigEndian(std::uint8_t* at, std::uint64_t value) {
    value = __builtin_bswap64(value);
    std::memcpy(at, &value, 8);
}

// The 16 values at `values` (one a byte) joined in each 64-bit lane: the 48 bits of its eight, the
// first value most significant, in the lane's top 48 bits.
[[gnu::always_inline]] inline __m128i Joined(const std::uint8_t* values) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
    const __m128i pairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00FF)), 6), _mm_srli_epi16(v, 8));
    const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
    return _mm_or_si128(_mm_slli_epi64(groups, 40), _mm_slli_epi64(_mm_srli_epi64(groups, 32), 16));
}

std::uint64_t Low(__m128i v) { return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)); }
std::uint64_t High(__m128i v) { return Low(_mm_unpackhi_epi64(v, v)); }

// Writes the 24 bytes that the 32 values (one a byte) at `values` spell, and nothing past them.
[[gnu::always_inline]] inline void Put24(std::uint8_t* out, const std::uint8_t* values) {
    const __m128i first = Joined(values);
    const __m128i second = Joined(values + 16);
    StoreBigEndian(out, Low(first));
    StoreBigEndian(out + 6, High(first));
    StoreBigEndian(out + 12, Low(second));
    // Bytes 16..23: the last two of the third six, then the fourth six.
    StoreBigEndian(out + 16, Low(second) << 32 | High(second) >> 16);
}

// A chunk of 32 bytes, as two halves of 16: when it holds only characters of the alphabet and symbols
// of "+" and "/", appends its characters to `characters`, writes every whole 32 of them as 24 bytes,
// and returns true; otherwise returns false and changes nothing. `straddling` says that the last chunk
// ended with a symbol's first byte, so that this one starts with its second, and is set for the next.
bool ReadChunk(const std::uint8_t* in, std::uint8_t* characters, std::size_t& fill, std::size_t& taken,
               std::uint8_t*& out, unsigned& straddling) {
    const Sixteen low = Classify(in);
    const Sixteen high = Classify(in + 16);
    const std::uint32_t unmapped = low.unmapped | high.unmapped << 16;
    const std::uint32_t leads = low.leads | high.leads << 16;
    const std::uint32_t seconds = low.seconds | high.seconds << 16;
    // A symbol's first byte is unmapped, and must be all that is.
    if (unmapped != leads || seconds != (leads << 1 | straddling)) return false;

    std::uint8_t* at = KeepValues(characters + fill, low.values, low.leads);
    at = KeepValues(at, high.values, high.leads);
    fill = static_cast<std::size_t>(at - characters);
    WriteSettledGroups<32, Put24>(characters, fill, taken, out);
    straddling = leads >> 31;
    return true;
}

}  // namespace

std::size_t ReadSpanSse2(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                         ReadState& state) {
    return ReadSpanInChunks<32, ReadChunk, Put24>(bytes, length, p, until, state);
}

}  // namespace vantrel

#endif  // VANTREL_PORTABLE_READS_SSE2
