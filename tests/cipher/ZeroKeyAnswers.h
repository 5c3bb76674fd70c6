// Known answers of the block transform under an all-zero subkey table, in hex, shared by the
// reference and the bitsliced engine. Every round then uses the same subkey, so each pair also works
// backwards. Not tests/interface/KnownAnswers.h: those are whole messages, armoured.
#pragma once

namespace vantrel::test {

struct BlockAnswer {
    const char* plain;
    const char* cipher;
    const char* why;
};

inline constexpr BlockAnswer ZeroKeyAnswers[] = {
    {"00 00 00 00 00 00 00 00", "31 65 B2 97 83 8D C4 E5", "zero block"},
    {"01 00 00 00 00 00 00 00", "A9 1F A5 A7 BB 8C 9B 00", "only the low bit of the first byte set"},
};

}  // namespace vantrel::test
