#include "interface/Message.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "armour/ArmourCodec.h"
#include "cipher/BlockRun.h"
#include "interface/ResultHeap.h"

namespace vantrel {
namespace {

// Whether a buffer of `capacity` bytes wastes enough on a result of `needed` bytes to be cut down to
// it. A well-formed cipher text fills nearly all of its bound, and an armoured text nearly all of the
// room it was given, and both keep their single pass; a short result read from a long text (reading
// stops early, or most of it is skipped) does not.
constexpr bool MuchLarger(std::size_t capacity, std::size_t needed) { return capacity - needed > 64 + needed / 16; }

struct ResultRelease {
    void operator()(char* block) const { ReleaseResult(block); }
};

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Reads the armoured `cipher` into `bytes`, which hold ReadArmouredBound(cipher.size()) bytes, and
// returns its length: 0 when it is no whole number of blocks, and then the bytes mean nothing.
std::size_t ReadWholeBlocks(std::string_view cipher, std::uint8_t* bytes) {
    const std::size_t length = ReadArmoured(cipher.data(), cipher.size(), bytes);
    return length % 8 == 0 ? length : 0;
}

// Reads the armoured `cipher` into the buffer that allocate(n) returns for at most n bytes, deciphers
// it there under `key`, and returns its length: 0 when the text is unusable, and then the buffer's
// contents mean nothing. Calls allocate at most once.
template <class Allocate>
std::size_t DecryptInto(std::string_view cipher, std::string_view key, Allocate allocate) {
    if (cipher.empty() || key.empty()) return 0;
    std::uint8_t* bytes = allocate(ReadArmouredBound(cipher.size()));
    const std::size_t length = ReadWholeBlocks(cipher, bytes);
    CipherRun(CipherDirection::Decrypt, key, bytes, bytes, length / 8);
    return length;
}

// The length of the C string that the `length` bytes at `bytes` begin: up to their first zero.
std::size_t ShownLength(const std::uint8_t* bytes, std::size_t length) {
    const void* firstZero = std::memchr(bytes, 0, length);
    return firstZero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(firstZero) - bytes) : length;
}

// ShownLength of whole blocks just deciphered, read a block at a time: the engine stored them a block
// at a time, and a wider load (memchr's) that spans several of those stores waits until they reach the
// cache, where a load that one store covers takes its bytes straight from it.
std::size_t ShownLengthOfBlocks(const std::uint8_t* bytes, std::size_t length) {
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t at = 0; at + 8 <= length; at += 8) {
            std::uint64_t block;
            std::memcpy(&block, bytes + at, 8);
            const std::uint64_t zeroBytes = (block - 0x0101010101010101u) & ~block & 0x8080808080808080u;
            if (zeroBytes != 0) return at + static_cast<std::size_t>(std::countr_zero(zeroBytes)) / 8;
        }
        return length;
    }
    return ShownLength(bytes, length);
}

// Cipher texts of at most this many bytes are read on the stack and deciphered into a result of
// exactly their size: no buffer to size, or to cut down afterwards.
constexpr std::size_t kShortCipherText = 1024;

// DecryptToNewBuffer for a cipher text of at most kShortCipherText bytes. The text is read on the
// stack and deciphered straight into the result, which is allocated as soon as its size is known:
// before deciphering, so that the heap's work overlaps the reading's, and no copy follows. The steps
// of this file that it calls are inlined into it (flatten): a 16-byte Decrypt took 1 ns less.
[[gnu::flatten]] char* DecryptShort(std::string_view cipher, std::string_view key, Deciphered form,
                                    std::size_t* resultLength) {
    std::array<std::uint8_t, ReadArmouredBound(kShortCipherText)> bytes;
    const std::size_t length = cipher.empty() || key.empty() ? 0 : ReadWholeBlocks(cipher, bytes.data());
    char* result = AllocateResult(length + 1);
    if (!result) return nullptr;
    auto* plain = reinterpret_cast<std::uint8_t*>(result);
    CipherRun(CipherDirection::Decrypt, key, bytes.data(), plain, length / 8);
    result[length] = '\0';
    if (form == Deciphered::All) {
        if (resultLength) *resultLength = length;
        return result;
    }
    const std::size_t shown = ShownLengthOfBlocks(plain, length);
    if (shown < length) std::memset(result + shown, 0, length - shown);
    if (resultLength) *resultLength = shown;
    return result;
}

