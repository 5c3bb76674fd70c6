// Armoured text: cipher bytes as Base64 (RFC 4648, "=" padding) in which "+", "/" and "=" are written
// as the two-byte symbols of Alphabet.h, and the lenient decoder that reads it back.
//
// Sizes are std::size_t throughout, so inputs of any length, 2^31 bytes and more included, are
// handled correctly; nothing is read or written outside the strings given. Every operation returns a
// new string and leaves its input unchanged. The decoder's leniency is deliberate: stored cipher texts
// and their hosts depend on it.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

// Armours cipher bytes. Empty when the input is empty or its length is not a multiple of 8.
std::string CipherToText(const std::string& cipher);

// Decodes an armoured text (Base64Decode); empty for an empty text. The decoded length is not checked.
std::string TextToCipher(const std::string& text);

// Base64 of `length` bytes at `data` (zero bytes included), then ReplaceSymbols.
std::string Base64Encode(const unsigned char* data, std::size_t length);

// Writes every "+", "/" and "=" as its two-byte symbol; every other byte is copied.
std::string ReplaceSymbols(const std::string& text);

// Reads a text after RestoreSymbols as Base64. Reading stops for good at the first "=" or byte outside
// the alphabet. A final group of 2 or 3 characters gives 1 or 2 bytes, a lone character none, and the
// unused low bits of the last character are not checked.
std::string Base64Decode(const std::string& text);

// Turns each symbol back into its character. Every other pair that starts with a byte of 0x80 or more is
// removed, both bytes, even when the second is ASCII; a high byte in the last position counts as paired
// with 0x00 and is removed. Bytes below 0x80 are copied. The result holds no byte of 0x80 or more.
std::string RestoreSymbols(const std::string& text);

// True for ASCII letters and digits, "+" and "/": the 64 characters of Base64Alphabet.
bool IsBase64(unsigned char c);

}  // namespace vantrel
