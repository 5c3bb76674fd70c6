// The round keys in the form the bitsliced kernels read them.
#pragma once

#include <cstdint>

#include "cipher/KeySchedule.h"

namespace vantrel {

// Row s holds the 48 subkey bits of the s-th round to run, each as a whole word of ones or zeros,
// so that a kernel XORs a key bit into every block of a batch at once and no block does key work.
// A plain array, so that the kernels, built for other instruction sets, share no library code.
struct BitsliceKey {
    std::uint64_t mask[16][48];
};

enum class CipherDirection { Encrypt, Decrypt };

// Spreads `subKey` over a BitsliceKey; deciphering runs its rows from 15 down to 0. Only the low bit
// of each subkey entry counts, as in EncryptBlock.
BitsliceKey MakeBitsliceKey(const SubKeyTable& subKey, CipherDirection direction);

}  // namespace vantrel
