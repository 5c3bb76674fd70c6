#include <cstring>
#include <new>

#include "interface/Message.h"
#include "interface/VantrelCodec.h"

namespace {

// Copies a result into a new buffer of its length + 1 as a zero-terminated string. The copy stops
// at the first zero byte (for Decrypt, the padding), and the rest of the buffer is zeroed so that no
// byte of it is left undefined.
char* NewResultBuffer(const std::string& output) {
    char* buffer = new char[output.size() + 1];
    const std::size_t shown = std::strlen(output.c_str());
    std::memcpy(buffer, output.data(), shown);
    std::memset(buffer + shown, 0, output.size() + 1 - shown);
    return buffer;
}

std::string FromArgument(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

// An exception must not cross the C boundary: it would kill a C, C# or Python host. Running out of
// memory is the only way these can fail, and NULL reports it.
extern "C" char* VANTREL_CALL Encrypt(const char* plain, const char* key) {
    try {
        const std::string _plain = FromArgument(plain);
        const std::string _key = FromArgument(key);
        return NewResultBuffer(vantrel::EncryptMessage(_plain, _key));
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL Decrypt(const char* cipher, const char* key) {
    try {
        const std::string _cipher = FromArgument(cipher);
        const std::string _key = FromArgument(key);
        return NewResultBuffer(vantrel::DecryptMessage(_cipher, _key));
    } catch (...) {
        return nullptr;
    }
}

extern "C" void VANTREL_CALL FreeResult(char* result) { delete[] result; }

std::string _Encrypt(const std::string& plain, const std::string& key) { return vantrel::EncryptMessage(plain, key); }

std::string _Decrypt(const std::string& cipher, const std::string& key) {
    return vantrel::DecryptMessage(cipher, key);
}
