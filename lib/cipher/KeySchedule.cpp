/*
 * Derives the sixteen round subkeys: PC-1 picks a 56-entry register from the key's 64 bits, and
 * each round rotates the register's two 28-entry halves and reads 48 entries through PC-2.
 */
#include "cipher/KeySchedule.h"

#include "cipher/BitString.h"
#include "cipher/Tables.h"

namespace vantrel {

bool PermutePC1(const std::string& input, std::string& output) {
    if (input.size() != 64 || output.size() != 56) return false;
    ApplyTable(PC1Table, input, output);
    return true;
}

bool PermutePC2(const std::string& input, SubKeyRow& row) {
    if (input.size() != 56) return false;
    for (std::size_t k = 0; k < row.size(); ++k) row[k] = static_cast<std::uint8_t>(input[PC2Table[k]]);
    return true;
}

bool MakeSubKeys(const std::string& key, SubKeyTable& subKey) {
    // At most eight bytes are kept; a key "ab" gets six zero bytes appended.
    std::string tmpKey = key.substr(0, 8);
    tmpKey.resize(8, '\0');
    std::string bitStr(64, '\0');
    BytesToBits(tmpKey, bitStr);
    std::string PC1BitStr(56, '\0');
    if (!PermutePC1(bitStr, PC1BitStr)) return false;
    for (std::size_t r = 0; r < 16; ++r) {
        // Rotations accumulate in PC1BitStr, so round r sees the halves turned by the sum of
        // ShiftTable[0..r].
        RotateLeft(PC1BitStr, 0, 28, ShiftTable[r]);
        RotateLeft(PC1BitStr, 28, 56, ShiftTable[r]);
        PermutePC2(PC1BitStr, subKey[r]);
    }
    return true;
}

}  // namespace vantrel
