// The library's C interface as the tool uses it: strings in, strings out, every buffer released.
#pragma once

#include <string>

namespace vantrel::cli {

// Encrypt() on `plain`, which must hold no zero byte. Throws std::bad_alloc when the library returns
// NULL.
std::string EncryptWithLibrary(const std::string& plain);

// Decrypt() on `cipher` under `key`, neither holding a zero byte. Throws std::bad_alloc when the
// library returns NULL.
std::string DecryptWithLibrary(const std::string& cipher, const std::string& key);

// The same on a zero-terminated cipher text.
std::string DecryptWithLibrary(const char* cipher, const std::string& key);

}  // namespace vantrel::cli
