#include "interface/Message.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "armour/FastArmour.h"
#include "cipher/WordEngine.h"

namespace vantrel {
namespace {

// The built-in key never changes, so its schedules are computed by the compiler.
constexpr PackedSchedule kBuiltInSchedule = EncipheringSchedule(BuiltInKey);
constexpr PackedSchedule kBuiltInDeciphering = Reversed(kBuiltInSchedule);

// Hosts decipher almost always under the built-in key, so a key with its schedule skips computing it.
PackedSchedule DecipheringScheduleFor(std::string_view key) {
    return SameSchedule(key, BuiltInKey) ? kBuiltInDeciphering : DecipheringSchedule(key);
}

// Every run of whole blocks of a message goes through here. The word engine serves runs of any length
// today; an engine made for long runs can take them here while the word engine keeps short messages
// and the tails of long ones.
void TransformRun(const PackedSchedule& schedule, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) {
    TransformBlocks(schedule, in, out, blocks);
}

// The cipher bytes of a message being enciphered: on the stack when short, else one heap buffer.
class CipherBytes {
public:
    explicit CipherBytes(std::size_t size)
        : size_(size), heap_(size > inline_.size() ? new std::uint8_t[size] : nullptr) {}
    std::uint8_t* data() { return heap_ ? heap_.get() : inline_.data(); }
    std::size_t size() const { return size_; }

private:
    std::array<std::uint8_t, 1024> inline_;
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> heap_;
};

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Enciphers and armours `plain` into the buffer that allocate(n) returns for the n bytes of the
// armoured text. Whole blocks are enciphered straight from the text; only the last, part-filled block
// is copied, to zero-fill it.
template <class Allocate>
void EncryptInto(std::string_view plain, Allocate allocate) {
    CipherBytes cipher((plain.size() + 7) / 8 * 8);
    const std::size_t whole = plain.size() / 8;
    TransformRun(kBuiltInSchedule, Bytes(plain), cipher.data(), whole);
    if (plain.size() % 8 != 0) {
        std::array<std::uint8_t, 8> last{};
        std::memcpy(last.data(), plain.data() + 8 * whole, plain.size() % 8);
        TransformRun(kBuiltInSchedule, last.data(), cipher.data() + 8 * whole, 1);
    }
    WriteArmoured(cipher.data(), cipher.size(), allocate(ArmouredLength(cipher.data(), cipher.size())));
}

// Reads the armoured `cipher` into the buffer that allocate(n) returns for at most n bytes, deciphers
// it there under `key`, and returns its length: 0 when the text is unusable, and then the buffer's
// contents mean nothing. Calls allocate at most once.
template <class Allocate>
std::size_t DecryptInto(std::string_view cipher, std::string_view key, Allocate allocate) {
    if (cipher.empty() || key.empty()) return 0;
    std::uint8_t* bytes = allocate(ReadArmouredBound(cipher.size()));
    const std::size_t length = ReadArmoured(cipher.data(), cipher.size(), bytes);
    if (length % 8 != 0) return 0;
    TransformRun(DecipheringScheduleFor(key), bytes, bytes, length / 8);
    return length;
}

}  // namespace

std::string EncryptMessage(const std::string& plain, const std::string& /*key*/) {
    std::string text;
    EncryptInto(plain, [&text](std::size_t n) {
        text.resize(n);
        return text.data();
    });
    return text;
}

std::string DecryptMessage(const std::string& cipher, const std::string& key) {
    std::string plain;
    const std::size_t length = DecryptInto(cipher, key, [&plain](std::size_t n) {
        plain.resize(n);
        return reinterpret_cast<std::uint8_t*>(plain.data());
    });
    plain.resize(length);
    return plain;
}

char* EncryptToNewBuffer(std::string_view plain) {
    char* text = nullptr;
    EncryptInto(plain, [&text](std::size_t n) {
        text = new char[n + 1];
        text[n] = '\0';
        return text;
    });
    return text;
}

char* DecryptToNewBuffer(std::string_view cipher, std::string_view key) {
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    const std::size_t length = DecryptInto(cipher, key, [&](std::size_t n) {
        buffer.reset(new char[n + 1]);
        capacity = n + 1;
        return reinterpret_cast<std::uint8_t*>(buffer.get());
    });
    if (length == 0) return new char[1]{};
    const void* firstZero = std::memchr(buffer.get(), 0, length);
    const std::size_t shown = firstZero ? static_cast<std::size_t>(static_cast<const char*>(firstZero) - buffer.get()) : length;
    std::memset(buffer.get() + shown, 0, capacity - shown);
    return buffer.release();
}

}  // namespace vantrel
