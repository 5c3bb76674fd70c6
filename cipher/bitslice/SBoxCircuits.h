// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --rebuild 40 --evolve 6 --runs 2 --cycles 10 --chains 5
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 8 --seed 1 --rebuild 20 --evolve 2 --runs 1 --cycles 20 --chains 6 --resynth 3 --node-splits 3 --start cipher/bitslice/SBoxCircuits.h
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
    const W t0 = in[3] ^ in[5];
    const W t1 = in[0] ^ t0;
    const W t2 = in[5] | t1;
    const W t3 = in[2] & t2;
    const W t4 = t3 ^ t1;
    const W t5 = t4 & ~in[4];
    const W t6 = t2 ^ t5;
    const W t7 = in[3] ^ t6;
    const W t8 = in[0] & t7;
    const W t9 = in[2] ^ in[5];
    const W t10 = t9 & in[4];
    const W t11 = in[3] ^ t10;
    const W t12 = t8 ^ t11;
    const W t13 = in[5] | t12;
    const W t14 = t4 ^ t13;
    const W t15 = ~in[5];
    const W t16 = t15 & ~in[4];
    const W t17 = t14 | t16;
    const W t18 = in[4] & ~t12;
    const W t19 = t2 & t13;
    const W t20 = t19 ^ in[4];
    const W t21 = in[3] & t20;
    const W t22 = t17 ^ t21;
    const W t23 = t11 ^ t20;
    const W t24 = t23 ^ t6;
    const W t25 = t2 ^ t24;
    const W t26 = t25 & ~in[3];
    const W t27 = t12 ^ t21;
    const W t28 = in[2] & ~t27;
    const W t29 = t17 ^ t28;
    const W t30 = t26 | t29;
    const W t31 = t22 & ~t30;
    const W t32 = t31 | t5;
    const W t33 = t15 & ~t32;
    const W t34 = t33 ^ t28;
    const W t35 = t18 | t34;
    const W t36 = t17 & t35;
    const W t37 = ~t36;
    const W t38 = t29 & ~t11;
    const W t39 = t37 | t38;
    const W t40 = in[1] & t39;
    const W t41 = t40 ^ t32;
    const W t42 = t0 ^ t41;
    const W t43 = t15 & ~t24;
    const W t44 = t43 ^ t42;
    const W t45 = t12 & ~in[1];
    const W t46 = in[1] & t22;
    const W t47 = t45 | t46;
    const W t48 = in[1] & t35;
    const W t49 = t48 ^ t30;
    const W t50 = t29 | t34;
    const W t51 = t50 ^ t49;
    const W t52 = in[5] ^ t29;
    const W t53 = t39 & t45;
    const W t54 = t52 ^ t53;
    const W t55 = t54 & ~t41;
    const W t56 = t51 ^ t55;
    out[0] = t44;
    out[1] = t49;
    out[2] = t56;
    out[3] = t47;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = in[0] ^ in[3];
    const W t1 = in[1] & in[0];
    const W t2 = in[2] ^ in[3];
    const W t3 = ~t0;
    const W t4 = in[2] ^ t3;
    const W t5 = in[0] & in[5];
    const W t6 = t3 | t5;
    const W t7 = t6 ^ in[2];
    const W t8 = in[5] & ~t7;
    const W t9 = t8 ^ t3;
    const W t10 = in[5] ^ t9;
    const W t11 = t10 ^ in[3];
    const W t12 = t1 | t11;
    const W t13 = t11 & ~in[2];
    const W t14 = t2 & in[1];
    const W t15 = t13 ^ t14;
    const W t16 = t15 & ~in[5];
    const W t17 = t12 ^ t16;
    const W t18 = t11 | t16;
    const W t19 = t17 & ~in[4];
    const W t20 = t12 ^ t5;
    const W t21 = in[1] & ~t20;
    const W t22 = t13 | t21;
    const W t23 = t9 ^ t15;
    const W t24 = t22 ^ t23;
    const W t25 = t19 ^ t24;
    const W t26 = in[1] & t4;
    const W t27 = t3 | t25;
    const W t28 = t27 & ~t26;
    const W t29 = in[3] ^ t28;
    const W t30 = t29 & ~in[5];
    const W t31 = in[1] ^ t7;
    const W t32 = t27 & ~in[4];
    const W t33 = t31 ^ t32;
    const W t34 = t30 ^ t33;
    const W t35 = t28 & in[5];
    const W t36 = t18 & in[0];
    const W t37 = t25 | in[3];
    const W t38 = in[4] & ~t36;
    const W t39 = t24 ^ t38;
    const W t40 = in[1] ^ t39;
    const W t41 = t35 ^ t40;
    const W t42 = t9 | t41;
    const W t43 = t23 & ~t29;
    const W t44 = t42 & ~t43;
    const W t45 = in[0] & t44;
    const W t46 = t34 ^ t45;
    const W t47 = t37 & t40;
    const W t48 = t47 ^ t17;
    const W t49 = t14 & ~t41;
    const W t50 = t49 ^ t46;
    const W t51 = in[0] & t50;
    const W t52 = t48 ^ t51;
    const W t53 = in[3] & t21;
    const W t54 = t52 ^ t53;
    out[0] = t46;
    out[1] = t41;
    out[2] = t54;
    out[3] = t25;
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
    const W t7 = t5 | in[0];
    const W t8 = in[3] & ~t7;
    const W t9 = in[0] & ~in[3];
    const W t10 = ~t5;
    const W t11 = t6 ^ in[4];
    const W t12 = t11 ^ t8;
    const W t13 = t2 ^ t7;
    const W t14 = t13 & ~in[4];
    const W t15 = t14 ^ t6;
    const W t16 = in[4] & ~t13;
    const W t17 = t15 | t1;
    const W t18 = t17 & ~in[5];
    const W t19 = t0 ^ t18;
    const W t20 = t19 & ~in[1];
    const W t21 = t20 ^ t11;
    const W t22 = t14 ^ t3;
    const W t23 = in[1] ^ t16;
    const W t24 = t9 | t22;
    const W t25 = t19 & t14;
    const W t26 = t24 | t10;
    const W t27 = t26 & ~in[3];
    const W t28 = t21 ^ t27;
    const W t29 = t25 ^ in[1];
    const W t30 = t23 & ~t12;
    const W t31 = t17 ^ t28;
    const W t32 = t8 ^ t31;
    const W t33 = t32 & ~t29;
    const W t34 = t30 | t33;
    const W t35 = in[5] & t12;
    const W t36 = t35 ^ in[4];
    const W t37 = in[3] & t36;
    const W t38 = t11 ^ t37;
    const W t39 = t21 & ~t24;
    const W t40 = in[4] & t26;
    const W t41 = t39 | t40;
    const W t42 = t41 & ~in[2];
    const W t43 = t38 ^ t42;
    const W t44 = t9 & ~t3;
    const W t45 = t44 ^ t15;
    out[0] = t28;
    out[1] = t43;
    out[2] = t34;
    out[3] = t45;
}

