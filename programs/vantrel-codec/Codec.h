// The library's C interface as the tool uses it: strings in, strings out, every buffer released.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vantrel::cli {

// A result of the library, held where the library put it and released with FreeResult.
class LibraryText {
public:
    // Takes `result`; throws std::bad_alloc when it is NULL, as the library says when memory ran out.
    explicit LibraryText(char* result);

    // The bytes up to the zero byte that ends them.
    std::string_view View() const { return {text_.get(), size_}; }

private:
    struct Release {
        void operator()(char* result) const;
    };
    std::unique_ptr<char, Release> text_;
    std::size_t size_;
};

// Encrypt() on the zero-terminated `plain`.
LibraryText LibraryEncrypt(const char* plain);

// Decrypt() on the zero-terminated `cipher` under `key`, which must hold no zero byte.
LibraryText LibraryDecrypt(const char* cipher, const std::string& key);

}  // namespace vantrel::cli
