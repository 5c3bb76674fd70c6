// The verdict on a block from the masks of its bytes, shared by the vector readers. Included only by the
// files built for one instruction set, so everything here has internal linkage: each gets its own copy,
// and none reaches the linker as a weak function.
#pragma once

#include <cstddef>
#include <cstdint>

#include "programs/vantrel-codec/TextForms.h"
#include "programs/vantrel-codec/x86/CleanBlocks.h"

namespace vantrel::cli {
namespace {

constexpr unsigned char SymbolLead = ArmourCharacters[0].first;
constexpr unsigned char PlusSecond = ArmourCharacters[0].second;
constexpr unsigned char SlashSecond = ArmourCharacters[1].second;
static_assert(ArmourCharacters[1].first == SymbolLead);
static_assert(CleanBlockBytes == 64, "one bit of a 64-bit mask for each byte");

// One bit for each byte of a block, the first byte in the lowest bit.
struct BlockMasks {
    std::uint64_t allowed;  // plain characters and the bytes of "+" and "/" symbols
    std::uint64_t leads;    // first bytes of symbols
    std::uint64_t seconds;  // second bytes of "+" and "/"
};

// How many bytes of the block are clean from its start: all of them, all but a symbol's first byte at
// the end, or none. Every first byte must be followed by a second byte and every second byte follow a
// first one, which also keeps a pair from reaching back before the block.
std::size_t CleanBytes(const BlockMasks& m) {
    if (m.allowed != ~std::uint64_t{0} || (m.leads << 1) != m.seconds) return 0;
    return CleanBlockBytes - static_cast<std::size_t>(m.leads >> 63);
}

// The bits set in `x`, for CPUs without an instruction for it.
constexpr std::size_t CountBits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((x * 0x0101010101010101) >> 56);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 && CountBits(0x8000000000000101) == 3);

// A CleanStartReader from the masks of each block, given by `Classify`, and a count of their bits.
template <BlockMasks (*Classify)(const char*), std::size_t (*Count)(std::uint64_t)>
std::size_t ReadCleanStart(const char* bytes, std::size_t size, std::size_t& characters) {
    std::size_t read = 0;
    std::size_t symbols = 0;
    for (;;) {
        // Nearly every block is clean through; a loop that takes only those steps a whole block at a
        // time, so that the next block's loads need not wait for this one's verdict.
        BlockMasks masks{};
        bool outOfBytes = true;
        while (size - read >= CleanBlockBytes) {
            masks = Classify(bytes + read);
            if (CleanBytes(masks) != CleanBlockBytes) {
                outOfBytes = false;
                break;
            }
            symbols += Count(masks.seconds);
            read += CleanBlockBytes;
        }
        if (outOfBytes) break;
        const std::size_t clean = CleanBytes(masks);
        if (clean == 0) break;
        symbols += Count(masks.seconds);
        read += clean;
    }
    characters += read - symbols;
    return read;
}

}  // namespace
}  // namespace vantrel::cli
