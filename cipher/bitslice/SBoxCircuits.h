// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --rebuild 40 --evolve 6 --runs 2 --cycles 10 --chains 5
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
    const W t0 = in[0] | in[3];
    const W t1 = in[3] ^ in[5];
    const W t2 = in[4] & ~in[2];
    const W t3 = ~in[5];
    const W t4 = t3 | t1;
    const W t5 = t3 & in[4];
    const W t6 = in[0] ^ t1;
    const W t7 = in[5] | t6;
    const W t8 = t3 & ~t5;
    const W t9 = t2 ^ in[3];
    const W t10 = t9 ^ t5;
    const W t11 = t7 & in[2];
    const W t12 = t6 ^ t11;
    const W t13 = t11 ^ in[4];
    const W t14 = t12 & ~in[4];
    const W t15 = t4 ^ t14;
    const W t16 = in[0] & t15;
    const W t17 = t10 ^ t16;
    const W t18 = in[5] | t17;
    const W t19 = t18 ^ t12;
    const W t20 = t19 | t8;
    const W t21 = t7 & t18;
    const W t22 = t21 ^ in[4];
    const W t23 = in[3] & t22;
    const W t24 = t20 ^ t23;
    const W t25 = t13 & ~t0;
    const W t26 = t17 ^ t23;
    const W t27 = in[2] & ~t26;
    const W t28 = t20 ^ t27;
    const W t29 = t25 | t28;
    const W t30 = t24 & ~t29;
    const W t31 = t14 | t30;
    const W t32 = t31 ^ t1;
    const W t33 = t1 ^ t20;
    const W t34 = t33 | t14;
    const W t35 = t34 & ~in[5];
    const W t36 = t32 ^ t35;
    const W t37 = t29 ^ t36;
    const W t38 = t12 | t37;
    const W t39 = t17 ^ t38;
    const W t40 = t39 | t14;
    const W t41 = t36 & ~t11;
    const W t42 = t41 & ~in[3];
    const W t43 = t40 ^ t42;
    const W t44 = t9 & ~t7;
    const W t45 = t44 | t31;
    const W t46 = t19 | t45;
    const W t47 = t46 & ~in[1];
    const W t48 = t43 ^ t47;
    const W t49 = t3 & ~t31;
    const W t50 = t49 ^ t27;
    const W t51 = in[4] & ~t17;
    const W t52 = t50 | t51;
    const W t53 = in[1] & t52;
    const W t54 = t29 ^ t53;
    const W t55 = t28 & ~t10;
    const W t56 = t55 | t38;
    const W t57 = in[1] & t56;
    const W t58 = t36 ^ t57;
    const W t59 = in[1] & t24;
    const W t60 = t17 & ~in[1];
    const W t61 = t60 | t59;
    out[0] = t58;
    out[1] = t54;
    out[2] = t48;
    out[3] = t61;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = ~in[3];
    const W t1 = in[0] & in[5];
    const W t2 = t1 & ~in[3];
    const W t3 = t0 ^ in[2];
    const W t4 = t0 ^ in[0];
    const W t5 = in[4] | t3;
    const W t6 = in[2] ^ t4;
    const W t7 = in[5] & ~t3;
    const W t8 = t3 & ~in[5];
    const W t9 = t4 & ~t1;
    const W t10 = t7 ^ t9;
    const W t11 = in[5] ^ t10;
    const W t12 = t2 | t8;
    const W t13 = in[1] ^ t2;
    const W t14 = in[1] & in[0];
    const W t15 = in[3] ^ t11;
    const W t16 = in[1] & t6;
    const W t17 = t15 & ~in[2];
    const W t18 = in[1] & ~t12;
    const W t19 = t18 ^ t10;
    const W t20 = t1 & t17;
    const W t21 = t14 | t15;
    const W t22 = t17 ^ t18;
    const W t23 = t6 ^ t13;
    const W t24 = t14 & ~t23;
    const W t25 = t22 & ~in[5];
    const W t26 = t21 & ~t25;
    const W t27 = t26 & ~in[4];
    const W t28 = t19 ^ t27;
    const W t29 = t28 | t4;
    const W t30 = t29 & ~t16;
    const W t31 = t30 ^ in[3];
    const W t32 = t24 | t20;
    const W t33 = t29 & ~in[4];
    const W t34 = t31 & ~in[5];
    const W t35 = in[4] & ~t32;
    const W t36 = t33 ^ t23;
    const W t37 = t36 ^ t34;
    const W t38 = t5 ^ t36;
    const W t39 = in[4] | t28;
    const W t40 = t39 ^ t30;
    const W t41 = in[5] & t40;
    const W t42 = t38 ^ t41;
    const W t43 = t3 & ~t35;
    const W t44 = t43 ^ t9;
    const W t45 = t16 & t37;
    const W t46 = t44 ^ t45;
    const W t47 = in[0] & t46;
    const W t48 = t42 ^ t47;
    const W t49 = t19 ^ t35;
    const W t50 = t49 ^ in[1];
    const W t51 = in[5] & t30;
    const W t52 = t50 ^ t51;
    const W t53 = t9 ^ t24;
    const W t54 = t52 & ~t53;
    const W t55 = t7 | t54;
    const W t56 = in[0] & t55;
    const W t57 = t37 ^ t56;
    out[0] = t57;
    out[1] = t52;
    out[2] = t48;
    out[3] = t28;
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
    const W t0 = in[3] ^ in[2];
    const W t1 = in[3] & in[1];
    const W t2 = in[0] ^ t0;
    const W t3 = ~in[4];
    const W t4 = t1 ^ t3;
    const W t5 = in[1] | t0;
    const W t6 = in[4] ^ in[1];
    const W t7 = in[3] | t6;
    const W t8 = in[2] & t7;
    const W t9 = t0 ^ t7;
    const W t10 = t4 ^ t8;
    const W t11 = in[0] & ~t6;
    const W t12 = t5 & ~t11;
    const W t13 = ~t12;
    const W t14 = t5 & t3;
    const W t15 = t9 ^ t14;
    const W t16 = t10 & in[0];
    const W t17 = t15 & ~in[0];
    const W t18 = t16 ^ t17;
    const W t19 = t4 & t2;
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
    const W t0 = in[1] | in[3];
    const W t1 = in[1] & ~in[2];
    const W t2 = t1 & ~in[0];
    const W t3 = in[5] & ~in[0];
    const W t4 = in[2] ^ in[1];
    const W t5 = t2 | in[5];
    const W t6 = in[0] ^ t4;
    const W t7 = in[2] & ~in[0];
    const W t8 = t5 & ~in[3];
    const W t9 = in[5] & t7;
    const W t10 = ~t5;
    const W t11 = t6 ^ t9;
    const W t12 = in[2] ^ t10;
    const W t13 = in[3] & ~t11;
    const W t14 = t12 ^ t13;
    const W t15 = t8 ^ t11;
    const W t16 = t15 ^ in[3];
    const W t17 = t10 & in[4];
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
    const W t37 = t36 ^ t9;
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
    const W t56 = t55 ^ t7;
    const W t57 = t56 & ~in[3];
    const W t58 = t37 ^ t57;
    out[0] = t53;
    out[1] = t58;
    out[2] = t24;
    out[3] = t42;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[3] & in[1];
    const W t1 = in[4] | in[0];
    const W t2 = in[0] & ~in[2];
    const W t3 = in[0] & ~in[1];
    const W t4 = in[2] | t0;
    const W t5 = in[1] ^ t2;
    const W t6 = t5 ^ in[5];
    const W t7 = t6 & ~t0;
    const W t8 = t2 | in[5];
    const W t9 = t6 | t8;
    const W t10 = ~in[2];
    const W t11 = t9 ^ in[3];
    const W t12 = t4 ^ t2;
    const W t13 = t9 & in[0];
    const W t14 = in[0] & t6;
    const W t15 = t10 | t13;
    const W t16 = t3 ^ t12;
    const W t17 = t6 | t11;
    const W t18 = t15 & ~in[4];
    const W t19 = t8 ^ t15;
    const W t20 = t19 ^ in[5];
    const W t21 = t11 ^ t3;
    const W t22 = t1 & t20;
    const W t23 = t17 & ~in[4];
    const W t24 = t16 | t14;
    const W t25 = t7 ^ t18;
    const W t26 = t22 | t23;
    const W t27 = t3 ^ in[4];
    const W t28 = in[3] & t26;
    const W t29 = t25 ^ t28;
    const W t30 = t19 & in[1];
    const W t31 = t29 & ~t0;
    const W t32 = in[3] ^ t19;
    const W t33 = t32 & in[5];
    const W t34 = t31 ^ t33;
    const W t35 = in[2] & t34;
    const W t36 = t24 & ~t35;
    const W t37 = in[1] ^ t34;
    const W t38 = t32 & t37;
    const W t39 = t2 | t38;
    const W t40 = t27 & ~t39;
    const W t41 = t11 | t40;
    const W t42 = t39 | t35;
    const W t43 = in[4] & t41;
    const W t44 = t36 ^ t43;
    const W t45 = t21 ^ t30;
    const W t46 = t42 ^ in[2];
    const W t47 = t29 ^ t44;
    const W t48 = in[1] & t47;
    const W t49 = t46 ^ t48;
    const W t50 = in[4] & t49;
    const W t51 = t45 ^ t50;
    const W t52 = in[3] ^ t6;
    const W t53 = t38 & ~in[4];
    const W t54 = t52 ^ t53;
    const W t55 = t1 & ~t51;
    const W t56 = t44 & ~t55;
    const W t57 = t3 & ~t40;
    const W t58 = t56 | t57;
    const W t59 = in[2] & t58;
    const W t60 = t54 ^ t59;
    out[0] = t60;
    out[1] = t29;
    out[2] = t51;
    out[3] = t44;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = in[4] ^ in[3];
    const W t1 = t0 & in[3];
    const W t2 = t0 ^ in[2];
    const W t3 = in[1] ^ in[3];
    const W t4 = ~in[0];
    const W t5 = t4 ^ in[1];
    const W t6 = in[0] & t2;
    const W t7 = t1 & ~in[2];
    const W t8 = t4 & ~t7;
    const W t9 = in[2] & ~t5;
    const W t10 = t6 & t1;
    const W t11 = t1 ^ t6;
    const W t12 = t3 | t8;
    const W t13 = t5 & ~t3;
    const W t14 = ~t10;
    const W t15 = in[1] & t11;
    const W t16 = t15 ^ in[2];
    const W t17 = in[1] & ~t16;
    const W t18 = t13 | t9;
    const W t19 = t8 ^ t2;
    const W t20 = t14 & ~t15;
    const W t21 = t17 ^ t19;
    const W t22 = t13 ^ t8;
    const W t23 = t21 | t5;
    const W t24 = t8 & t16;
    const W t25 = t24 ^ t12;
    const W t26 = t19 ^ t20;
    const W t27 = t23 & in[4];
    const W t28 = t27 ^ t25;
    const W t29 = t13 | t11;
    const W t30 = t22 & ~in[2];
    const W t31 = t29 ^ t30;
    const W t32 = t31 & ~in[5];
    const W t33 = in[1] | t22;
    const W t34 = t28 ^ t32;
    const W t35 = t26 & ~in[5];
    const W t36 = t6 ^ t35;
    const W t37 = t9 | in[3];
    const W t38 = t34 & in[0];
    const W t39 = t33 ^ t36;
    const W t40 = t0 & ~t38;
    const W t41 = t40 ^ in[0];
    const W t42 = t41 & ~in[4];
    const W t43 = t39 ^ t42;
    const W t44 = t43 | t37;
    const W t45 = in[5] & t44;
    const W t46 = t18 ^ t45;
    const W t47 = in[3] & ~t26;
    const W t48 = t46 & ~t47;
    const W t49 = t36 | t48;
    const W t50 = t49 ^ in[5];
    const W t51 = t50 & ~t5;
    const W t52 = t51 & ~in[2];
    const W t53 = t43 & ~t52;
    const W t54 = in[4] ^ t48;
    const W t55 = t20 & ~in[5];
    const W t56 = t55 ^ t21;
    out[0] = t34;
    out[1] = t54;
    out[2] = t53;
    out[3] = t56;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = in[2] | in[1];
    const W t1 = ~in[1];
    const W t2 = in[1] ^ t0;
    const W t3 = in[3] | t1;
    const W t4 = in[3] ^ t2;
    const W t5 = t3 ^ in[2];
    const W t6 = t0 & t3;
    const W t7 = t4 ^ in[5];
    const W t8 = t4 & ~in[4];
    const W t9 = in[4] & t0;
    const W t10 = t5 ^ t8;
    const W t11 = t7 ^ t8;
    const W t12 = t6 | in[4];
    const W t13 = t12 & ~in[0];
    const W t14 = in[0] & ~t10;
    const W t15 = t13 ^ t10;
    const W t16 = ~t15;
    const W t17 = t12 ^ t16;
    const W t18 = t17 | in[4];
    const W t19 = t18 & ~t11;
    const W t20 = t17 & ~t9;
    const W t21 = in[1] & ~t14;
    const W t22 = in[4] ^ t19;
    const W t23 = t20 ^ t22;
    const W t24 = in[0] | t16;
    const W t25 = t23 & in[5];
    const W t26 = t24 ^ t22;
    const W t27 = t20 ^ t14;
    const W t28 = t27 ^ in[4];
    const W t29 = in[5] & t28;
    const W t30 = t26 ^ t29;
    const W t31 = t24 & ~t25;
    const W t32 = t31 ^ in[0];
    const W t33 = t21 & t32;
    const W t34 = t30 ^ t33;
    const W t35 = ~t19;
    const W t36 = in[2] ^ t30;
    const W t37 = t6 ^ t23;
    const W t38 = in[3] & t37;
    const W t39 = t36 ^ t38;
    const W t40 = in[5] & t39;
    const W t41 = t15 ^ t40;
    const W t42 = t19 ^ t21;
    const W t43 = t34 | t35;
    const W t44 = t43 ^ t19;
    const W t45 = t44 & ~in[0];
    const W t46 = t42 ^ t45;
    const W t47 = t46 & ~in[5];
    const W t48 = t16 ^ t47;
    const W t49 = t2 | t36;
    const W t50 = t49 ^ t1;
    const W t51 = in[0] & t50;
    const W t52 = t35 ^ t51;
    const W t53 = t52 & ~in[5];
    const W t54 = t25 | t53;
    out[0] = t48;
    out[1] = t54;
    out[2] = t34;
    out[3] = t41;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {62, 58, 46, 44, 59, 61, 57, 55};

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
