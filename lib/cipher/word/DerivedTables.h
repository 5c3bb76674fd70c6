// Lookup tables of the word engine, computed at compile time from the position tables of Tables.h, so
// that the word engine and the bit-string reference read one source of truth. Nothing here is typed by
// hand: a change to a table in Tables.h changes both engines together.
//
// Bit numbering. A block of 8 bytes is loaded least significant byte first into a 64-bit word, so
// bit p of the word is position p of the bit string, bit p % 8 of byte p / 8, just as BytesToBits
// spreads it. The least-significant-bit-first order of the cipher therefore costs nothing here: the
// tables below move word bits exactly as Tables.h moves positions, with no bit reversal anywhere.
//   block word:   bit p = position p (IP input, FP output)
//   a half:       a 32-bit word whose bit k is position k of the half; the word engine holds it
//                 as its expansion, two rotations in one 64-bit word (see kHeldRotation)
//   after IP:     bits 0..31 = left half L, bits 32..63 = right half R, each in the odd rotation
//   key register: bits 0..27 = C (positions 0..27 of PC-1's output), bits 28..55 = D
//   packed subkey: see SubKeySlot
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "cipher/Tables.h"

namespace vantrel::derived {

// A bit permutation, selection or expansion done by table lookup: the input word is cut into chunks
// of ChunkBits bits, each chunk picks one output word from its own table, and the picks are ORed.
// Eight 8-bit chunks of a 64-bit permutation take 8 lookups instead of 64 bit moves.
template <class Word, std::size_t InputBits, std::size_t ChunkBits>
struct ChunkedLookup {
    static constexpr std::size_t kChunks = (InputBits + ChunkBits - 1) / ChunkBits;
    static constexpr std::uint64_t kChunkMask = (std::uint64_t{1} << ChunkBits) - 1;

    std::array<std::array<Word, std::size_t{1} << ChunkBits>, kChunks> chunk{};

