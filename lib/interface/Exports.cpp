#include <string_view>

#include "interface/Message.h"
#include "interface/ResultHeap.h"
#include "VantrelCodec.h"

namespace {

std::string_view FromArgument(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// A key as the cipher reads it: its first eight bytes at most (KeyWord in WordEngine.h), so a long
// key is not measured to its end.
std::string_view KeyArgument(const char* key) {
    std::size_t length = 0;
    while (key && length < 8 && key[length] != '\0') ++length;
    return std::string_view(key ? key : "", length);
}

}  // namespace

// An exception must not cross the C boundary: it would kill a C, C# or Python host. Running out of
// memory is the only way these can fail, and NULL reports it.
extern "C" char* VANTREL_CALL Encrypt(const char* plain, const char* /*key*/) {
    try {
        return vantrel::EncryptToNewBuffer(FromArgument(plain));
    } catch (...) {
        return nullptr;
    }
}

extern "C" char* VANTREL_CALL Decrypt(const char* cipher, const char* key) {
    try {
        return vantrel::DecryptToNewBuffer(FromArgument(cipher), KeyArgument(key));
    } catch (...) {
        return nullptr;
    }
}

extern "C" void VANTREL_CALL FreeResult(char* result) { vantrel::ReleaseResult(result); }

std::string _Encrypt(const std::string& plain, const std::string& key) { return vantrel::EncryptMessage(plain, key); }

std::string _Decrypt(const std::string& cipher, const std::string& key) {
    return vantrel::DecryptMessage(cipher, key);
}
