// Temporary S-box circuits with the interface of the generated cipher/SBoxCircuits.h, so that the
// bitsliced engine can be built and checked before the generated circuits arrive. Each output bit
// is a multiplexer tree over the six inputs, built from SBoxTable: correct, but several times the
// gates of a searched circuit.
//
// in[0] and in[5] pick the row and in[1..4] the column, most significant first, as SubstituteS
// reads them; out[0..3] are the four output bits, most significant first. W is an unsigned integer
// or a GCC vector of them; only &, |, ^ and ~ are applied to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cipher/Tables.h"

namespace vantrel {
namespace sbox_stand_in {

// Truth table of output bit `bit` (0 = most significant) of box `box`, indexed by the six inputs
// read as one number, in[0] most significant: row 2*in[0] + in[5], column in[1..4].
constexpr std::uint64_t TruthTable(std::size_t box, std::size_t bit) {
    std::uint64_t truth = 0;
    for (std::size_t x = 0; x < 64; ++x) {
        const std::size_t row = 2 * (x >> 5) + (x & 1);
        const std::size_t column = (x >> 1) & 15;
        if ((SBoxValue(box, row, column) >> (3 - bit)) & 1u) truth |= std::uint64_t{1} << x;
    }
    return truth;
}

// Index bit b of the truth table belongs to input kInputOfIndexBit[b].
inline constexpr std::size_t kInputOfIndexBit[6] = {5, 4, 3, 2, 1, 0};

template <typename W>
W MuxTree(const W* in, std::uint64_t truth) {
    W level[64];
    const W zero{};
    for (std::size_t x = 0; x < 64; ++x) level[x] = ((truth >> x) & 1u) ? ~zero : zero;
    std::size_t count = 64;
    for (std::size_t b = 0; b < 6; ++b) {
        const W select = in[kInputOfIndexBit[b]];
        count /= 2;
        for (std::size_t x = 0; x < count; ++x)
            level[x] = level[2 * x] ^ ((level[2 * x] ^ level[2 * x + 1]) & select);
    }
    return level[0];
}

template <std::size_t Index, typename W>
void Box(const W* in, W* out) {
    // Evaluated here, at compile time: a run-time call could be emitted out of line in a kernel
    // built for a wider instruction set and shared with the others.
    constexpr std::uint64_t truth[4] = {TruthTable(Index, 0), TruthTable(Index, 1),
                                        TruthTable(Index, 2), TruthTable(Index, 3)};
    for (std::size_t bit = 0; bit < 4; ++bit) out[bit] = MuxTree(in, truth[bit]);
}

}  // namespace sbox_stand_in

template <typename W> inline void SBoxCircuit0(const W* in, W* out) { sbox_stand_in::Box<0>(in, out); }
template <typename W> inline void SBoxCircuit1(const W* in, W* out) { sbox_stand_in::Box<1>(in, out); }
template <typename W> inline void SBoxCircuit2(const W* in, W* out) { sbox_stand_in::Box<2>(in, out); }
template <typename W> inline void SBoxCircuit3(const W* in, W* out) { sbox_stand_in::Box<3>(in, out); }
template <typename W> inline void SBoxCircuit4(const W* in, W* out) { sbox_stand_in::Box<4>(in, out); }
template <typename W> inline void SBoxCircuit5(const W* in, W* out) { sbox_stand_in::Box<5>(in, out); }
template <typename W> inline void SBoxCircuit6(const W* in, W* out) { sbox_stand_in::Box<6>(in, out); }
template <typename W> inline void SBoxCircuit7(const W* in, W* out) { sbox_stand_in::Box<7>(in, out); }

template <std::size_t Box, typename W>
inline void SBoxCircuit(const W* in, W* out) {
    sbox_stand_in::Box<Box>(in, out);
}

}  // namespace vantrel
