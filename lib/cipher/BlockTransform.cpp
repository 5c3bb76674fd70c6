/*
 * Runs the 16-round block transform on 8-byte strings, each held as 64 entries of one bit, and
 * provides the table and S-box steps it is built from. EncryptBlock and DecryptBlock both go
 * through TransformBlock and differ only in the order they read the subkey rows. Each step checks
 * sizes before writing, so a refused call leaves its argument unchanged.
 */
#include "cipher/BlockTransform.h"

#include "cipher/BitString.h"
#include "cipher/Tables.h"

namespace vantrel {
namespace {

// In-place form of the table rule: build in scratch, then swap, so the argument holds the result.
template <std::size_t N>
bool PermuteInPlace(const std::array<std::uint8_t, N>& table, std::string& bits) {
    if (bits.size() != N) return false;
    // ApplyTable writes into a separate string because moving entries in place would read some
    // after they were overwritten; the swap then gives the old storage to tmpStr, which is freed
    // on return.
    std::string tmpStr(N, '\0');
    ApplyTable(table, bits, tmpStr);
    bits.swap(tmpStr);
    return true;
}

// Rounds run over rows first..last (stepping by +1 or -1); the halves are exchanged after every
// round but the last.
bool TransformBlock(std::string& block, const SubKeyTable& subKey, bool decrypt) {
    if (block.size() != 8) return false;
    std::string bitStr(64, '\0');
    BytesToBits(block, bitStr);
    PermuteIP(bitStr);
    std::string halfBitStr(bitStr.size() / 2, '\0');
    std::string eBitStr(48, '\0');
    std::string rightHalf(32, '\0');
    std::string keyBits(48, '\0');
    for (std::size_t step = 0; step < 16; ++step) {
        // Deciphering reads the rows backwards: step 0 takes row 15 and step 15 takes row 0.
        const std::size_t r = decrypt ? 15 - step : step;
        rightHalf.assign(bitStr, 32, 32);
        ExpandE(rightHalf, eBitStr);
        keyBits.assign(subKey[r].begin(), subKey[r].end());
        XorBits(eBitStr, keyBits, 48);
        SubstituteS(eBitStr, halfBitStr);
        PermuteP(halfBitStr);
        XorBits(bitStr, halfBitStr, 32);
        // Rotating 64 entries by 32 exchanges the halves; skipping this after step 15 lets
        // DecryptBlock undo EncryptBlock with the rows reversed.
        if (step != 15) RotateLeft(bitStr, 0, 64, 32);
    }
    PermuteFP(bitStr);
    BitsToBytes(bitStr, block);
    return true;
}

}  // namespace

bool PermuteIP(std::string& bits) { return PermuteInPlace(IPTable, bits); }

bool ExpandE(const std::string& input, std::string& output) {
    if (input.size() != 32 || output.size() != 48) return false;
    ApplyTable(ETable, input, output);
    return true;
}

bool SubstituteS(const std::string& input, std::string& output) {
    if (input.size() != 48 || output.size() != 32) return false;
    const auto bit = [&input](std::size_t k) -> unsigned { return static_cast<unsigned>(input[k]) & 1u; };
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t g = 6 * i;
        // For example, entries 1,0,1,1,0,1 in box 0 give row 2*1+1 = 3 and column 4+2 = 6, where
        // S1 holds 1, written out as 0,0,0,1.
        const unsigned row = 2 * bit(g) + bit(g + 5);
        const unsigned column = 8 * bit(g + 1) + 4 * bit(g + 2) + 2 * bit(g + 3) + bit(g + 4);
        const unsigned v = SBoxValue(i, row, column);
        for (std::size_t m = 0; m < 4; ++m) output[4 * i + m] = static_cast<char>((v >> (3 - m)) & 1u);
    }
    return true;
}

bool PermuteP(std::string& bits) { return PermuteInPlace(PTable, bits); }

bool PermuteFP(std::string& bits) { return PermuteInPlace(FPTable, bits); }

bool EncryptBlock(std::string& block, const SubKeyTable& subKey) { return TransformBlock(block, subKey, false); }

bool DecryptBlock(std::string& block, const SubKeyTable& subKey) { return TransformBlock(block, subKey, true); }

}  // namespace vantrel
