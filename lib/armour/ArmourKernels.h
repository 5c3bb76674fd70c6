// The vector codecs of the armour, each in the folder of its CPU level and in a translation unit of its
// own, built for its instruction set (armour/CMakeLists.txt) and reached through the one function named
// here, which is built for it too. ArmourCodec.cpp calls one, and the function itself, only at a CPU
// level (cpu/CpuFeatures.h) that runs it. Each takes the bulk of a text in chunks and leaves the rest to the
// portable code, so they all write and read exactly what the portable codec does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "armour/LenientReader.h"

namespace vantrel {

struct ArmourKernels {
    // Counts the "+" and "/" characters (6-bit values 62 and 63) of the Base64 text of the first
    // `*done` of the `length` bytes at `data`, where the kernel sets `*done` to a multiple of 3.
    std::size_t (*countSymbols)(const std::uint8_t* data, std::size_t length, std::size_t* done);

    // Writes the armoured text of the first n of the `length` bytes at `data` to `out`, n a multiple
    // of 3, and returns n. It may write past that text, but never past ArmouredLength(data, length)
    // bytes from `out`: the caller writes the rest of the text over those bytes.
    std::size_t (*writeBulk)(const std::uint8_t* data, std::size_t length, char* out, char** end);

    // ReadLenient (LenientReader.h).
    std::size_t (*readSpan)(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                            ReadState& state);

    // WriteShortArmoured (ArmourCodec.h) for at most kShortWriteBytes bytes, in one step; null where
    // the codec has none.
    char* (*writeShort)(const std::uint8_t* data, std::size_t length, char* out);
};

ArmourKernels ArmourKernelsAvx2();
ArmourKernels ArmourKernelsAvx512Vbmi();

// SSE2 is part of x86-64, so there the portable level reads with it, built with no flags of its own.
#if defined(__x86_64__) && defined(__SSE2__)
#define VANTREL_PORTABLE_READS_SSE2 1
#else
#define VANTREL_PORTABLE_READS_SSE2 0
#endif

#if VANTREL_PORTABLE_READS_SSE2
// The portable level's reading (ReadLenient's contract) in chunks of 32 bytes on SSE2, which every
// x86-64 runs, built with no flags of its own (armour/portable/). The portable writing needs no vectors.
std::size_t ReadSpanSse2(const unsigned char* bytes, std::size_t length, std::size_t p, std::size_t until,
                         ReadState& state);
#endif

}  // namespace vantrel