    constexpr Word operator()(std::uint64_t input) const {
        Word out = 0;
        for (std::size_t c = 0; c < kChunks; ++c) out |= chunk[c][(input >> (c * ChunkBits)) & kChunkMask];
        return out;
    }
};

// The lookup for the table rule of BitString.h, out[k] = in[table[k]], with output entry k written
// to word bit destination(k). Each entry is built from an entry with one bit fewer, so building
// stays within the compilers' constant-evaluation budgets.
template <class Word, std::size_t InputBits, std::size_t ChunkBits, std::size_t N, class Destination>
constexpr ChunkedLookup<Word, InputBits, ChunkBits> MakeLookup(const std::array<std::uint8_t, N>& table,
                                                               Destination destination) {
    std::array<Word, InputBits> feeds{};  // the output bits that each input position feeds
    for (std::size_t k = 0; k < N; ++k) feeds[table[k]] |= static_cast<Word>(Word{1} << destination(k));
    ChunkedLookup<Word, InputBits, ChunkBits> lookup;
    for (std::size_t c = 0; c < lookup.kChunks; ++c) {
        auto& entries = lookup.chunk[c];
        for (std::size_t v = 1; v < entries.size(); ++v) {
            const std::size_t position = c * ChunkBits + static_cast<std::size_t>(std::countr_zero(v));
            entries[v] = static_cast<Word>(entries[v & (v - 1)] | (position < InputBits ? feeds[position] : 0));
        }
    }
    return lookup;
}

inline constexpr auto SamePosition = [](std::size_t k) { return k; };

// PC-1: key word (8 key bytes, zero-filled) to the key register C | D << 28. FIPS: 57 49 41 33 ...
inline constexpr auto PC1Lookup = MakeLookup<std::uint64_t, 64, 8>(PC1Table, SamePosition);

// The key word bits that PC-1 reads: all but the most significant bit of each key byte.
inline constexpr std::uint64_t kKeyBitsRead = [] {
    std::uint64_t read = 0;
    for (auto position : PC1Table) read |= std::uint64_t{1} << position;
    return read;
}();

// Width of each register half: PC-1 fills two halves that rotate separately.
inline constexpr unsigned kRegisterHalfBits = PC1Table.size() / 2;
inline constexpr std::uint32_t kRegisterHalfMask = (std::uint32_t{1} << kRegisterHalfBits) - 1;

// The E expansion, read as windows. ETable gives S-box group g (six entries 6g..6g+5) six positions of
// the half that follow each other cyclically from ETable[6g]; FIPS: 32 1 2 3 4 5 / 4 5 6 7 8 9 / ...
// Windows of even groups start 8 positions apart, as do those of odd groups. So R rotated right by
// ETable[0] holds groups 0, 2, 4, 6 at bits 0, 8, 16, 24, and R rotated right by ETable[6] holds
// groups 1, 3, 5, 7 there: two rotations do the whole expansion.
inline constexpr std::size_t kGroups = 8;
inline constexpr std::size_t kGroupBits = 6;
inline constexpr int kEvenGroupsRotation = ETable[0];
inline constexpr int kOddGroupsRotation = ETable[kGroupBits];

constexpr bool ETableIsTwoInterleavedWindowSets() {
    for (std::size_t g = 0; g < kGroups; ++g) {
        const std::size_t start = g % 2 ? kOddGroupsRotation : kEvenGroupsRotation;
        for (std::size_t m = 0; m < kGroupBits; ++m)
            if (ETable[kGroupBits * g + m] != (start + 8 * (g / 2) + m) % 32) return false;
    }
    return true;
}
static_assert(ETableIsTwoInterleavedWindowSets(), "the word engine reads E as two sets of windows");

// How the word engine holds a half between rounds: as the expanded half itself, the half rotated right
// by kEvenGroupsRotation in bits 0..31 (the even groups' windows at bits 0, 8, 16, 24) and rotated
// right by kOddGroupsRotation in bits 32..63 (the odd groups' windows at bits 32, 40, 48, 56). That is
// where a packed subkey (SubKeySlot) keeps each group, so one XOR keys all eight windows, and every
// window starts on a byte: a round reads its lookups with byte moves and shifts by eight. IP and FP
// see the half in the odd rotation alone (kHeldRotation), which is the high 32 bits of the held form.
inline constexpr int kHeldRotation = kOddGroupsRotation;

// Where position k (0..31) of a half sits in the low (even-group) 32 bits of its held form.
constexpr std::size_t HeldEvenBit(std::size_t k) { return (k + 32 - kEvenGroupsRotation) % 32; }

// Where position k (0..31) of a half sits in the odd rotation, the high 32 bits of its held form.
constexpr std::size_t HeldBit(std::size_t k) { return (k + 32 - kHeldRotation) % 32; }

// Where position p (0..63) of a pair of halves, the first in bits 0..31, sits with both in the odd
// rotation.
constexpr std::size_t HeldPairBit(std::size_t p) { return p < 32 ? HeldBit(p) : 32 + HeldBit(p - 32); }

// IP: block word to L | R << 32 with both halves in the odd rotation (not yet expanded). FIPS
// notation: the table 58 50 42 34 ..., one entry per output bit.
inline constexpr auto IPLookup = MakeLookup<std::uint64_t, 64, 8>(IPTable, HeldPairBit);

// FP: the word R | L << 32 after the last round (the last round does not exchange the halves), both
// halves in the odd rotation, to the block word. FIPS notation: 40 8 48 16 ...
inline constexpr auto FPLookup = [] {
    std::array<std::uint8_t, FPTable.size()> readsHeld{};
    for (std::size_t k = 0; k < FPTable.size(); ++k) readsHeld[k] = static_cast<std::uint8_t>(HeldPairBit(FPTable[k]));
    return MakeLookup<std::uint64_t, 64, 8>(readsHeld, SamePosition);
}();

// The expanded half as two 32-bit words, the even-group rotation and the odd-group rotation, read as
// one 64-bit word (the odd one high): group g sits in byte SubKeySlot(g), its entry 6g + m at bit m of
// that byte. A packed subkey puts its entries in the same places, so a XOR applies a round's key.
constexpr std::size_t SubKeySlot(std::size_t g) { return g % 2 ? 4 + g / 2 : g / 2; }

// PC-2: key register to a packed subkey. FIPS: 14 17 11 24 1 5 ... with the one changed entry of
// PC2Table. Seven-bit chunks: the register has 56 bits.
inline constexpr auto PC2Lookup = MakeLookup<std::uint64_t, 56, 7>(
    PC2Table, [](std::size_t k) { return 8 * SubKeySlot(k / kGroupBits) + k % kGroupBits; });

// S-box and P combined: SPLookup[slot][v] is P applied to the output of S-box g = the group in
// `slot`, whose six input entries 6g..6g+5 are bits 0..5 of v, held as the word engine holds a half
// (both rotations, see kHeldRotation). Row and column are read as SubstituteS reads them: row from
// entries 0 and 5, column from entries 1..4, most significant first. Bits 6 and 7 of v, neighbouring
// bits of R in the expanded word, are ignored: indexing by the whole byte saves a mask per lookup.
inline constexpr auto SPLookup = [] {
    // Where P sends each S-box output entry: entry 4g + m lands on position PInverse[4g + m] of the half.
    std::array<std::size_t, 32> PInverse{};
    for (std::size_t k = 0; k < PTable.size(); ++k) PInverse[PTable[k]] = k;
    std::array<std::array<std::uint64_t, 256>, kGroups> sp{};
    for (std::size_t g = 0; g < kGroups; ++g) {
        // P applied to each of the 16 values of box g; entry 4g + m is bit 3 - m of the value.
        std::array<std::uint64_t, 16> permuted{};
        for (unsigned s = 0; s < 16; ++s)
            for (std::size_t m = 0; m < 4; ++m) {
                const std::uint64_t bit = (s >> (3 - m)) & 1u;
                const std::size_t position = PInverse[4 * g + m];
                permuted[s] |= bit << HeldEvenBit(position) | bit << (32 + HeldBit(position));
            }
        for (std::size_t v = 0; v < 256; ++v) {
            const auto bit = [v](std::size_t m) { return (v >> m) & 1u; };
            const std::size_t row = 2 * bit(0) + bit(5);
            const std::size_t column = 8 * bit(1) + 4 * bit(2) + 2 * bit(3) + bit(4);
            sp[SubKeySlot(g)][v] = permuted[SBoxValue(g, row, column)];
        }
    }
    return sp;
}();

}  // namespace vantrel::derived
