// The message layer: whole texts to armoured cipher text and back, block by block (ECB) with the last
// block filled with zero bytes. Both operations are pure functions of their arguments; they report
// failure by returning an empty result, and let exceptions of std::string and the allocator pass.
//
// Each message costs one buffer for its result, whatever its number of blocks: enciphering goes
// through cipher and armour a cache-sized piece at a time on the stack, and deciphering reads the
// armour straight into the result and deciphers it there, then cuts the buffer down when the text
// held much that read to nothing. Short texts go through the stack instead and are copied into a
// result of exactly their size, except that DecryptMessage reads every text into its string.
// Results are byte for byte those of the bit-string reference (BlockTransform.h, KeySchedule.h,
// ReferenceArmour.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/BuiltInKey.h"

namespace vantrel {

// Enciphers `plain` under the built-in key and armours the result. `key` is not read: stored cipher
// texts and their readers depend on the built-in key. Empty for an empty text.
std::string EncryptMessage(const std::string& plain, const std::string& key);

// De-armours `cipher` and deciphers it under `key`, zero padding included, verifying nothing (a wrong
// key gives other bytes). Empty when the text de-armours to nothing or to a length that is not a
// multiple of 8, or when the key is empty.
std::string DecryptMessage(const std::string& cipher, const std::string& key);

// EncryptMessage(plain) as a zero-terminated buffer from AllocateResult (ResultHeap.h), for the pointer
// exports, and its length (the terminator not counted) in *length when `length` is not null. A text of
// up to 1 KiB gets a buffer of exactly its armour and terminator; a longer one gets its armour written
// into the buffer directly, piece by piece, in a buffer that may exceed it by a sixteenth and one
// piece's room (so that the heap sees the same request for texts of one size). Throws std::bad_alloc
// when memory runs out.
char* EncryptToNewBuffer(std::string_view plain, std::size_t* length = nullptr);

// What DecryptToNewBuffer hands over of the deciphered bytes.
enum class Deciphered {
    Shown,  // up to the first zero byte, as a C string: for a whole message, the padding dropped
    All,    // every byte, the zero padding kept
};

// DecryptMessage(cipher, key) as a zero-terminated buffer from AllocateResult (ResultHeap.h), for the
// exports, and its length in *length when `length` is not null. Deciphered::Shown ends the text at its
// first zero byte, and every byte after that is zero, so that none of the buffer is left undefined.
// The buffer holds the deciphered bytes and the terminator, and little more: a short result of a long
// text does not keep a buffer sized by the text. Null, or std::bad_alloc, when memory runs out.
char* DecryptToNewBuffer(std::string_view cipher, std::string_view key, Deciphered form = Deciphered::Shown,
                         std::size_t* length = nullptr);

// The room that EncryptIntoArmour needs for a text of `length` bytes: every character a symbol.
constexpr std::size_t EncryptedRoom(std::size_t length) { return 2 * (((length + 7) / 8 * 8 + 2) / 3 * 4); }

// Enciphers `plain` under the built-in key, its last block zero-filled, and writes its armour to `out`,
// which holds EncryptedRoom(plain.size()) bytes, without a terminator; returns its length. The armour
// of a text whose length is a multiple of 24 (whole blocks, whole Base64 groups) joins up with the
// armour of what follows, so that a text can be enciphered in such pieces.
std::size_t EncryptIntoArmour(std::string_view plain, char* out);

}  // namespace vantrel
