/*
 * Wraps the library's Encrypt and Decrypt calls. Each returned buffer is owned by a unique_ptr
 * whose deleter calls FreeResult, and it is copied into a std::string before it is released.
 */
#include "tools/vantrel-codec/Codec.h"

#include <memory>
#include <new>

#include "VantrelCodec.h"

namespace vantrel::cli {

namespace {

struct ReleaseResult {
    void operator()(char* result) const { FreeResult(result); }
};
using LibraryResult = std::unique_ptr<char, ReleaseResult>;

// A null result throws std::bad_alloc. Otherwise the buffer is copied, and it is freed when
// `result` goes out of scope.
std::string Take(LibraryResult result) {
    if (!result) throw std::bad_alloc();
    return std::string(result.get());
}

}  // namespace

std::string EncryptWithLibrary(const std::string& plain) {
    return Take(LibraryResult(Encrypt(plain.c_str(), nullptr)));
}

std::string DecryptWithLibrary(const std::string& cipher, const std::string& key) {
    return DecryptWithLibrary(cipher.c_str(), key);
}

std::string DecryptWithLibrary(const char* cipher, const std::string& key) {
    return Take(LibraryResult(Decrypt(cipher, key.c_str())));
}

}  // namespace vantrel::cli
