// GENERATED FILE, do not edit: written by devtools/sbox-circuits from the S-box values in
// lib/cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_SBOX_GENERATOR=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --rebuild 40 --evolve 6 --runs 2 --cycles 10 --chains 5
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 1 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 6 --resynth 3 --node-splits 3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 11 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 4 --resynth 3 --node-splits 3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 21 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 4 --resynth 3 --node-splits 3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --rebuild 40 --evolve 6 --runs 2 --cycles 10 --chains 4 --targets 0:148F,3:156A --only 0,3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 1 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 4 --resynth 3 --node-splits 3 --only 0,3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 31 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 4 --resynth 3 --node-splits 3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 21 --rebuild 40 --evolve 6 --runs 2 --cycles 10 --chains 2 --targets 3:156A --only 3 --start lib/cipher/bitslice/SBoxCircuits.h
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 1 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 4 --resynth 3 --node-splits 3 --only 3 --start lib/cipher/bitslice/SBoxCircuits.h
//
// in that order: each command after the first starts from the circuits that the one before it
// wrote (--start).
//
// The eight S-boxes as circuits of AND, OR, XOR, NOT and AND-NOT (a & ~b) gates, for a
// bitsliced engine that holds the same bit of many blocks in one word. W may be an unsigned
// integer or a GCC vector of them; the circuits use only &, |, ^ and ~.
#pragma once

#include <array>
#include <cstddef>

