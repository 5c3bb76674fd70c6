#include "armour/ArmourCodec.h"

#include <array>
#include <bit>
#include <cstring>

#include "armour/Alphabet.h"
#include "armour/ArmourKernels.h"
#include "armour/LenientReader.h"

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

// The first six of the eight bytes at `bytes` as a number, the first most significant: two groups of
// three, in one load, since loading them byte by byte weighed on the writing (docs/performance.md).
std::uint64_t LoadSixOfEight(const std::uint8_t* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value >> 16;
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

std::size_t PortableArmouredLength(const std::uint8_t* data, std::size_t length) {
    const std::size_t full = length / 3;
    std::size_t total = 0;
    std::size_t g = 0;
    // Two groups a step while a third follows, so that eight bytes can be read.
    for (; g + 3 <= full; g += 2) {
        const std::uint64_t six = LoadSixOfEight(data + 3 * g);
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

char* PortableWriteArmoured(const std::uint8_t* data, std::size_t length, char* out) {
    const std::size_t full = length / 3;
    std::size_t g = 0;
    // Two groups a step, each pair of characters stored as four bytes whatever its width: no branch
    // per character. A store may reach two bytes past its spelling, so this runs only while another
    // group follows, whose four characters overwrite them and whose bytes let eight be read.
    for (; g + 2 < full; g += 2) {
        const std::uint64_t six = LoadSixOfEight(data + 3 * g);
        out = PutPairOver(out, six >> 36);
        out = PutPairOver(out, (six >> 24) & 4095);
        out = PutPairOver(out, (six >> 12) & 4095);
        out = PutPairOver(out, six & 4095);
    }
    const std::size_t tail = length % 3;
    if (tail == 0) {
        const auto put = [&out](const Spelling& s) {
            std::memcpy(out, s.bytes, s.width);
            out += s.width;
        };
        for (; g < full; ++g)
            for (std::uint32_t s : Sextets(Group(data + 3 * g, 3))) put(kSextetSpelling[s]);
        return out;
    }
    // The tail's four characters take at least four bytes, more than any store below reaches past
    // its spelling, so the last groups go as pairs too, and so do the tail's first two characters.
    for (; g < full; ++g) {
        const std::uint32_t group = Group(data + 3 * g, 3);
        out = PutPairOver(out, group >> 12);
        out = PutPairOver(out, group & 4095);
    }
    const std::uint32_t group = Group(data + 3 * full, tail);
    out = PutPairOver(out, group >> 12);
    static_assert(kPadSpelling.width == 2, "a pad covers what the third character's store reaches past it");
    if (tail == 2) {
        const Spelling& third = kSextetSpelling[(group >> 6) & 63];
        std::memcpy(out, third.bytes, 2);
        out += third.width;
    } else {
        std::memcpy(out, kPadSpelling.bytes, 2);
        out += 2;
    }
    std::memcpy(out, kPadSpelling.bytes, 2);
    return out + 2;
}

// The codec levels that this build holds, as ImplementationLevels takes them.
constexpr std::array<CpuLevel, AllCpuLevels.size()> kCodecAt =
    ImplementationLevels({true, VANTREL_HAVE_AVX2_ARMOUR, false, VANTREL_HAVE_VBMI2_ARMOUR});

// The vector codec that runs at `level`, or nullptr for the portable one. Each entry function is built
// for its instruction set too (it may store its answer with vector instructions), so it runs only at a
// level that runs its codec, which the caller's level, the current one, is.
const ArmourKernels* KernelsAt(CpuLevel level) {
    switch (kCodecAt[static_cast<std::size_t>(level)]) {
#if VANTREL_HAVE_AVX2_ARMOUR
        case CpuLevel::Avx2: {
            static const ArmourKernels avx2 = ArmourKernelsAvx2();
            return &avx2;
        }
#endif
#if VANTREL_HAVE_VBMI2_ARMOUR
        case CpuLevel::Avx512Vbmi: {
            static const ArmourKernels avx512Vbmi = ArmourKernelsAvx512Vbmi();
            return &avx512Vbmi;
        }
#endif
        default: return nullptr;
    }
}

// The reading of a span of text at `level`: ReadLenient, or its vector form (at the portable level,
// SSE2's on x86-64).
using ReadSpan = std::size_t (*)(const unsigned char*, std::size_t, std::size_t, std::size_t, ReadState&);
ReadSpan ReadSpanAt(CpuLevel level) {
    const ArmourKernels* kernels = KernelsAt(level);
#if VANTREL_PORTABLE_READS_SSE2
    return kernels ? kernels->readSpan : ReadSpanSse2;
#else
    return kernels ? kernels->readSpan : ReadLenient;
#endif
}

// The fewest bytes of text that any vector codec reads as a chunk: SSE2's and AVX2's 32.
constexpr std::size_t kShortestVectorChunk = 32;
// The fewest cipher bytes that any vector codec writes a chunk of: AVX2's 24, with 6 more that its
// load reads.
constexpr std::size_t kShortestVectorWrite = 30;

}  // namespace

CpuLevel ArmourCodecAt(CpuLevel level) { return kCodecAt[static_cast<std::size_t>(level)]; }

std::size_t ArmouredLength(const std::uint8_t* data, std::size_t length) {
    const ArmourKernels* kernels = KernelsAt(CurrentCpuLevel());
    if (!kernels) return PortableArmouredLength(data, length);
    std::size_t done = 0;
    const std::size_t symbols = kernels->countSymbols(data, length, &done);
    return done / 3 * 4 + symbols + PortableArmouredLength(data + done, length - done);
}

char* WriteArmoured(const std::uint8_t* data, std::size_t length, char* out) {
    // No vector codec writes a chunk of bytes this few, and a short message need not find its codec.
    if (length < kShortestVectorWrite) return PortableWriteArmoured(data, length, out);
    const ArmourKernels* kernels = KernelsAt(CurrentCpuLevel());
    std::size_t done = 0;
    if (kernels) done = kernels->writeBulk(data, length, out, &out);
    return PortableWriteArmoured(data + done, length - done, out);
}

std::size_t ReadArmoured(const char* text, std::size_t length, std::uint8_t* out) {
    // No vector codec reads a chunk of a text this short, and a short message need not find its codec.
    if (length < kShortestVectorChunk) return ReadShortText(reinterpret_cast<const unsigned char*>(text), length, out);
    ReadState state{out, 0, 0, false};
    ReadSpanAt(CurrentCpuLevel())(reinterpret_cast<const unsigned char*>(text), length, 0, length, state);
    return static_cast<std::size_t>(FinishRead(state) - out);
}

char* WriteShortArmoured(const std::uint8_t* data, std::size_t length, char* out) {
    if (length <= kShortWriteBytes) {
        const ArmourKernels* kernels = KernelsAt(CurrentCpuLevel());
        if (kernels && kernels->writeShort) return kernels->writeShort(data, length, out);
    }
    return WriteArmoured(data, length, out);
}

std::size_t ReadArmouredStream(ArmourStream& stream, const char* text, std::size_t length, std::uint8_t* out) {
    if (stream.stopped || length == 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    ReadState state{out, stream.group, stream.have, false};
    std::size_t p = 0;
    if (stream.lead >= 0) {
        const unsigned char pair[2] = {static_cast<unsigned char>(stream.lead), bytes[0]};
        ReadLenient(pair, 2, 0, 2, state);
        stream.lead = -1;
        p = 1;
    }
    // Every element that starts before the last byte ends within the piece; the last byte, when it
    // starts a pair, waits for the next piece to give its second.
    if (!state.stopped && p + 1 < length) p = ReadSpanAt(CurrentCpuLevel())(bytes, length, p, length - 1, state);
    if (!state.stopped && p + 1 == length) {
        if (bytes[p] >= 0x80) {
            stream.lead = bytes[p];
        } else {
            ReadLenient(bytes, length, p, length, state);
        }
    }
    stream.group = state.group;
    stream.have = state.have;
    stream.stopped = state.stopped;
    return static_cast<std::size_t>(state.out - out);
}

std::size_t FinishArmouredStream(ArmourStream& stream, std::uint8_t* out) {
    ReadState state{out, stream.group, stream.have, false};
    const std::size_t written = static_cast<std::size_t>(FinishRead(state) - out);
    stream = ArmourStream{};
    stream.stopped = true;
    return written;
}

}  // namespace vantrel
