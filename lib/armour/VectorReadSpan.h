// The span loop that the vector readers share. Included only by the files built for one instruction
// set, so everything here has internal linkage: each of them gets its own copy, built for its own
// instruction set, and none can reach the linker as a weak function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "armour/LenientReader.h"

namespace vantrel {
namespace {

// The characters of the chunks read so far, as values, until a whole `Group` of them makes Group / 4 * 3
// bytes. A chunk's characters are stored at `fill`, and whole groups are taken from `taken` on, only
// once they are some chunks old: a load of bytes that a store still in flight wrote in part would wait
// for it to reach the cache. ReadSpanInChunks keeps the counts and the output pointer in locals whose
// addresses never leave it, so that the compiler keeps them in registers.
template <std::size_t Group>
struct GatheredCharacters {
    static constexpr std::size_t Room = 2048;
    static constexpr std::size_t Lag = 3 * Group;
    static constexpr std::size_t Size = Room + Lag + 2 * Group;  // room, what may wait, one more store
};

// Writes through PutGroup the groups gathered long enough ago; once the gathering passes the room,
// moves those still waiting back to the front.
template <std::size_t Group, auto PutGroup>
[[gnu::always_inline]] inline void WriteSettledGroups(std::uint8_t* characters, std::size_t& fill, std::size_t& taken,
                                                      std::uint8_t*& out) {
    using Gathered = GatheredCharacters<Group>;
    for (; fill - taken >= Gathered::Lag + Group; taken += Group, out += Group / 4 * 3)
        PutGroup(out, characters + taken);
    if (fill >= Gathered::Room) {
        // Fewer than Lag + Group wait, all of them past the front's Lag + Group bytes.
        std::memcpy(characters, characters + taken, Gathered::Lag + Group);
        fill -= taken;
        taken = 0;
    }
}

// Hands the characters waiting in `characters` to `state`: whole groups through PutGroup, the rest
// one by one.
template <std::size_t Group, auto PutGroup>
void HandOverGathered(const std::uint8_t* characters, std::size_t fill, std::size_t taken, std::uint8_t* out,
                      ReadState& state) {
    for (; fill - taken >= Group; taken += Group, out += Group / 4 * 3) PutGroup(out, characters + taken);
    state.out = out;
    PushCharacters(state, characters + taken, fill - taken);
}

// Reads the span [p, until) of the `length` bytes at `bytes` in chunks of `Chunk` bytes: each chunk
// that ReadChunk takes (only characters of the alphabet and symbols of "+" and "/") goes through the
// vector path; for any other, the lenient rules run byte by byte from the element that starts at or
// before the chunk to the first at or after its end. ReadChunk gathers a chunk's characters and
// writes the settled groups of `Chunk` of them through PutGroup; returns what ReadLenient returns.
template <std::size_t Chunk, auto ReadChunk, auto PutGroup>
std::size_t ReadSpanInChunks(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                             ReadState& state) {
    alignas(Chunk) std::uint8_t characters[GatheredCharacters<Chunk>::Size];
    std::size_t fill = TakePending(state, characters);
    std::size_t taken = 0;
    std::uint8_t* to = state.out;
    unsigned straddling = 0;
    while (p + Chunk <= until) {
        if (ReadChunk(bytes + p, characters, fill, taken, to, straddling)) {
            p += Chunk;
            continue;
        }
        const std::size_t end = p + Chunk;
        p -= straddling;
        straddling = 0;
        HandOverGathered<Chunk, PutGroup>(characters, fill, taken, to, state);
        p = ReadLenient(bytes, length, p, end, state);
        if (state.stopped) return p;
        fill = TakePending(state, characters);
        taken = 0;
        to = state.out;
    }
    HandOverGathered<Chunk, PutGroup>(characters, fill, taken, to, state);
    return ReadLenient(bytes, length, p - straddling, until, state);
}

}  // namespace
}  // namespace vantrel