// Texts of at most this many bytes are enciphered and armoured on the stack, then copied into a result
// of exactly their size.
constexpr std::size_t kShortBytes = 1024;
// Longer texts go through cipher and armour a piece at a time, so that a piece's cipher bytes are
// still in the first-level cache when the armour reads them. Whole batches of the widest bitsliced
// engine (512 blocks), and whole Base64 groups, so that the pieces' armour joins up into the text's.
constexpr std::size_t kPieceBytes = 3 * 4096;
static_assert(kPieceBytes % 24 == 0 && kPieceBytes % 4096 == 0);

// Room for the armour of `length` cipher bytes and a zero after it: every character may be a symbol.
constexpr std::size_t ArmourRoom(std::size_t length) { return 2 * ((length + 2) / 3 * 4) + 1; }

// Enciphers a piece of plain text into `cipher`, the last block zero-filled, and returns the number
// of cipher bytes. Whole blocks are enciphered straight from the text; a piece with a part-filled
// block (the text's last) is copied first.
std::size_t EncipherPiece(std::string_view piece, std::uint8_t* cipher) {
    const std::size_t bytes = (piece.size() + 7) / 8 * 8;
    if (bytes == piece.size()) {
        CipherRun(CipherDirection::Encrypt, BuiltInKey, Bytes(piece), cipher, bytes / 8);
    } else {
        std::memcpy(cipher, piece.data(), piece.size());
        std::memset(cipher + piece.size(), 0, bytes - piece.size());
        CipherRun(CipherDirection::Encrypt, BuiltInKey, cipher, cipher, bytes / 8);
    }
    return bytes;
}

// Ends the text from `out` to `end` with a zero, and returns its length.
std::size_t Terminated(char* out, char* end) {
    *end = '\0';
    return static_cast<std::size_t>(end - out);
}

// Armours `length` cipher bytes into `out`, which holds ArmourRoom(length) bytes, ends them with a
// zero, and returns the armoured length.
std::size_t ArmourPiece(const std::uint8_t* cipher, std::size_t length, char* out) {
    return Terminated(out, WriteArmoured(cipher, length, out));
}

// Enciphers and armours a text of at most kShortBytes on the stack, and returns keep(armour), where
// `armour` views the armoured text, whose terminator follows it.
template <class Keep>
auto EncryptShort(std::string_view plain, Keep keep) {
    std::array<std::uint8_t, kShortBytes> cipher;
    std::array<char, std::max(ArmourRoom(kShortBytes), ShortWriteRoom(kShortBytes) + 1)> armour;
    const std::size_t bytes = EncipherPiece(plain, cipher.data());
    const std::size_t length = Terminated(armour.data(), WriteShortArmoured(cipher.data(), bytes, armour.data()));
    return keep(std::string_view(armour.data(), length));
}

// The armour of a long text in its buffer: its length, and the buffer's capacity.
struct Armoured {
    std::size_t length;
    std::size_t capacity;
};

// Enciphers and armours a longer text a piece at a time into the buffer that allocate(capacity)
// returns, and grow(capacity) enlarges, keeping its contents; ends the armour with a zero there.
// Apart from EncryptShort, so that only long texts have the piece on their stack. The buffer is
// allocated for the armour as cipher bytes usually give it (one character in 32 a symbol), with a
// margin and room for the worst case of one piece, so that the same request comes back call after
// call and the heap can reuse its memory; a text with more symbols than that grows it. A buffer sized
// for the worst case, twice the Base64 length, would be mapped afresh by the heap every time.
template <class Allocate, class Grow>
[[gnu::noinline]] Armoured EncryptInPieces(std::string_view plain, Allocate allocate, Grow grow) {
    if (plain.size() > SIZE_MAX / 4) throw std::bad_alloc();
    const std::size_t base64 = ((plain.size() + 7) / 8 * 8 + 2) / 3 * 4;
    std::size_t capacity = base64 + base64 / 16 + ArmourRoom(kPieceBytes);
    char* text = allocate(capacity);
    std::array<std::uint8_t, kPieceBytes> cipher;
    std::size_t written = 0;
    for (std::size_t at = 0; at < plain.size(); at += kPieceBytes) {
        const std::size_t bytes = EncipherPiece(plain.substr(at, kPieceBytes), cipher.data());
        if (written + ArmourRoom(bytes) > capacity) {
            capacity = std::max(written + ArmourRoom(bytes), capacity + capacity / 2);
            text = grow(capacity);
        }
        written += ArmourPiece(cipher.data(), bytes, text + written);
    }
    return {written, capacity};
}

}  // namespace

