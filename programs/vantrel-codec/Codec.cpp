#include "programs/vantrel-codec/Codec.h"

#include <cstring>
#include <new>

#include "VantrelCodec.h"

namespace vantrel::cli {

void LibraryText::Release::operator()(char* result) const { FreeResult(result); }

LibraryText::LibraryText(char* result) : text_(result), size_(0) {
    if (!text_) throw std::bad_alloc();
    size_ = std::strlen(result);
}

LibraryText LibraryEncrypt(const char* plain) { return LibraryText(Encrypt(plain, nullptr)); }

LibraryText LibraryDecrypt(const char* cipher, const std::string& key) {
    return LibraryText(Decrypt(cipher, key.c_str()));
}

}  // namespace vantrel::cli