template <typename W>
inline void SBoxCircuit3(const W* in, W* out) {
    const W t0 = in[2] ^ in[3];
    const W t1 = in[3] & in[1];
    const W t2 = ~in[4];
    const W t3 = in[0] ^ t0;
    const W t4 = t1 ^ t2;
    const W t5 = in[1] | t0;
    const W t6 = in[4] ^ in[1];
    const W t7 = in[3] | t6;
    const W t8 = in[2] & t7;
    const W t9 = t0 ^ t7;
    const W t10 = t4 ^ t8;
    const W t11 = in[0] & ~t6;
    const W t12 = t5 & ~t11;
    const W t13 = ~t12;
    const W t14 = t5 & t2;
    const W t15 = t9 ^ t14;
    const W t16 = t10 & in[0];
    const W t17 = t15 & ~in[0];
    const W t18 = t16 ^ t17;
    const W t19 = t4 & t3;
    const W t20 = t17 ^ in[1];
    const W t21 = t12 & ~t18;
    const W t22 = t19 ^ t13;
    const W t23 = t15 | t21;
    const W t24 = t23 & ~in[2];
    const W t25 = t4 ^ t15;
    const W t26 = t24 & ~in[0];
    const W t27 = t4 | t21;
    const W t28 = t25 ^ t26;
    const W t29 = in[2] & ~t20;
    const W t30 = t28 ^ t29;
    const W t31 = t27 & ~in[3];
    const W t32 = t22 ^ t31;
    const W t33 = t32 & ~in[5];
    const W t34 = t30 ^ t33;
    const W t35 = t22 ^ t24;
    const W t36 = in[0] | t21;
    const W t37 = t36 ^ t35;
    const W t38 = in[5] & t37;
    const W t39 = t18 ^ t38;
    const W t40 = t37 ^ t39;
    const W t41 = t40 ^ in[5];
    const W t42 = t32 ^ t34;
    const W t43 = t42 ^ in[5];
    out[0] = t39;
    out[1] = t41;
    out[2] = t43;
    out[3] = t34;
}

