// The verdict on a block from the masks of its bytes, shared by the vector readers. Included only by the
// files built for one instruction set, so everything here has internal linkage: each gets its own copy,
// and none reaches the linker as a weak function.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/vantrel-codec/TextForms.h"
#include "tools/vantrel-codec/x86/CleanBlocks.h"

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

}  // namespace
}  // namespace vantrel::cli
