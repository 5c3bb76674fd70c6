// The library's lenient reading of armoured text, counted: how many Base64 characters it keeps from a
// run of bytes, and where it stops.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "programs/vantrel-codec/x86/CleanBlocks.h"

namespace vantrel::cli {

// A byte of 0x80 or more takes the next byte with it, and the pair is "+" (0xEB 0xAD), "/" (0xEB 0xAE),
// "=" (0xEB 0xB0) or nothing; reading stops for good at "=" or any other character outside the Base64
// alphabet. The library reads a run of plain characters, "+" and "/" symbols and pairs that stand for
// nothing exactly as it reads the characters alone.
struct KeptRun {
    std::size_t end;         // after the last byte read; at a stop; or at a first byte whose partner is missing
    std::size_t characters;  // Base64 characters kept before `end`, each symbol counted once
    bool stopped;            // `end` is at "=" or another character outside the alphabet

    bool operator==(const KeptRun&) const = default;
};

// Reads `bytes`, which start at a character (not inside a pair), until `wanted` characters are kept
// (ending right after the last of them), a stop, or the end of the bytes. Whole blocks of plain
// characters and symbols go through the widest vector code that the CPU runs.
KeptRun ScanKept(std::string_view bytes, std::size_t wanted);

// ScanKept with the blocks read by `clean` (none: every byte by the rules).
KeptRun ScanKeptWith(CleanStartReader clean, std::string_view bytes, std::size_t wanted);

// The block readers that this build holds and this CPU runs, narrowest first.
std::vector<CleanStartReader> SupportedCleanStartReaders();

// ScanKept one byte at a time: the rules themselves, which ScanKept follows exactly.
KeptRun ScanKeptByteByByte(std::string_view bytes, std::size_t wanted);

// Rewrites `size` bytes that ScanKept read without stopping, up to its end, as what the reading keeps
// of them: the plain characters and the "+" and "/" symbols, without the pairs that stand for nothing.
// Returns the new size.
std::size_t DropUnkept(char* bytes, std::size_t size);

}  // namespace vantrel::cli
