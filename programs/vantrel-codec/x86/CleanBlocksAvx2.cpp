// Built with AVX2 (programs/vantrel-codec/CMakeLists.txt), only where the compiler offers it. Everything
// here but CleanStartAvx2 has internal linkage.
#include <immintrin.h>

#include "programs/vantrel-codec/x86/CleanBlockMasks.h"
#include "programs/vantrel-codec/x86/CleanBlocks.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t Lanes = 32;

__m256i Splat(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }

// Signed comparisons: bytes of 0x80 and more are negative and fall outside every range below.
__m256i InRange(__m256i v, char low, char high) {
    return _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8(static_cast<char>(low - 1))),
                            _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(high + 1)), v));
}

std::uint64_t Mask(__m256i flags, std::size_t vector) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(flags))} << (vector * Lanes);
}

BlockMasks Classify(const char* block) {
    BlockMasks masks{0, 0, 0};
    for (std::size_t vector = 0; vector < CleanBlockBytes / Lanes; ++vector) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + vector * Lanes));
        // Setting 0x20 folds upper case onto lower case and nothing else onto 'a'..'z'; '/' sits just
        // below the digits.
        const __m256i letter = InRange(_mm256_or_si256(v, _mm256_set1_epi8(0x20)), 'a', 'z');
        const __m256i plain =
            _mm256_or_si256(_mm256_or_si256(letter, InRange(v, '/', '9')), _mm256_cmpeq_epi8(v, Splat('+')));
        const __m256i lead = _mm256_cmpeq_epi8(v, Splat(SymbolLead));
        const __m256i second =
            _mm256_or_si256(_mm256_cmpeq_epi8(v, Splat(PlusSecond)), _mm256_cmpeq_epi8(v, Splat(SlashSecond)));
        masks.allowed |= Mask(_mm256_or_si256(plain, _mm256_or_si256(lead, second)), vector);
        masks.leads |= Mask(lead, vector);
        masks.seconds |= Mask(second, vector);
    }
    return masks;
}

}  // namespace

std::size_t CleanStartAvx2(const char* bytes, std::size_t size, std::size_t& characters) {
    return ReadCleanStart<Classify, CountBits>(bytes, size, characters);
}

}  // namespace vantrel::cli