std::string EncryptMessage(const std::string& plain, const std::string& /*key*/) {
    if (plain.size() <= kShortBytes)
        return EncryptShort(plain, [](std::string_view armour) { return std::string(armour); });
    std::string text;
    const auto resize = [&text](std::size_t capacity) {
        text.resize(capacity);
        return text.data();
    };
    const Armoured armoured = EncryptInPieces(plain, resize, resize);
    // A copy, not shrink_to_fit: that one may keep the large buffer, and swallows std::bad_alloc.
    if (MuchLarger(armoured.capacity, armoured.length)) return std::string(text.data(), armoured.length);
    text.resize(armoured.length);
    return text;
}

std::string DecryptMessage(const std::string& cipher, const std::string& key) {
    std::string plain;
    const std::size_t length = DecryptInto(cipher, key, [&plain](std::size_t n) {
        plain.resize(n);
        return reinterpret_cast<std::uint8_t*>(plain.data());
    });
    // A copy, not shrink_to_fit: that one may keep the large buffer, and swallows std::bad_alloc.
    if (MuchLarger(plain.capacity(), length)) return std::string(plain.data(), length);
    plain.resize(length);
    return plain;
}

char* EncryptToNewBuffer(std::string_view plain, std::size_t* length) {
    if (plain.size() <= kShortBytes) {
        return EncryptShort(plain, [length](std::string_view armour) {
            char* text = AllocateResult(armour.size() + 1);
            if (!text) throw std::bad_alloc();
            std::memcpy(text, armour.data(), armour.size() + 1);
            if (length) *length = armour.size();
            return text;
        });
    }
    std::unique_ptr<char, ResultRelease> text;
    const Armoured armoured = EncryptInPieces(
        plain,
        [&text](std::size_t capacity) {
            text.reset(AllocateResult(capacity));
            if (!text) throw std::bad_alloc();
            return text.get();
        },
        [&text](std::size_t capacity) {
            char* grown = GrowResult(text.get(), capacity);
            if (!grown) throw std::bad_alloc();
            (void)text.release();
            text.reset(grown);
            return grown;
        });
    if (length) *length = armoured.length;
    if (!MuchLarger(armoured.capacity, armoured.length + 1)) return text.release();
    return ShrinkResult(text.release(), armoured.capacity, armoured.length + 1);
}

char* DecryptToNewBuffer(std::string_view cipher, std::string_view key, Deciphered form, std::size_t* resultLength) {
    if (cipher.size() <= kShortCipherText) return DecryptShort(cipher, key, form, resultLength);
    std::unique_ptr<char, ResultRelease> buffer;
    std::size_t capacity = 0;
    const std::size_t length = DecryptInto(cipher, key, [&](std::size_t n) {
        buffer.reset(AllocateResult(n + 1));
        if (!buffer) throw std::bad_alloc();
        capacity = n + 1;
        return reinterpret_cast<std::uint8_t*>(buffer.get());
    });
    if (!buffer) {
        buffer.reset(AllocateResult(1));
        if (!buffer) return nullptr;
        capacity = 1;
    }
    if (MuchLarger(capacity, length + 1)) {
        buffer.reset(ShrinkResult(buffer.release(), capacity, length + 1));
        capacity = length + 1;
    }
    const std::size_t shown =
        form == Deciphered::All ? length : ShownLength(reinterpret_cast<const std::uint8_t*>(buffer.get()), length);
    std::memset(buffer.get() + shown, 0, capacity - shown);
    if (resultLength) *resultLength = shown;
    return buffer.release();
}

std::size_t EncryptIntoArmour(std::string_view plain, char* out) {
    std::array<std::uint8_t, kPieceBytes> cipher;
    char* end = out;
    for (std::size_t at = 0; at < plain.size(); at += kPieceBytes) {
        const std::size_t bytes = EncipherPiece(plain.substr(at, kPieceBytes), cipher.data());
        end = WriteArmoured(cipher.data(), bytes, end);
    }
    return static_cast<std::size_t>(end - out);
}

}  // namespace vantrel
