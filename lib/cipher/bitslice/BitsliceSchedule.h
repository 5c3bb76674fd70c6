// The bitsliced key of a packed schedule (WordEngine.h), so that the message layer spreads a key from
// the schedule it already has, and the compiler spreads the built-in key's. Kept apart from
// BitsliceKey.h, which the kernels include: they must not see the word engine's inline code.
#pragma once

#include "cipher/bitslice/BitsliceKey.h"
#include "cipher/word/DerivedTables.h"
#include "cipher/word/WordEngine.h"

namespace vantrel {

// Row s holds the subkey of schedule.round[s], each entry as a word of ones or zeros: equal to
// MakeBitsliceKey(MakeSubKeys(key), Encrypt) for EncipheringSchedule(key), and to its Decrypt form
// for DecipheringSchedule(key).
constexpr BitsliceKey BitsliceKeyOf(const PackedSchedule& schedule) {
    using derived::kGroupBits;
    BitsliceKey key{};
    for (std::size_t step = 0; step < schedule.round.size(); ++step)
        for (std::size_t j = 0; j < 48; ++j) {
            const std::size_t bit = 8 * derived::SubKeySlot(j / kGroupBits) + j % kGroupBits;
            key.mask[step][j] = std::uint64_t{0} - ((schedule.round[step] >> bit) & 1u);
        }
    return key;
}

}  // namespace vantrel
