// The span loop that the vector readers share. Included only by the files built for one instruction
// set, so everything here has internal linkage: each of them gets its own copy, built for its own
// instruction set, and none can reach the linker as a weak function.
#pragma once

#include <cstddef>
#include <cstdint>

#include "armour/LenientReader.h"

namespace vantrel {
namespace {

// Reads the span [p, until) of the `length` bytes at `bytes` in chunks of `Chunk` bytes: each chunk
// that ReadChunk takes (only characters of the alphabet and symbols of "+" and "/") goes through the
// vector path; for any other, the lenient rules run byte by byte from the element that starts at or
// before the chunk to the first at or after its end. `Characters` is the size of the buffer in which
// ReadChunk gathers characters until HandOver passes them on; returns what ReadLenient returns.
template <std::size_t Chunk, std::size_t Characters, auto ReadChunk, auto HandOver>
std::size_t ReadSpanInChunks(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                             ReadState& state) {
    alignas(Chunk) std::uint8_t characters[Characters];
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
        HandOver(characters, fill, taken, to, state);
        p = ReadLenient(bytes, length, p, end, state);
        if (state.stopped) return p;
        fill = TakePending(state, characters);
        taken = 0;
        to = state.out;
    }
    HandOver(characters, fill, taken, to, state);
    return ReadLenient(bytes, length, p - straddling, until, state);
}

}  // namespace
}  // namespace vantrel
