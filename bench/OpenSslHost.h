// What a host writes to do the same job with OpenSSL 3, as fast as OpenSSL lets it: DES-ECB from the
// legacy provider, fetched once; one cipher context, re-initialised with the key for every message;
// no padding, the last block zero-filled by the host; then EVP_EncodeBlock. Deciphering is
// EVP_DecodeBlock, then DES. Results are new[] buffers, as the library's are.
//
// The cipher is standard DES and the text plain Base64, so its output differs from the library's:
// this measures the cost of the job, not its result.
#pragma once

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace vantrel::bench {

class OpenSslHost {
public:
    OpenSslHost()
        : legacy_(OSSL_PROVIDER_load(nullptr, "legacy")),
          default_(OSSL_PROVIDER_load(nullptr, "default")),
          cipher_(EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr)),
          context_(EVP_CIPHER_CTX_new()) {
        if (!legacy_ || !default_ || !cipher_ || !context_) throw std::runtime_error("OpenSSL has no DES-ECB here");
    }
    ~OpenSslHost() {
        EVP_CIPHER_CTX_free(context_);
        EVP_CIPHER_free(cipher_);
        OSSL_PROVIDER_unload(default_);
        OSSL_PROVIDER_unload(legacy_);
    }
    OpenSslHost(const OpenSslHost&) = delete;
    OpenSslHost& operator=(const OpenSslHost&) = delete;

    // Enciphers the zero-terminated `plain` and returns its Base64 text.
    char* Encrypt(const char* plain) const {
        const std::size_t length = std::strlen(plain);
        const std::size_t whole = length / 8 * 8;
        const std::size_t padded = (length + 7) / 8 * 8;
        const std::unique_ptr<unsigned char[]> cipher(new unsigned char[padded]);
        Start(1);
        Update(cipher.get(), reinterpret_cast<const unsigned char*>(plain), whole);
        if (padded != whole) {
            std::array<unsigned char, 8> last{};
            std::memcpy(last.data(), plain + whole, length - whole);
            Update(cipher.get() + whole, last.data(), 8);
        }
        char* text = new char[(padded + 2) / 3 * 4 + 1];
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text), cipher.get(), static_cast<int>(padded));
        return text;
    }

    // Deciphers the Base64 `text`, in place in the result buffer.
    char* Decrypt(const char* text) const {
        const std::size_t length = std::strlen(text);
        auto* plain = new unsigned char[length / 4 * 3 + 1];
        int decoded = EVP_DecodeBlock(plain, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
        // EVP_DecodeBlock counts the bytes that "=" pads stand for; the host drops them.
        for (std::size_t p = length; p > 0 && text[p - 1] == '='; --p) --decoded;
        const std::size_t bytes = decoded > 0 ? static_cast<std::size_t>(decoded) / 8 * 8 : 0;
        Start(0);
        Update(plain, plain, bytes);
        plain[bytes] = 0;
        return reinterpret_cast<char*>(plain);
    }

private:
    void Start(int encrypt) const {
        static constexpr unsigned char key[8] = {'m', 'o', 'l', 'e', '5', '2', 'K', 'W'};
        EVP_CipherInit_ex2(context_, cipher_, key, nullptr, encrypt, nullptr);
        EVP_CIPHER_CTX_set_padding(context_, 0);
    }

    void Update(unsigned char* out, const unsigned char* in, std::size_t length) const {
        int written = 0;
        if (length > 0) EVP_CipherUpdate(context_, out, &written, in, static_cast<int>(length));
    }

    OSSL_PROVIDER* legacy_;
    OSSL_PROVIDER* default_;
    EVP_CIPHER* cipher_;
    EVP_CIPHER_CTX* context_;
};

}  // namespace vantrel::bench
