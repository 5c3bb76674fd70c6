// The word engine: the block transform of BlockTransform.h on 64-bit words, with the key schedule of
// KeySchedule.h in packed form. It computes exactly the reference functions (EncryptBlock,
// DecryptBlock, MakeSubKeys), through tables derived from theirs (DerivedTables.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cipher/word/DerivedTables.h"

namespace vantrel {

// Sixteen round subkeys in the order the rounds use them, each packed as DerivedTables.h describes
// (entry 6g + m of a subkey at bit 8 * SubKeySlot(g) + m). Enciphering and deciphering schedules
// differ only in their order.
struct PackedSchedule {
    std::array<std::uint64_t, 16> round{};
    friend constexpr bool operator==(const PackedSchedule&, const PackedSchedule&) = default;
};

// The first 8 bytes of `key` as a word, least significant byte first; a shorter key is zero-filled,
// as MakeSubKeys fills it.
constexpr std::uint64_t KeyWord(std::string_view key) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < key.size() && i < 8; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    return word;
}

// True when keys `a` and `b` have one schedule: when their first 8 bytes (zero-filled) agree in every
// bit that PC-1 reads.
constexpr bool SameSchedule(std::string_view a, std::string_view b) {
    return ((KeyWord(a) ^ KeyWord(b)) & derived::kKeyBitsRead) == 0;
}

// The enciphering schedule of `key`: round r holds row r of MakeSubKeys(key), packed.
constexpr PackedSchedule EncipheringSchedule(std::string_view key) {
    using namespace derived;
    const std::uint64_t reg = PC1Lookup(KeyWord(key));
    auto c = static_cast<std::uint32_t>(reg & kRegisterHalfMask);
    auto d = static_cast<std::uint32_t>(reg >> kRegisterHalfBits);
    // RotateLeft moves the entry `shift` places on to the front, so on a word it is a right rotation.
    const auto rotate = [](std::uint32_t half, unsigned shift) {
        return ((half >> shift) | (half << (kRegisterHalfBits - shift))) & kRegisterHalfMask;
    };
    PackedSchedule schedule;
    for (std::size_t r = 0; r < schedule.round.size(); ++r) {
        c = rotate(c, ShiftTable[r]);
        d = rotate(d, ShiftTable[r]);
        schedule.round[r] = PC2Lookup(c | std::uint64_t{d} << kRegisterHalfBits);
    }
    return schedule;
}

// The same rounds in reverse order: the schedule that undoes `schedule`.
constexpr PackedSchedule Reversed(const PackedSchedule& schedule) {
    PackedSchedule reversed;
    for (std::size_t r = 0; r < schedule.round.size(); ++r)
        reversed.round[r] = schedule.round[schedule.round.size() - 1 - r];
    return reversed;
}

// The deciphering schedule of `key`.
constexpr PackedSchedule DecipheringSchedule(std::string_view key) { return Reversed(EncipheringSchedule(key)); }

// Transforms `blocks` whole 8-byte blocks from `in` to `out` under `schedule`: EncryptBlock on each
// under an enciphering schedule, DecryptBlock under a deciphering one. `in` and `out` may be the same
// buffer, but must not overlap otherwise. Independent blocks go through the rounds side by side, so
// that the processor overlaps their table lookups.
void TransformBlocks(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

}  // namespace vantrel
