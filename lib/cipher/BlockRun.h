// Runs of whole blocks under a key: the cipher's one entry for the message layer. It picks the engine
// for each run: the word engine (word/WordEngine.h) for short runs and tails, the bitsliced engine
// (bitslice/BitsliceEngine.h) on the kernel of the current CPU level for the batches that pay.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cipher/BuiltInKey.h"
#include "cipher/bitslice/BitsliceKey.h"
#include "cipher/word/WordEngine.h"

namespace vantrel {

// Which engine takes the runs of whole blocks. Not a matter of the CPU: tests and benchmarks set it
// to hold the engines against each other.
enum class RunEngine {
    Measured,       // the library's choice: full batches of long runs bitsliced, the rest on the word engine
    WordOnly,       // every block on the word engine
    BitslicedOnly,  // every block bitsliced, a short run as a zero-filled batch
};

// From now on, in every thread, hands runs to `engine` (Measured is the default). Tests and
// benchmarks call it only while they run single-threaded.
void ForceRunEngine(RunEngine engine);

// The engine that runs take now.
RunEngine CurrentRunEngine();

// SameSchedule(key, BuiltInKey), with the key's first eight bytes read as one word: this runs once per
// message, and a byte loop costs a short message more than its armour does.
inline bool HasBuiltInSchedule(std::string_view key) {
    if constexpr (std::endian::native == std::endian::little) {
        if (key.size() >= 8) {
            std::uint64_t word;
            std::memcpy(&word, key.data(), 8);
            return ((word ^ KeyWord(BuiltInKey)) & derived::kKeyBitsRead) == 0;
        }
    }
    return SameSchedule(key, BuiltInKey);
}

// CipherRun under a key with the built-in schedule, which the compiler computed, spread included.
void CipherRunUnderBuiltInKey(CipherDirection direction, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks);

// CipherRun under a key without the built-in schedule: computes its schedule, and spreads it for the
// bitsliced engine when a run reaches it. Apart, so that runs under the built-in key neither compute
// nor clear one.
void CipherRunUnderOwnSchedule(CipherDirection direction, std::string_view key, const std::uint8_t* in,
                               std::uint8_t* out, std::size_t blocks);

// Enciphers (EncryptBlock) or deciphers (DecryptBlock) `blocks` whole blocks from `in` to `out` under
// `key`; `out` may be `in`, but must not overlap it otherwise. Hosts decipher almost always under the
// built-in key, and always encipher under it, so a key with its schedule takes the one the compiler
// computed. Inline, so that the schedule check folds away where the key is BuiltInKey itself.
inline void CipherRun(CipherDirection direction, std::string_view key, const std::uint8_t* in, std::uint8_t* out,
                      std::size_t blocks) {
    if (HasBuiltInSchedule(key)) {
        CipherRunUnderBuiltInKey(direction, in, out, blocks);
    } else {
        CipherRunUnderOwnSchedule(direction, key, in, out, blocks);
    }
}

}  // namespace vantrel
