// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --evolve 30 --runs 2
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
    const W t0 = in[4] & ~in[2];
    const W t1 = t0 ^ in[3];
    const W t2 = in[3] ^ in[5];
    const W t3 = in[4] & ~in[5];
    const W t4 = t1 ^ t3;
    const W t5 = ~t3;
    const W t6 = t5 ^ in[5];
    const W t7 = in[5] & in[3];
    const W t8 = t2 ^ in[0];
    const W t9 = in[5] | t8;
    const W t10 = in[2] & t9;
    const W t11 = t7 ^ in[0];
    const W t12 = t8 ^ t10;
    const W t13 = t12 & ~in[4];
    const W t14 = t11 ^ t13;
    const W t15 = in[0] & t14;
    const W t16 = t4 ^ t15;
    const W t17 = t5 | t16;
    const W t18 = in[1] ^ t13;
    const W t19 = t17 ^ t12;
    const W t20 = t1 & ~t14;
    const W t21 = t19 | t6;
    const W t22 = t9 & t17;
    const W t23 = t22 ^ in[4];
    const W t24 = in[3] & t23;
    const W t25 = t21 ^ t24;
    const W t26 = in[5] | in[1];
    const W t27 = t24 | t8;
    const W t28 = t27 & ~t20;
    const W t29 = t25 & in[1];
    const W t30 = t28 ^ in[4];
    const W t31 = t16 & ~in[1];
    const W t32 = t20 | in[2];
    const W t33 = t30 & in[2];
    const W t34 = t2 & t14;
    const W t35 = t32 & ~t33;
    const W t36 = t21 ^ t35;
    const W t37 = t25 & ~t36;
    const W t38 = t37 | t12;
    const W t39 = t23 ^ t33;
    const W t40 = in[5] & t39;
    const W t41 = t38 ^ t40;
    const W t42 = in[1] ^ t0;
    const W t43 = in[1] & t41;
    const W t44 = t36 & ~in[1];
    const W t45 = t44 | t43;
    const W t46 = t27 & ~t26;
    const W t47 = t34 ^ in[1];
    const W t48 = t29 | t31;
    const W t49 = t29 ^ t41;
    const W t50 = t49 ^ t3;
    const W t51 = t45 | t39;
    const W t52 = t42 & ~t9;
    const W t53 = t50 & ~t52;
    const W t54 = in[4] & t53;
    const W t55 = t53 ^ t45;
    const W t56 = t55 ^ t39;
    const W t57 = t56 & ~in[0];
    const W t58 = t47 ^ t57;
    const W t59 = t58 & ~in[4];
    const W t60 = t54 ^ t59;
    const W t61 = t49 ^ t60;
    const W t62 = t61 & ~t24;
    const W t63 = t62 ^ t46;
    const W t64 = t18 & ~t59;
    const W t65 = t51 & ~in[3];
    const W t66 = t64 ^ t65;
    const W t67 = in[5] & t66;
    const W t68 = t63 | t67;
    out[0] = t68;
    out[1] = t45;
    out[2] = t60;
    out[3] = t48;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = in[5] & in[0];
    const W t1 = ~in[3];
    const W t2 = t0 & t1;
    const W t3 = t0 ^ in[5];
    const W t4 = in[2] & in[5];
    const W t5 = t4 ^ t3;
    const W t6 = t2 ^ in[1];
    const W t7 = t1 ^ in[0];
    const W t8 = t7 & ~t3;
    const W t9 = t5 ^ t8;
    const W t10 = t9 ^ in[5];
    const W t11 = in[2] ^ t1;
    const W t12 = t11 & ~in[5];
    const W t13 = in[1] & ~t12;
    const W t14 = t6 & t13;
    const W t15 = t7 | in[4];
    const W t16 = t9 ^ t14;
    const W t17 = t7 ^ in[2];
    const W t18 = in[0] & t4;
    const W t19 = t10 ^ in[3];
    const W t20 = t19 & ~in[2];
    const W t21 = in[1] | t19;
    const W t22 = in[4] & ~t18;
    const W t23 = t11 ^ t22;
    const W t24 = in[0] | t19;
    const W t25 = t0 & t20;
    const W t26 = t17 & t13;
    const W t27 = t24 & in[5];
    const W t28 = t20 ^ t14;
    const W t29 = t28 & ~t27;
    const W t30 = in[0] & t29;
    const W t31 = t29 | in[4];
    const W t32 = t21 & ~t31;
    const W t33 = t16 ^ t32;
    const W t34 = t7 | t33;
    const W t35 = t33 & ~t30;
    const W t36 = in[1] ^ t16;
    const W t37 = t25 ^ t30;
    const W t38 = t6 ^ t17;
    const W t39 = t34 & ~t26;
    const W t40 = in[5] & t39;
    const W t41 = t36 ^ t40;
    const W t42 = t15 & in[1];
    const W t43 = t9 & ~t28;
    const W t44 = t39 ^ in[0];
    const W t45 = in[4] & ~t37;
    const W t46 = t16 | t24;
    const W t47 = t41 ^ t45;
    const W t48 = t24 & ~t38;
    const W t49 = t9 ^ t35;
    const W t50 = in[4] ^ t46;
    const W t51 = t44 & ~t49;
    const W t52 = t51 & t50;
    const W t53 = t48 ^ t52;
    const W t54 = t29 | t53;
    const W t55 = t50 | t43;
    const W t56 = in[3] & t55;
    const W t57 = t53 ^ t56;
    const W t58 = t15 ^ t23;
    const W t59 = t58 ^ t42;
    const W t60 = t11 ^ t54;
    const W t61 = t41 | t60;
    const W t62 = t61 & ~in[5];
    const W t63 = t59 ^ t62;
    out[0] = t63;
    out[1] = t47;
    out[2] = t57;
    out[3] = t33;
}

