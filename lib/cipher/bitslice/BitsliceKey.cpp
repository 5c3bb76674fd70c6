/*
 * Turns a subkey table into per-round word masks, reversing row order for deciphering.
 */
#include "cipher/bitslice/BitsliceKey.h"

namespace vantrel {

BitsliceKey MakeBitsliceKey(const SubKeyTable& subKey, CipherDirection direction) {
    BitsliceKey key{};
    for (std::size_t step = 0; step < 16; ++step) {
        const SubKeyRow& row = subKey[direction == CipherDirection::Decrypt ? 15 - step : step];
        // Zero minus the low bit wraps: bit 1 gives all ones, bit 0 gives zero.
        for (std::size_t j = 0; j < 48; ++j) key.mask[step][j] = std::uint64_t{0} - (row[j] & 1u);
    }
    return key;
}

}  // namespace vantrel
