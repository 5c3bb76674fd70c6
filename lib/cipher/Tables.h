// Position tables of the block cipher and its key schedule.
//
// Bit numbering, used by every table here: the 64 bits of 8 bytes are numbered 0..63, position
// 8*i + j holding bit j of byte i, where bit 0 is the least significant bit. A table T of m entries
// maps an input bit string to an output of m entries whose entry k is input entry T[k].
//
// Every table is the published DES table (FIPS 46-3, 1-based, most significant bit first) with each
// entry decreased by one, except where a comment says otherwise. Because the byte-to-bit order here is
// least significant bit first, the same table moves different bits of the bytes than DES does.
// The S-box values are values, not positions, and are those of DES unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel {

// The rows below are laid out by hand (each S-box row on a line of its own): the formatter keeps them.
// clang-format off

// PC-1: selects the 56-bit key register from the 64 key bits. Never names 7, 15, ..., 63, the most
// significant bit of each key byte. FIPS: 57 49 41 33 ...
inline constexpr std::array<std::uint8_t, 56> PC1Table = {
    56, 48, 40, 32, 24, 16, 8,  0,  57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42,
    34, 26, 18, 10, 2,  59, 51, 43, 35, 62, 54, 46, 38, 30, 22, 14, 6,  61, 53,
    45, 37, 29, 21, 13, 5,  60, 52, 44, 36, 28, 20, 12, 4,  27, 19, 11, 3};

// PC-2: selects 48 subkey bits from the 56-bit register. Entry 35 is 46 where DES has 47 (48 in
// FIPS numbering): register position 46 is read twice and 47 never. Stored cipher texts depend on it.
inline constexpr std::array<std::uint8_t, 48> PC2Table = {
    13, 16, 10, 23, 0,  4,  2,  27, 14, 5,  20, 9,  22, 18, 11, 3,
    25, 7,  15, 6,  26, 19, 12, 1,  40, 51, 30, 36, 46, 54, 29, 39,
    50, 44, 32, 46, 43, 48, 38, 55, 33, 52, 45, 41, 49, 35, 28, 31};

// Left rotation of each 28-bit register half before each round. Not the DES schedule (1 or 2 per
// round, 28 in all): these add up to 93.
inline constexpr std::array<std::uint8_t, 16> ShiftTable = {23, 10, 2, 5, 9, 2, 3, 2,
                                                            3,  2,  5, 7, 2, 9, 2, 7};

// Initial permutation. FIPS: 58 50 42 34 ...
inline constexpr std::array<std::uint8_t, 64> IPTable = {
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3, 61, 53, 45, 37, 29, 21,
    13, 5,  63, 55, 47, 39, 31, 23, 15, 7, 56, 48, 40, 32, 24, 16, 8,  0, 58, 50, 42, 34,
    26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6};

// Final permutation, the inverse of IPTable. FIPS: 40 8 48 16 ...
inline constexpr std::array<std::uint8_t, 64> FPTable = {
    39, 7, 47, 15, 55, 23, 63, 31, 38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21,
    61, 29, 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27, 34, 2,  42, 10,
    50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25, 32, 0, 40, 8,  48, 16, 56, 24};

// Expansion of a 32-bit half to 48 bits. FIPS: 32 1 2 3 4 5 4 5 ...
inline constexpr std::array<std::uint8_t, 48> ETable = {
    31, 0,  1,  2,  3,  4,  3,  4,  5,  6,  7,  8,  7,  8,  9,  10,
    11, 12, 11, 12, 13, 14, 15, 16, 15, 16, 17, 18, 19, 20, 19, 20,
    21, 22, 23, 24, 23, 24, 25, 26, 27, 28, 27, 28, 29, 30, 31, 0};

// Permutation of the S-box outputs. FIPS: 16 7 20 21 ...
inline constexpr std::array<std::uint8_t, 32> PTable = {15, 6,  19, 20, 28, 11, 27, 16,
                                                        0,  14, 22, 25, 4,  17, 30, 9,
                                                        1,  7,  23, 13, 31, 26, 2,  8,
                                                        18, 12, 29, 5,  21, 10, 3,  24};

// S1..S8 of DES, box by box, each box 4 rows of 16 columns. Index: box * 64 + row * 16 + column.
inline constexpr std::array<std::uint8_t, 512> SBoxTable = {
    // S1
    14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7,
    0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
    4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0,
    15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13,
    // S2
    15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10,
    3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
    0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15,
    13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9,
    // S3
    10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8,
    13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
    13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7,
    1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12,
    // S4
    7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15,
    13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
    10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4,
    3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14,
    // S5
    2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9,
    14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
    4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14,
    11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3,
    // S6
    12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11,
    10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
    9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6,
    4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13,
    // S7
    4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1,
    13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
    1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2,
    6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12,
    // S8
    13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7,
    1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
    7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8,
    2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11};
// clang-format on

// Looks up S-box `box` (0..7) at `row` (0..3) and `column` (0..15).
constexpr std::uint8_t SBoxValue(std::size_t box, std::size_t row, std::size_t column) {
    return SBoxTable[box * 64 + row * 16 + column];
}

}  // namespace vantrel
