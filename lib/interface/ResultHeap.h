// Where the results of the pointer exports live. Hosts release them with what their platform offers
// (free() on Linux; HeapFree on the process heap or CoTaskMemFree on Windows, as .NET's marshaller
// does), so results come from the C heap on Linux and from the process heap on Windows, never from
// the C++ runtime's own heap. None of these throws.
//
// Tests that make allocation fail link their own definitions of these in place of this
// library's: nothing else in the library allocates a result.
#pragma once

#include <cstddef>

namespace vantrel {

// A new block of `size` bytes (at least 1), or null when memory runs out.
char* AllocateResult(std::size_t size) noexcept;

// `block` grown to `size` bytes, its contents kept, perhaps moved; null when memory runs out, and then
// `block` is as it was.
char* GrowResult(char* block, std::size_t size) noexcept;

// `block`, of `capacity` bytes, cut down to its first `size` bytes (at least 1): in place where the
// heap can, or moved when a few bytes would otherwise keep a large block's whole pages; `block`
// itself, untouched, when the heap can do neither. Never null.
char* ShrinkResult(char* block, std::size_t capacity, std::size_t size) noexcept;

// Releases a block of AllocateResult or ShrinkResult; takes null.
void ReleaseResult(char* block) noexcept;

}  // namespace vantrel