template <typename W>
inline void SBoxCircuit4(const W* in, W* out) {
    const W t0 = in[3] | in[1];
    const W t1 = in[1] & ~in[2];
    const W t2 = t1 & ~in[0];
    const W t3 = in[5] & ~in[0];
    const W t4 = in[2] ^ in[1];
    const W t5 = t2 | in[5];
    const W t6 = in[0] ^ t4;
    const W t7 = ~t5;
    const W t8 = in[2] & ~in[0];
    const W t9 = t5 & ~in[3];
    const W t10 = in[5] & t8;
    const W t11 = t6 ^ t10;
    const W t12 = in[2] ^ t7;
    const W t13 = in[3] & ~t11;
    const W t14 = t12 ^ t13;
    const W t15 = t9 ^ t11;
    const W t16 = t15 ^ in[3];
    const W t17 = t7 & in[4];
    const W t18 = in[0] | t14;
    const W t19 = t16 & in[0];
    const W t20 = in[5] ^ t13;
    const W t21 = in[1] & t19;
    const W t22 = t18 ^ t21;
    const W t23 = t22 & ~in[4];
    const W t24 = t15 ^ t23;
    const W t25 = in[1] ^ t15;
    const W t26 = t22 & t24;
    const W t27 = t22 & t17;
    const W t28 = t19 ^ t26;
    const W t29 = t0 & ~t28;
    const W t30 = t29 ^ t27;
    const W t31 = in[2] & t30;
    const W t32 = in[0] & t25;
    const W t33 = in[4] & ~t32;
    const W t34 = t25 & ~t12;
    const W t35 = t34 | t20;
    const W t36 = t33 ^ t20;
    const W t37 = t36 ^ t10;
    const W t38 = t0 ^ t31;
    const W t39 = t35 | t21;
    const W t40 = t3 ^ t38;
    const W t41 = t39 & ~in[4];
    const W t42 = t40 ^ t41;
    const W t43 = t20 & t38;
    const W t44 = t43 ^ in[4];
    const W t45 = t43 & ~t42;
    const W t46 = t45 ^ in[2];
    const W t47 = t46 & ~in[0];
    const W t48 = t44 ^ t47;
    const W t49 = t37 & ~t38;
    const W t50 = t49 ^ t4;
    const W t51 = t17 ^ t50;
    const W t52 = t51 & ~in[3];
    const W t53 = t48 ^ t52;
    const W t54 = t6 | t42;
    const W t55 = t54 & t28;
    const W t56 = t55 ^ t8;
    const W t57 = t56 & ~in[3];
    const W t58 = t37 ^ t57;
    out[0] = t53;
    out[1] = t58;
    out[2] = t24;
    out[3] = t42;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[0] & ~in[1];
    const W t1 = in[0] & ~in[2];
    const W t2 = in[5] ^ t1;
    const W t3 = t2 ^ in[1];
    const W t4 = ~in[2];
    const W t5 = in[0] & ~in[5];
    const W t6 = in[1] & in[3];
    const W t7 = in[2] | t6;
    const W t8 = t3 & in[0];
    const W t9 = t5 ^ t7;
    const W t10 = t8 | t9;
    const W t11 = t3 & ~t6;
    const W t12 = in[3] ^ t3;
    const W t13 = in[0] ^ in[4];
    const W t14 = in[4] | t13;
    const W t15 = t10 & in[0];
    const W t16 = t15 | t4;
    const W t17 = t13 | in[1];
    const W t18 = t16 & ~in[4];
    const W t19 = t11 ^ t18;
    const W t20 = t16 ^ t2;
    const W t21 = t20 & ~t1;
    const W t22 = in[5] ^ t21;
    const W t23 = t22 & t14;
    const W t24 = in[3] ^ t21;
    const W t25 = t19 ^ t24;
    const W t26 = t25 & ~in[4];
    const W t27 = t23 | t26;
    const W t28 = in[3] & t27;
    const W t29 = t19 ^ t28;
    const W t30 = t29 & ~t6;
    const W t31 = in[5] & t24;
    const W t32 = t30 ^ t31;
    const W t33 = in[2] & t32;
    const W t34 = t10 & ~t33;
    const W t35 = in[1] | t16;
    const W t36 = t24 ^ t35;
    const W t37 = in[1] ^ t32;
    const W t38 = t37 & t24;
    const W t39 = t1 | t38;
    const W t40 = t17 & ~t39;
    const W t41 = t36 | t40;
    const W t42 = in[4] & t41;
    const W t43 = t34 ^ t42;
    const W t44 = t0 ^ t36;
    const W t45 = t33 | t39;
    const W t46 = t45 ^ in[2];
    const W t47 = t29 ^ t43;
    const W t48 = t47 & in[1];
    const W t49 = t46 ^ t48;
    const W t50 = in[4] & t49;
    const W t51 = t44 ^ t50;
    const W t52 = t43 & t51;
    const W t53 = t38 & t18;
    const W t54 = t17 & ~t52;
    const W t55 = in[2] & ~t54;
    const W t56 = t12 ^ t55;
    const W t57 = t56 ^ t53;
    out[0] = t57;
    out[1] = t29;
    out[2] = t51;
    out[3] = t43;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = ~in[0];
    const W t1 = in[3] & ~in[4];
    const W t2 = t1 & ~in[2];
    const W t3 = t0 & ~t2;
    const W t4 = t2 & in[0];
    const W t5 = in[3] ^ in[4];
    const W t6 = t5 ^ in[2];
    const W t7 = in[0] & t6;
    const W t8 = in[1] ^ in[3];
    const W t9 = t3 & t8;
    const W t10 = t9 | in[1];
    const W t11 = t7 ^ t10;
    const W t12 = t3 | t11;
    const W t13 = t1 ^ t10;
    const W t14 = t12 ^ t13;
    const W t15 = in[1] & t14;
    const W t16 = in[2] ^ t15;
    const W t17 = in[1] & ~t16;
    const W t18 = t6 ^ t3;
    const W t19 = t17 ^ t18;
    const W t20 = in[1] ^ t0;
    const W t21 = t19 | t20;
    const W t22 = t21 & in[4];
    const W t23 = t3 & ~t16;
    const W t24 = t8 & ~t3;
    const W t25 = t23 ^ t24;
    const W t26 = t22 ^ t25;
    const W t27 = t14 | t23;
    const W t28 = t27 & ~in[5];
    const W t29 = t26 ^ t28;
    const W t30 = t20 & ~t8;
    const W t31 = in[2] & ~t20;
    const W t32 = t30 | t31;
    const W t33 = ~t15;
    const W t34 = t4 ^ t33;
    const W t35 = t18 ^ t34;
    const W t36 = t35 & ~in[5];
    const W t37 = t36 ^ t11;
    const W t38 = in[0] ^ in[3];
    const W t39 = in[0] & t29;
    const W t40 = t38 | t39;
    const W t41 = t40 & ~in[4];
    const W t42 = t37 ^ t41;
    const W t43 = t31 | t42;
    const W t44 = t43 | in[3];
    const W t45 = in[5] & t44;
    const W t46 = t32 ^ t45;
    const W t47 = in[3] & ~t35;
    const W t48 = t46 & ~t47;
    const W t49 = t48 ^ in[4];
    const W t50 = in[5] & ~t8;
    const W t51 = t50 ^ t13;
    const W t52 = t32 | t51;
    const W t53 = t42 & t52;
    const W t54 = t34 & ~in[5];
    const W t55 = t54 ^ t19;
    out[0] = t29;
    out[1] = t49;
    out[2] = t53;
    out[3] = t55;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = ~in[1];
    const W t1 = in[1] | in[2];
    const W t2 = in[1] ^ t1;
    const W t3 = ~in[0];
    const W t4 = in[3] ^ t2;
    const W t5 = t0 & t4;
    const W t6 = t5 ^ in[3];
    const W t7 = in[4] | t6;
    const W t8 = t7 & ~in[0];
    const W t9 = in[4] & t4;
    const W t10 = t5 ^ t9;
    const W t11 = in[2] ^ t0;
    const W t12 = t10 ^ t11;
    const W t13 = t8 ^ t12;
    const W t14 = ~t13;
    const W t15 = in[0] ^ t14;
    const W t16 = in[0] & ~in[5];
    const W t17 = t15 | t16;
    const W t18 = t6 ^ t14;
    const W t19 = in[4] | t18;
    const W t20 = in[5] ^ t9;
    const W t21 = t19 & ~t20;
    const W t22 = t1 | t14;
    const W t23 = in[5] & t19;
    const W t24 = t22 & t23;
    const W t25 = t21 ^ t24;
    const W t26 = in[4] ^ t25;
    const W t27 = t17 ^ t26;
    const W t28 = t20 & t23;
    const W t29 = t28 ^ in[0];
    const W t30 = in[1] & ~t29;
    const W t31 = t15 & t30;
    const W t32 = t27 ^ t31;
    const W t33 = in[2] ^ t27;
    const W t34 = t2 | t33;
    const W t35 = t34 ^ in[1];
    const W t36 = t35 | t3;
    const W t37 = t36 & ~in[5];
    const W t38 = t25 ^ t37;
    const W t39 = t10 ^ t24;
    const W t40 = in[3] & ~t39;
    const W t41 = t32 ^ t38;
    const W t42 = t41 ^ in[1];
    const W t43 = t6 & ~t40;
    const W t44 = t42 ^ t43;
    const W t45 = t44 & ~in[5];
    const W t46 = t14 ^ t45;
    const W t47 = t33 ^ t40;
    const W t48 = t47 & in[5];
    const W t49 = t13 ^ t48;
    out[0] = t46;
    out[1] = t38;
    out[2] = t32;
    out[3] = t49;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {57, 55, 46, 44, 59, 58, 56, 50};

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
