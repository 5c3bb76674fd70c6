// The cipher-text forms of TextForms.h read piece by piece, as the input arrives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::cli {

// FromHex over input that arrives in parts: a byte may be split between two parts.
class HexReader {
public:
    // Appends the bytes that `hex` completes to `bytes`. `offset` is the position of `hex` in the whole
    // input. Throws BadData, naming the offset of the first character that is neither a digit nor
    // white space, after appending the bytes before it.
    void Read(std::string_view hex, std::uint64_t offset, std::string& bytes);

    // At the end of the input: throws BadData when a digit is left without its partner.
    void Finish() const;

private:
    int high_ = -1;
};

// HoldsUtf8Symbols over input that arrives in parts.
class Utf8SymbolWatch {
public:
    // True once the input seen so far, `text` included, holds an armour character as UTF-8.
    bool Seen(std::string_view text);

private:
    std::string tail_;
    bool seen_ = false;
};

}  // namespace vantrel::cli
