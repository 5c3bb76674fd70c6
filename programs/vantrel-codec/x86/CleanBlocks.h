// Blocks of armoured text that hold nothing but plain Base64 characters and whole "+" and "/"
// symbols: nearly all of a cipher text, counted many bytes at a time.
#pragma once

#include <cstddef>

namespace vantrel::cli {

inline constexpr std::size_t CleanBlockBytes = 64;

// Each of these reads the `size` bytes at `bytes`, which start at a character, in blocks of
// CleanBlockBytes for as long as the blocks are clean: each byte a plain character or one byte of a "+"
// or "/" symbol whose other byte lies in the block too, but for a symbol's first byte at the very end,
// which is left for the next block. Returns the bytes read so and adds the characters they hold to
// `characters`; fewer than CleanBlockBytes are left unread only where a block is not clean.
using CleanStartReader = std::size_t (*)(const char* bytes, std::size_t size, std::size_t& characters);

#if defined(__SSE2__)
// Every x86-64 CPU runs this one.
std::size_t CleanStartSse2(const char* bytes, std::size_t size, std::size_t& characters);
#endif

#if VANTREL_HAVE_AVX2_SCAN
// Only where the CPU runs AVX2.
std::size_t CleanStartAvx2(const char* bytes, std::size_t size, std::size_t& characters);
#endif

}  // namespace vantrel::cli
