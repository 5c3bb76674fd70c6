// SSE2, which every x86-64 CPU has; empty elsewhere. Everything here but CleanStartSse2 has internal
// linkage.
#include "programs/vantrel-codec/x86/CleanBlocks.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include "programs/vantrel-codec/x86/CleanBlockMasks.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t Lanes = 16;

__m128i Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }

// Signed comparisons: bytes of 0x80 and more are negative and fall outside every range below.
__m128i InRange(__m128i v, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
}

std::uint64_t Mask(__m128i flags, std::size_t vector) {
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(flags))} << (vector * Lanes);
}

BlockMasks Classify(const char* block) {
    BlockMasks masks{0, 0, 0};
    for (std::size_t vector = 0; vector < CleanBlockBytes / Lanes; ++vector) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + vector * Lanes));
        // Setting 0x20 folds upper case onto lower case and nothing else onto 'a'..'z'; '/' sits just
        // below the digits.
        const __m128i letter = InRange(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i plain = _mm_or_si128(_mm_or_si128(letter, InRange(v, '/', '9')), _mm_cmpeq_epi8(v, Splat('+')));
        const __m128i lead = _mm_cmpeq_epi8(v, Splat(SymbolLead));
        const __m128i second = _mm_or_si128(_mm_cmpeq_epi8(v, Splat(PlusSecond)), _mm_cmpeq_epi8(v, Splat(SlashSecond)));
        masks.allowed |= Mask(_mm_or_si128(plain, _mm_or_si128(lead, second)), vector);
        masks.leads |= Mask(lead, vector);
        masks.seconds |= Mask(second, vector);
    }
    return masks;
}

}  // namespace

std::size_t CleanStartSse2(const char* bytes, std::size_t size, std::size_t& characters) {
    return ReadCleanStart<Classify, CountBits>(bytes, size, characters);
}

}  // namespace vantrel::cli

#endif