template <typename W>
inline void SBoxCircuit2(const W* in, W* out) {
    const W t0 = in[2] ^ in[5];
    const W t1 = t0 ^ in[1];
    const W t2 = in[3] ^ in[5];
    const W t3 = t2 ^ in[1];
    const W t4 = t3 & ~in[4];
    const W t5 = in[4] & t1;
    const W t6 = t5 | t4;
    const W t7 = in[2] ^ t3;
    const W t8 = in[1] & t1;
    const W t9 = t8 ^ in[0];
    const W t10 = t9 & ~in[4];
    const W t11 = t7 ^ t10;
    const W t12 = t2 & t9;
    const W t13 = in[5] & t12;
    const W t14 = t11 ^ t13;
    const W t15 = in[0] & t14;
    const W t16 = t6 & ~in[0];
    const W t17 = t16 | t15;
    const W t18 = ~t9;
    const W t19 = t12 ^ t15;
    const W t20 = t19 ^ in[0];
    const W t21 = in[4] & t20;
    const W t22 = t18 & ~in[4];
    const W t23 = t22 | t21;
    const W t24 = in[3] | t23;
    const W t25 = t6 & t14;
    const W t26 = t25 ^ t12;
    const W t27 = t26 & ~in[1];
    const W t28 = t24 ^ t27;
    const W t29 = t1 & t19;
    const W t30 = in[2] ^ t20;
    const W t31 = in[4] & t30;
    const W t32 = t29 ^ t31;
    const W t33 = t16 | t22;
    const W t34 = t33 ^ in[2];
    const W t35 = in[5] & t34;
    const W t36 = t32 ^ t35;
    const W t37 = in[3] & t36;
    const W t38 = t28 & ~t37;
    const W t39 = in[4] ^ t18;
    const W t40 = in[2] & t39;
    const W t41 = t40 ^ in[0];
    const W t42 = t41 & ~in[1];
    const W t43 = t39 ^ t42;
    const W t44 = t0 & ~t14;
    const W t45 = t44 ^ t10;
    const W t46 = in[5] & t45;
    const W t47 = t43 ^ t46;
    const W t48 = in[1] | t38;
    const W t49 = in[2] & in[5];
    const W t50 = t49 & ~in[4];
    const W t51 = t48 & ~t50;
    const W t52 = t51 | in[0];
    const W t53 = in[3] & t52;
    const W t54 = t47 ^ t53;
    const W t55 = t11 ^ t32;
    const W t56 = t7 & ~t40;
    const W t57 = t56 ^ t51;
    const W t58 = t30 ^ t36;
    const W t59 = t58 ^ in[4];
    const W t60 = in[0] & t59;
    const W t61 = t57 ^ t60;
    const W t62 = in[3] & t61;
    const W t63 = t55 ^ t62;
    out[0] = t54;
    out[1] = t63;
    out[2] = t38;
    out[3] = t17;
}