namespace vantrel {
// Internal linkage: every kernel that includes this header is built for its own instruction
// set, and a shared (weak) instance could reach the linker from a wider build than its caller.
namespace {

// SBoxCircuit0 .. SBoxCircuit7 compute S-box 0 .. 7 on every bit position of W at once.
// in[0..5]: the six S-box input bits in the order SubstituteS reads them (in[0] and in[5] form
// the row, in[1..4] the column, most significant first); out[0..3]: the four output bits, most
// significant first.

template <typename W>
inline void SBoxCircuit0(const W* in, W* out) {
    const W t0 = ~in[1];
    const W t1 = ~in[0];
    const W t2 = in[3] ^ t1;
    const W t3 = in[2] ^ t2;
    const W t4 = t3 & ~in[5];
    const W t5 = in[5] & ~in[2];
    const W t6 = t2 ^ t5;
    const W t7 = t4 | t6;
    const W t8 = in[3] & t7;
    const W t9 = t6 | t8;
    const W t10 = t9 & ~t2;
    const W t11 = t9 & ~in[1];
    const W t12 = t11 ^ t4;
    const W t13 = in[5] ^ t12;
    const W t14 = t10 ^ t13;
    const W t15 = t1 | t14;
    const W t16 = t15 ^ t10;
    const W t17 = t8 & t16;
    const W t18 = t14 & ~in[3];
    const W t19 = t18 & ~in[2];
    const W t20 = t1 ^ t19;
    const W t21 = t12 & ~t20;
    const W t22 = t17 ^ t21;
    const W t23 = t8 ^ t22;
    const W t24 = t23 & ~in[5];
    const W t25 = in[1] ^ t18;
    const W t26 = t24 ^ t25;
    const W t27 = t16 & ~in[4];
    const W t28 = t26 ^ t27;
    const W t29 = t7 ^ t22;
    const W t30 = in[1] ^ t29;
    const W t31 = t30 & ~in[4];
    const W t32 = t5 ^ t12;
    const W t33 = t32 & in[4];
    const W t34 = t31 | t33;
    const W t35 = t28 ^ t34;
    const W t36 = t13 & t25;
    const W t37 = t23 | t36;
    const W t38 = t7 ^ t37;
    const W t39 = t20 & ~t38;
    const W t40 = t30 & ~t18;
    const W t41 = t40 ^ t7;
    const W t42 = t39 ^ t41;
    const W t43 = t3 ^ t8;
    const W t44 = in[0] & ~t43;
    const W t45 = t44 ^ t37;
    const W t46 = in[4] & t45;
    const W t47 = t42 ^ t46;
    const W t48 = in[4] & t36;
    const W t49 = t48 ^ t0;
    const W t50 = t49 & ~t19;
    const W t51 = t47 ^ t50;
    const W t52 = t35 ^ t51;
    out[0] = t28;
    out[1] = t52;
    out[2] = t34;
    out[3] = t47;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = in[0] ^ in[3];
    const W t1 = ~t0;
    const W t2 = in[1] & in[0];
    const W t3 = in[2] ^ in[3];
    const W t4 = in[2] ^ t1;
    const W t5 = in[0] & in[5];
    const W t6 = t1 | t5;
    const W t7 = t6 ^ in[2];
    const W t8 = in[5] & ~t7;
    const W t9 = t4 & in[1];
    const W t10 = t8 ^ t1;
    const W t11 = in[5] ^ t10;
    const W t12 = t11 ^ in[3];
    const W t13 = t2 | t12;
    const W t14 = t12 & ~in[2];
    const W t15 = t3 & in[1];
    const W t16 = t14 ^ t15;
    const W t17 = t16 & ~in[5];
    const W t18 = t13 ^ t17;
    const W t19 = t12 | t17;
    const W t20 = t18 & ~in[4];
    const W t21 = t13 ^ t5;
    const W t22 = in[1] & ~t21;
    const W t23 = t14 | t22;
    const W t24 = t10 ^ t16;
    const W t25 = t23 ^ t24;
    const W t26 = t20 ^ t25;
    const W t27 = t1 | t26;
    const W t28 = t27 & ~t9;
    const W t29 = in[3] ^ t28;
    const W t30 = t29 & ~in[5];
    const W t31 = in[1] ^ t7;
    const W t32 = t27 & ~in[4];
    const W t33 = t31 ^ t32;
    const W t34 = t30 ^ t33;
    const W t35 = t28 & in[5];
    const W t36 = t19 & in[0];
    const W t37 = t26 | in[3];
    const W t38 = in[4] & ~t36;
    const W t39 = t25 ^ t38;
    const W t40 = in[1] ^ t39;
    const W t41 = t35 ^ t40;
    const W t42 = t10 | t41;
    const W t43 = t24 & ~t29;
    const W t44 = t42 & ~t43;
    const W t45 = in[0] & t44;
    const W t46 = t34 ^ t45;
    const W t47 = t37 & t40;
    const W t48 = t47 ^ t18;
    const W t49 = t15 & ~t41;
    const W t50 = t49 ^ t46;
    const W t51 = in[0] & t50;
    const W t52 = t48 ^ t51;
    const W t53 = in[3] & t22;
    const W t54 = t52 ^ t53;
    out[0] = t46;
    out[1] = t41;
    out[2] = t54;
    out[3] = t26;
}

template <typename W>
inline void SBoxCircuit2(const W* in, W* out) {
    const W t0 = in[5] ^ in[2];
    const W t1 = t0 ^ in[0];
    const W t2 = t1 & in[1];
    const W t3 = in[5] & ~t2;
    const W t4 = in[3] ^ in[2];
    const W t5 = t4 ^ t2;
    const W t6 = t1 ^ in[1];
    const W t7 = ~t5;
    const W t8 = t5 | in[0];
    const W t9 = in[3] & ~t8;
    const W t10 = in[0] & ~in[3];
    const W t11 = t6 ^ in[4];
    const W t12 = t11 ^ t9;
    const W t13 = t2 ^ t8;
    const W t14 = t13 & ~in[4];
    const W t15 = t14 ^ t6;
    const W t16 = in[4] & ~t13;
    const W t17 = t14 ^ t3;
    const W t18 = t15 | t1;
    const W t19 = t18 & ~in[5];
    const W t20 = t0 ^ t19;
    const W t21 = t20 & ~in[1];
    const W t22 = t21 ^ t11;
    const W t23 = in[1] ^ t16;
    const W t24 = t10 | t17;
    const W t25 = t20 & t14;
    const W t26 = t24 | t7;
    const W t27 = t26 & ~in[3];
    const W t28 = t22 ^ t27;
    const W t29 = t25 ^ in[1];
    const W t30 = t23 & ~t12;
    const W t31 = t18 ^ t28;
    const W t32 = t9 ^ t31;
    const W t33 = t32 & ~t29;
    const W t34 = t30 | t33;
    const W t35 = in[5] & t12;
    const W t36 = t35 ^ in[4];
    const W t37 = in[3] & t36;
    const W t38 = t11 ^ t37;
    const W t39 = t22 & ~t24;
    const W t40 = in[4] & t26;
    const W t41 = t39 | t40;
    const W t42 = t41 & ~in[2];
    const W t43 = t38 ^ t42;
    const W t44 = t10 & ~t3;
    const W t45 = t44 ^ t15;
    out[0] = t28;
    out[1] = t43;
    out[2] = t34;
    out[3] = t45;
}

template <typename W>
inline void SBoxCircuit3(const W* in, W* out) {
    const W t0 = in[0] ^ in[2];
    const W t1 = t0 & ~in[1];
    const W t2 = in[2] ^ in[4];
    const W t3 = t1 | t2;
    const W t4 = t3 ^ t0;
    const W t5 = in[4] ^ in[3];
    const W t6 = t5 & t2;
    const W t7 = t4 & ~t6;
    const W t8 = t7 | t1;
    const W t9 = in[3] ^ t6;
    const W t10 = t8 & ~t9;
    const W t11 = t4 ^ t10;
    const W t12 = in[2] ^ t11;
    const W t13 = in[1] & ~t6;
    const W t14 = t4 ^ t5;
    const W t15 = t13 ^ t14;
    const W t16 = t12 ^ t15;
    const W t17 = in[5] | t16;
    const W t18 = in[5] & t8;
    const W t19 = t15 ^ t18;
    const W t20 = t17 ^ t19;
    const W t21 = in[1] & ~t15;
    const W t22 = t20 ^ t21;
    const W t23 = in[3] & t15;
    const W t24 = t22 ^ t23;
    const W t25 = ~t19;
    const W t26 = t25 ^ t24;
    const W t27 = t26 ^ t8;
    const W t28 = t16 ^ t27;
    const W t29 = t28 ^ in[5];
    const W t30 = t19 ^ t29;
    out[0] = t24;
    out[1] = t30;
    out[2] = t27;
    out[3] = t29;
}

template <typename W>
inline void SBoxCircuit4(const W* in, W* out) {
    const W t0 = in[1] | in[3];
    const W t1 = in[1] ^ in[2];
    const W t2 = t0 & t1;
    const W t3 = t2 & ~in[0];
    const W t4 = t1 ^ in[0];
    const W t5 = in[5] & ~in[0];
    const W t6 = in[2] & t5;
    const W t7 = t4 ^ t6;
    const W t8 = in[3] & ~t7;
    const W t9 = in[4] | t3;
    const W t10 = in[5] ^ t8;
    const W t11 = in[2] & ~in[0];
    const W t12 = t3 | t10;
    const W t13 = t12 ^ t11;
    const W t14 = t13 & ~in[0];
    const W t15 = t5 ^ t0;
    const W t16 = ~t14;
    const W t17 = t12 & ~in[3];
    const W t18 = t17 ^ t7;
    const W t19 = in[3] ^ t18;
    const W t20 = t19 & in[0];
    const W t21 = in[1] & t20;
    const W t22 = t16 ^ t21;
    const W t23 = t22 & ~t9;
    const W t24 = t23 ^ t18;
    const W t25 = t22 & t24;
    const W t26 = t25 ^ t20;
    const W t27 = t0 & ~t26;
    const W t28 = t22 & ~in[5];
    const W t29 = t28 & in[4];
    const W t30 = t27 ^ t29;
    const W t31 = in[2] & t30;
    const W t32 = t31 ^ t15;
    const W t33 = in[1] ^ t18;
    const W t34 = in[0] & t33;
    const W t35 = in[4] & ~t34;
    const W t36 = t35 ^ t10;
    const W t37 = t36 ^ t6;
    const W t38 = t14 & ~in[3];
    const W t39 = t10 | t21;
    const W t40 = t38 | t39;
    const W t41 = t40 & ~in[4];
    const W t42 = t32 ^ t41;
    const W t43 = t4 | t42;
    const W t44 = t43 & t26;
    const W t45 = t44 ^ t11;
    const W t46 = t45 & ~in[3];
    const W t47 = t37 ^ t46;
    const W t48 = t32 & ~t47;
    const W t49 = t48 ^ t33;
    const W t50 = t46 & ~in[1];
    const W t51 = t49 ^ t50;
    const W t52 = t15 & ~t34;
    const W t53 = t52 ^ in[2];
    const W t54 = t25 & t53;
    const W t55 = t51 ^ t54;
    const W t56 = t9 ^ t55;
    out[0] = t56;
    out[1] = t47;
    out[2] = t24;
    out[3] = t42;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[1] | in[4];
    const W t1 = in[0] | in[4];
    const W t2 = in[0] & ~in[1];
    const W t3 = ~in[2];
    const W t4 = in[0] & ~in[2];
    const W t5 = in[1] & in[3];
    const W t6 = t4 | in[5];
    const W t7 = in[5] ^ t4;
    const W t8 = t7 ^ in[1];
    const W t9 = in[0] & ~in[5];
    const W t10 = t5 & t1;
    const W t11 = t5 | in[2];
    const W t12 = t8 & in[0];
    const W t13 = t9 ^ t11;
    const W t14 = t12 | t13;
    const W t15 = t8 & ~t10;
    const W t16 = t14 & in[0];
    const W t17 = t0 ^ t2;
    const W t18 = t16 | t3;
    const W t19 = t18 & ~in[4];
    const W t20 = t15 ^ t19;
    const W t21 = t18 ^ t6;
    const W t22 = in[5] ^ t21;
    const W t23 = in[3] ^ t21;
    const W t24 = t1 & t22;
    const W t25 = t0 & ~t24;
    const W t26 = in[3] & ~t25;
    const W t27 = t20 ^ t26;
    const W t28 = t27 & ~t5;
    const W t29 = in[5] & t23;
    const W t30 = t28 ^ t29;
    const W t31 = in[2] & t30;
    const W t32 = t14 & ~t31;
    const W t33 = in[1] | t18;
    const W t34 = t23 ^ t33;
    const W t35 = in[1] ^ t30;
    const W t36 = t35 & t23;
    const W t37 = t4 | t36;
    const W t38 = t17 & ~t37;
    const W t39 = t34 | t38;
    const W t40 = in[4] & t39;
    const W t41 = t32 ^ t40;
    const W t42 = t31 | t37;
    const W t43 = t42 ^ in[2];
    const W t44 = t27 ^ t41;
    const W t45 = t44 & in[1];
    const W t46 = t34 ^ t2;
    const W t47 = t43 ^ t45;
    const W t48 = in[4] & t47;
    const W t49 = t46 ^ t48;
    const W t50 = in[3] ^ t8;
    const W t51 = t41 & t49;
    const W t52 = t17 & ~t51;
    const W t53 = in[2] & ~t52;
    const W t54 = t50 ^ t53;
    const W t55 = t19 & t36;
    const W t56 = t54 ^ t55;
    out[0] = t56;
    out[1] = t27;
    out[2] = t49;
    out[3] = t41;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = in[3] & ~in[4];
    const W t1 = ~t0;
    const W t2 = in[2] | t1;
    const W t3 = t2 & ~in[0];
    const W t4 = in[3] ^ in[4];
    const W t5 = t4 ^ in[2];
    const W t6 = in[0] ^ in[3];
    const W t7 = in[1] ^ in[3];
    const W t8 = in[0] & t5;
    const W t9 = t3 & t7;
    const W t10 = t9 | in[1];
    const W t11 = t7 ^ t9;
    const W t12 = t8 ^ t10;
    const W t13 = t6 | t2;
    const W t14 = t12 | t3;
    const W t15 = t0 ^ t10;
    const W t16 = t14 ^ t15;
    const W t17 = in[1] & t16;
    const W t18 = in[2] ^ t17;
    const W t19 = t3 & ~t18;
    const W t20 = in[1] & ~t18;
    const W t21 = t5 ^ t3;
    const W t22 = t20 ^ t21;
    const W t23 = in[1] ^ t3;
    const W t24 = t22 | t23;
    const W t25 = t24 & in[4];
    const W t26 = t11 ^ t19;
    const W t27 = t25 ^ t26;
    const W t28 = t16 | t19;
    const W t29 = t28 & ~in[5];
    const W t30 = t27 ^ t29;
    const W t31 = t23 & ~t6;
    const W t32 = in[2] & ~t23;
    const W t33 = t31 | t32;
    const W t34 = t13 & ~t17;
    const W t35 = t21 ^ t34;
    const W t36 = t35 & ~in[5];
    const W t37 = t36 ^ t12;
    const W t38 = t4 & t30;
    const W t39 = t6 | t38;
    const W t40 = t39 & ~in[4];
    const W t41 = t37 ^ t40;
    const W t42 = t32 | t41;
    const W t43 = t42 | in[3];
    const W t44 = in[5] & t43;
    const W t45 = t33 ^ t44;
    const W t46 = in[3] & ~t35;
    const W t47 = t45 & ~t46;
    const W t48 = t47 ^ in[4];
    const W t49 = t45 & ~t7;
    const W t50 = t49 ^ t15;
    const W t51 = in[2] | t50;
    const W t52 = t41 & t51;
    const W t53 = t34 & ~in[5];
    const W t54 = t53 ^ t22;
    out[0] = t30;
    out[1] = t48;
    out[2] = t52;
    out[3] = t54;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = in[2] & ~in[1];
    const W t1 = in[3] ^ t0;
    const W t2 = t1 & ~in[1];
    const W t3 = in[4] & t1;
    const W t4 = t2 ^ t3;
    const W t5 = in[1] ^ in[2];
    const W t6 = t4 ^ t5;
    const W t7 = in[3] ^ t2;
    const W t8 = in[4] | t7;
    const W t9 = t8 & ~in[0];
    const W t10 = t6 ^ t9;
    const W t11 = in[0] & ~in[5];
    const W t12 = in[0] ^ t10;
    const W t13 = t11 | t12;
    const W t14 = in[5] & ~t6;
    const W t15 = t14 & ~in[1];
    const W t16 = in[4] & ~t15;
    const W t17 = ~t11;
    const W t18 = t7 ^ t10;
    const W t19 = t16 | t18;
    const W t20 = t19 ^ t3;
    const W t21 = in[4] ^ t20;
    const W t22 = t13 ^ t21;
    const W t23 = in[5] & t20;
    const W t24 = t23 ^ in[0];
    const W t25 = t12 & ~t24;
    const W t26 = t25 & in[1];
    const W t27 = t22 ^ t26;
    const W t28 = t5 ^ t22;
    const W t29 = t0 | t28;
    const W t30 = t17 | t29;
    const W t31 = t30 & ~in[5];
    const W t32 = t20 ^ t31;
    const W t33 = t27 ^ t32;
    const W t34 = t33 ^ in[2];
    const W t35 = t6 & ~t2;
    const W t36 = t34 ^ t35;
    const W t37 = t36 & ~in[5];
    const W t38 = t10 ^ t37;
    const W t39 = t36 ^ t38;
    const W t40 = ~t39;
    const W t41 = t18 & t28;
    const W t42 = t14 & t41;
    const W t43 = t40 ^ t42;
    out[0] = t38;
    out[1] = t32;
    out[2] = t27;
    out[3] = t43;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {53, 55, 46, 31, 57, 57, 55, 44};

// SBoxCircuit<Box>: the circuit of S-box Box, for code that picks the box at compile time.
template <std::size_t Box, typename W>
inline void SBoxCircuit(const W* in, W* out) {
    static_assert(Box < 8, "there are eight S-boxes");
    if constexpr (Box == 0) SBoxCircuit0(in, out);
    else if constexpr (Box == 1) SBoxCircuit1(in, out);
    else if constexpr (Box == 2) SBoxCircuit2(in, out);
    else if constexpr (Box == 3) SBoxCircuit3(in, out);
    else if constexpr (Box == 4) SBoxCircuit4(in, out);
    else if constexpr (Box == 5) SBoxCircuit5(in, out);
    else if constexpr (Box == 6) SBoxCircuit6(in, out);
    else if constexpr (Box == 7) SBoxCircuit7(in, out);
}

}  // namespace
}  // namespace vantrel
