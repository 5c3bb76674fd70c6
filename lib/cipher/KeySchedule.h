// The key schedule: a key of any length to sixteen 48-bit round subkeys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

// One round subkey: 48 entries of 0 or 1.
using SubKeyRow = std::array<std::uint8_t, 48>;
// Row r is the subkey of round r, rounds numbered 0..15 in enciphering order. A fixed-size array, so
// that a table of the wrong shape does not compile.
using SubKeyTable = std::array<SubKeyRow, 16>;

// output[k] = input[PC1Table[k]]. Refuses unless input has 64 entries and output 56.
bool PermutePC1(const std::string& input, std::string& output);

// row[k] = input[PC2Table[k]]. Refuses unless input has 56 entries.
bool PermutePC2(const std::string& input, SubKeyRow& row);

// Fills every row of `subKey` from the first 8 bytes of `key` (a shorter key counts as if padded with
// zero bytes). The most significant bit of each key byte has no influence. Accepts every key, so it
// always returns true; were it to fail, `subKey` would be left as it was.
bool MakeSubKeys(const std::string& key, SubKeyTable& subKey);

}  // namespace vantrel