template <typename W>
inline void SBoxCircuit3(const W* in, W* out) {
    const W t0 = in[0] & in[1];
    const W t1 = in[2] ^ t0;
    const W t2 = ~in[1];
    const W t3 = t2 & in[2];
    const W t4 = in[3] | t2;
    const W t5 = ~t3;
    const W t6 = t5 | in[0];
    const W t7 = t6 & ~in[4];
    const W t8 = t1 ^ t7;
    const W t9 = in[3] & in[0];
    const W t10 = t4 ^ in[0];
    const W t11 = in[4] & in[3];
    const W t12 = in[2] & ~t8;
    const W t13 = t12 ^ t10;
    const W t14 = t10 ^ t8;
    const W t15 = in[1] & ~in[4];
    const W t16 = t15 | t13;
    const W t17 = t16 & ~in[3];
    const W t18 = t8 ^ t17;
    const W t19 = in[4] | t18;
    const W t20 = t9 | t7;
    const W t21 = t19 & ~in[1];
    const W t22 = t21 ^ t9;
    const W t23 = t17 ^ t3;
    const W t24 = t21 ^ t20;
    const W t25 = t11 ^ t9;
    const W t26 = t22 ^ in[0];
    const W t27 = t14 | t25;
    const W t28 = t27 & ~in[2];
    const W t29 = t24 ^ t28;
    const W t30 = t29 & in[5];
    const W t31 = t18 ^ t30;
    const W t32 = t20 & ~t28;
    const W t33 = t31 ^ t29;
    const W t34 = t25 & ~t32;
    const W t35 = t23 ^ t34;
    const W t36 = in[4] & ~t8;
    const W t37 = t27 ^ t25;
    const W t38 = t37 ^ t36;
    const W t39 = t38 & ~in[2];
    const W t40 = t26 ^ t39;
    const W t41 = in[5] & t40;
    const W t42 = t35 ^ t41;
    const W t43 = in[5] ^ t33;
    const W t44 = t40 ^ t42;
    const W t45 = t44 ^ in[5];
    out[0] = t31;
    out[1] = t43;
    out[2] = t45;
    out[3] = t42;
}

