// The 16-round block transform over bit strings, and the round steps it is made of.
//
// Read as bit strings, this is the DES computation (FIPS 46-3) on the given subkeys, position k
// standing for DES bit k + 1. Only the byte-to-bit order differs (least significant bit first), so
// EncryptBlock equals DES applied to the block with the bits of each byte reversed, with the bits of
// each result byte reversed again.
//
// Each step checks its sizes first and returns false, changing nothing, on a wrong size.
#pragma once

#include <string>

#include "cipher/KeySchedule.h"

namespace vantrel {

// In place: entry k = entry IPTable[k]. Needs exactly 64 entries.
bool PermuteIP(std::string& bits);

// output[k] = input[ETable[k]]. Needs an input of 32 entries and an output of 48.
bool ExpandE(const std::string& input, std::string& output);

// The eight S-boxes: 6 input entries per box (row from the outer two, column from the inner four) to
// 4 output entries, most significant bit first. Needs 48 input entries and 32 output entries. Only the
// low bit of each input entry is read, so no input can index outside the boxes.
bool SubstituteS(const std::string& input, std::string& output);

// In place: entry k = entry PTable[k]. Needs exactly 32 entries.
bool PermuteP(std::string& bits);

// In place: entry k = entry FPTable[k]. Needs exactly 64 entries.
bool PermuteFP(std::string& bits);

// Enciphers an 8-byte block in place, round r using row r of `subKey`. Refuses any other block size.
// Subkey entries are expected to be 0 or 1, as MakeSubKeys writes them.
bool EncryptBlock(std::string& block, const SubKeyTable& subKey);

// Undoes EncryptBlock under the same table (rows taken from 15 down to 0).
bool DecryptBlock(std::string& block, const SubKeyTable& subKey);

}  // namespace vantrel
