// Known answers of the block transform, one table for every engine that computes it: the bit-string
// reference (BlockTransformTest.cpp) and the word engine (WordEngineTest.cpp) both run it.
#pragma once

#include <string_view>

namespace vantrel::test {

using namespace std::string_view_literals;

struct BlockVector {
    std::string_view key;
    const char* plain;
    const char* cipher;
    const char* why;
};

// Under the empty key, whose schedule is sixteen zero rows: every round uses the same subkey, so each
// pair also works backwards (enciphering twice gives the block back).
inline constexpr BlockVector kZeroKeyVectors[] = {
    {""sv, "00 00 00 00 00 00 00 00", "31 65 B2 97 83 8D C4 E5", "zero block"},
    {""sv, "01 00 00 00 00 00 00 00", "A9 1F A5 A7 BB 8C 9B 00", "only the low bit of the first byte set"},
};

// Under real keys, with rounds that differ.
inline constexpr BlockVector kKeyedVectors[] = {
    {"mole52KWD"sv, "31 32 33 34 35 36 37 38", "39 7D DD C1 EF 0A 24 1E",
     "the built-in key: the first block of the known message \"12345678\""},
    {"abc"sv, "00 00 00 00 00 00 00 00", "90 2C C5 AE 55 53 F5 BE", "a short key, zero-filled to eight bytes"},
    {"\x80\xFF\x01\x7F\xC3\xA9\x00\x10"sv, "FF FF FF FF FF FF FF FF", "31 72 A5 D2 D6 01 97 F6",
     "high bits set, a zero byte inside the key"},
    {"0123456789ABCDEF"sv, "01 23 45 67 89 AB CD EF", "C8 72 B4 96 06 8B 9F DF", "bytes after the eighth ignored"},
};

}  // namespace vantrel::test