template <typename W>
inline void SBoxCircuit4(const W* in, W* out) {
    const W t0 = in[1] ^ in[2];
    const W t1 = in[2] & ~in[0];
    const W t2 = t0 ^ in[0];
    const W t3 = t1 & in[5];
    const W t4 = t3 ^ t2;
    const W t5 = t1 & ~in[4];
    const W t6 = t4 & ~in[0];
    const W t7 = t6 & ~in[2];
    const W t8 = in[3] & t4;
    const W t9 = in[5] | in[4];
    const W t10 = t7 | in[5];
    const W t11 = t10 & ~in[3];
    const W t12 = t10 ^ t1;
    const W t13 = ~t12;
    const W t14 = t13 ^ t8;
    const W t15 = t4 ^ t11;
    const W t16 = t14 ^ in[3];
    const W t17 = t16 | in[0];
    const W t18 = in[3] ^ t15;
    const W t19 = t18 & ~t9;
    const W t20 = t18 & in[0];
    const W t21 = in[1] & t20;
    const W t22 = t17 & ~t21;
    const W t23 = t22 & ~in[4];
    const W t24 = t15 ^ t23;
    const W t25 = in[5] & ~t17;
    const W t26 = t25 ^ t19;
    const W t27 = t23 & t15;
    const W t28 = t12 & ~in[1];
    const W t29 = t28 & ~t24;
    const W t30 = t22 | t26;
    const W t31 = in[1] & t26;
    const W t32 = t29 ^ t31;
    const W t33 = t32 | t5;
    const W t34 = t11 & ~t33;
    const W t35 = t10 ^ t30;
    const W t36 = in[1] & ~t2;
    const W t37 = t27 ^ t26;
    const W t38 = in[4] & t35;
    const W t39 = t33 | t38;
    const W t40 = t22 & t24;
    const W t41 = in[0] & t40;
    const W t42 = t41 | t6;
    const W t43 = t2 ^ t34;
    const W t44 = t43 & ~in[4];
    const W t45 = t42 | t37;
    const W t46 = t45 & ~in[3];
    const W t47 = t39 ^ t46;
    const W t48 = t36 | t18;
    const W t49 = in[5] & t43;
    const W t50 = t13 | in[0];
    const W t51 = t48 & ~in[5];
    const W t52 = t49 | t51;
    const W t53 = t0 & ~t41;
    const W t54 = t53 ^ in[1];
    const W t55 = t20 ^ t40;
    const W t56 = t55 ^ in[4];
    const W t57 = t56 & ~in[2];
    const W t58 = t54 ^ t57;
    const W t59 = in[4] & t58;
    const W t60 = t52 ^ t59;
    const W t61 = t40 | t57;
    const W t62 = t39 ^ t55;
    const W t63 = t61 & ~in[1];
    const W t64 = t62 ^ t63;
    const W t65 = t59 & ~t48;
    const W t66 = t65 ^ t50;
    const W t67 = in[5] & t66;
    const W t68 = t64 ^ t67;
    const W t69 = t47 ^ t58;
    const W t70 = t44 & ~t69;
    const W t71 = t68 | t70;
    out[0] = t47;
    out[1] = t60;
    out[2] = t24;
    out[3] = t71;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[0] & ~in[2];
    const W t1 = in[1] ^ t0;
    const W t2 = in[5] | t0;
    const W t3 = in[3] & in[1];
    const W t4 = t0 | t3;
    const W t5 = t4 | in[2];
    const W t6 = in[4] | in[2];
    const W t7 = t1 ^ in[5];
    const W t8 = ~in[1];
    const W t9 = t7 & ~t3;
    const W t10 = t7 | in[1];
    const W t11 = ~in[2];
    const W t12 = in[0] & t10;
    const W t13 = t12 | t11;
    const W t14 = t2 ^ t13;
    const W t15 = in[5] ^ t14;
    const W t16 = t13 & ~in[4];
    const W t17 = ~t3;
    const W t18 = in[4] & t10;
    const W t19 = t3 | t13;
    const W t20 = t6 & t15;
    const W t21 = t7 | t17;
    const W t22 = t5 & ~in[0];
    const W t23 = t9 ^ t16;
    const W t24 = t21 & ~in[4];
    const W t25 = t12 & t21;
    const W t26 = t20 | t24;
    const W t27 = in[3] & t26;
    const W t28 = t23 ^ t27;
    const W t29 = t25 & ~t17;
    const W t30 = t28 & t17;
    const W t31 = t22 | t25;
    const W t32 = in[3] & ~t14;
    const W t33 = in[3] & t19;
    const W t34 = in[3] ^ t14;
    const W t35 = t2 & t34;
    const W t36 = t31 | t11;
    const W t37 = t35 ^ t30;
    const W t38 = t22 & ~t7;
    const W t39 = in[2] & t37;
    const W t40 = t39 ^ t35;
    const W t41 = t31 & ~t39;
    const W t42 = t36 ^ t32;
    const W t43 = ~t34;
    const W t44 = t38 | t42;
    const W t45 = in[4] & t44;
    const W t46 = t41 ^ t45;
    const W t47 = t36 & ~t30;
    const W t48 = t47 ^ t34;
    const W t49 = t8 ^ t40;
    const W t50 = t49 & ~in[0];
    const W t51 = in[0] & t48;
    const W t52 = t45 & ~t29;
    const W t53 = in[2] & ~t48;
    const W t54 = t53 ^ t7;
    const W t55 = t51 ^ t50;
    const W t56 = t54 ^ t33;
    const W t57 = in[4] & t56;
    const W t58 = t43 | t18;
    const W t59 = t55 & ~in[4];
    const W t60 = t59 | t57;
    const W t61 = t57 ^ t36;
    const W t62 = t48 & t52;
    const W t63 = t58 & ~t62;
    const W t64 = t46 | t61;
    const W t65 = t64 & ~in[1];
    const W t66 = t65 & t5;
    const W t67 = t63 ^ t66;
    out[0] = t60;
    out[1] = t28;
    out[2] = t67;
    out[3] = t46;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = in[3] & ~in[4];
    const W t1 = in[4] ^ in[3];
    const W t2 = t0 & ~in[2];
    const W t3 = in[2] ^ t1;
    const W t4 = in[0] ^ t2;
    const W t5 = in[3] & ~t4;
    const W t6 = t5 | in[1];
    const W t7 = ~in[0];
    const W t8 = in[1] ^ in[3];
    const W t9 = in[3] & in[4];
    const W t10 = t7 & ~t2;
    const W t11 = t3 ^ t10;
    const W t12 = t3 & ~t7;
    const W t13 = in[5] ^ t1;
    const W t14 = t0 | t12;
    const W t15 = in[1] & t14;
    const W t16 = t10 | t4;
    const W t17 = t16 ^ in[2];
    const W t18 = t17 ^ t15;
    const W t19 = t18 & in[1];
    const W t20 = in[1] ^ t10;
    const W t21 = t11 ^ t19;
    const W t22 = t16 & ~in[5];
    const W t23 = t13 ^ t19;
    const W t24 = t7 | t8;
    const W t25 = t22 & ~t15;
    const W t26 = t7 & ~t18;
    const W t27 = in[4] ^ t20;
    const W t28 = t21 ^ t25;
    const W t29 = t27 & t13;
    const W t30 = t29 & t17;
    const W t31 = t24 & ~t26;
    const W t32 = t16 & ~in[3];
    const W t33 = t20 | t21;
    const W t34 = t10 & ~t6;
    const W t35 = t26 ^ t10;
    const W t36 = t14 ^ t34;
    const W t37 = t23 & ~in[4];
    const W t38 = in[4] & t33;
    const W t39 = t31 ^ t38;
    const W t40 = t19 ^ t28;
    const W t41 = t36 | t35;
    const W t42 = t41 & t22;
    const W t43 = t39 ^ t42;
    const W t44 = t40 | t9;
    const W t45 = t40 & ~in[5];
    const W t46 = t45 & t9;
    const W t47 = t44 ^ t46;
    const W t48 = t12 ^ t45;
    const W t49 = t48 & t44;
    const W t50 = t49 ^ t32;
    const W t51 = t47 & ~t37;
    const W t52 = t43 & ~t11;
    const W t53 = t52 ^ t38;
    const W t54 = t53 & t20;
    const W t55 = t50 ^ t54;
    const W t56 = t55 & ~in[1];
    const W t57 = t6 ^ t48;
    const W t58 = t1 & ~t52;
    const W t59 = t58 ^ in[0];
    const W t60 = t59 & ~t38;
    const W t61 = in[1] & t51;
    const W t62 = t57 ^ t60;
    const W t63 = t56 | t61;
    const W t64 = t62 & ~t30;
    out[0] = t43;
    out[1] = t63;
    out[2] = t64;
    out[3] = t28;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = in[2] ^ in[3];
    const W t1 = ~in[2];
    const W t2 = in[2] & ~in[1];
    const W t3 = t1 & ~in[1];
    const W t4 = in[1] ^ t1;
    const W t5 = t0 ^ t4;
    const W t6 = t0 & in[1];
    const W t7 = t6 | t3;
    const W t8 = in[0] & t5;
    const W t9 = in[4] & t8;
    const W t10 = t2 ^ in[3];
    const W t11 = ~t6;
    const W t12 = t10 & ~in[4];
    const W t13 = t1 ^ t11;
    const W t14 = t7 ^ t12;
    const W t15 = t13 | in[4];
    const W t16 = t15 & ~in[0];
    const W t17 = t14 ^ t16;
    const W t18 = ~t17;
    const W t19 = t11 ^ in[0];
    const W t20 = t19 & in[3];
    const W t21 = t18 ^ t19;
    const W t22 = in[4] & ~t18;
    const W t23 = t20 ^ in[4];
    const W t24 = t21 & ~t22;
    const W t25 = t24 & ~in[3];
    const W t26 = t23 ^ t25;
    const W t27 = in[5] ^ t10;
    const W t28 = t17 & ~in[5];
    const W t29 = t18 ^ t13;
    const W t30 = t29 | in[4];
    const W t31 = in[5] & t26;
    const W t32 = t2 & ~t8;
    const W t33 = t14 & t13;
    const W t34 = t23 ^ t33;
    const W t35 = t30 ^ t9;
    const W t36 = t4 | t32;
    const W t37 = t27 & ~t17;
    const W t38 = t36 ^ in[4];
    const W t39 = t37 ^ t38;
    const W t40 = t38 & ~in[5];
    const W t41 = in[5] & t35;
    const W t42 = t41 ^ t40;
    const W t43 = t12 ^ t40;
    const W t44 = t43 ^ t10;
    const W t45 = t35 & t44;
    const W t46 = t45 & ~in[0];
    const W t47 = in[1] & ~t17;
    const W t48 = t42 ^ t46;
    const W t49 = in[4] & ~t27;
    const W t50 = t34 & ~in[1];
    const W t51 = t31 ^ t28;
    const W t52 = t39 & ~in[4];
    const W t53 = t33 & t44;
    const W t54 = t49 ^ t52;
    const W t55 = t54 ^ t53;
    const W t56 = t24 | t47;
    const W t57 = t26 ^ t55;
    const W t58 = t56 & ~t57;
    const W t59 = t55 & in[0];
    const W t60 = t5 ^ t58;
    const W t61 = t60 & ~in[0];
    const W t62 = t59 ^ t61;
    const W t63 = t1 & ~t62;
    const W t64 = t25 | t63;
    const W t65 = t64 ^ t50;
    const W t66 = t65 & ~in[5];
    const W t67 = t18 ^ t66;
    out[0] = t67;
    out[1] = t48;
    out[2] = t62;
    out[3] = t51;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {69, 64, 64, 46, 72, 68, 65, 68};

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
