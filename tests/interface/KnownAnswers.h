// Cipher texts of known plain texts, as hosts hold them (written here as plain Base64; the library
// writes "+", "/" and "=" as symbols). Any change to the cipher, the key or the armour breaks them.
#pragma once

namespace vantrel::test {

struct KnownAnswer {
    const char* plain;
    const char* base64;
    const char* why;
};

inline constexpr KnownAnswer kKnownAnswers[] = {
    {"a", "IR+xsIPoB/4=", "one byte, seven bytes of padding; all three symbols"},
    {"12345678", "OX3dwe8KJB4=", "exactly one block: no padding block"},
    {"123456789", "OX3dwe8KJB41Gyx13E3CoA==", "one byte over: a second block; ECB keeps the first"},
    {"hello world, this is VantrelCodec", "JiIQ/ziRWLDwYebWmKJv7b+zK0ci+t7Wb2lRrUKjgKrkXxKZP9YslA==", "several blocks"},
    {"\xC4\xE3\xBA\xC3 1234567890abcdef", "eQQOLtf4CEq9VH5Sz4AxjL3Ex7k0tOfz",
     "high-bit bytes of another code page; three blocks, no pad"},
};

}  // namespace vantrel::test
