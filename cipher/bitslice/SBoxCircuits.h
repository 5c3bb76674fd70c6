// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1 --evolve 10 --runs 2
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
    const W t0 = ~in[5];
    const W t1 = in[4] & ~in[2];
    const W t2 = t0 & ~in[4];
    const W t3 = in[4] & ~in[5];
    const W t4 = t1 ^ in[3];
    const W t5 = in[2] | t3;
    const W t6 = in[1] ^ t1;
    const W t7 = in[3] ^ in[5];
    const W t8 = t7 ^ in[0];
    const W t9 = t8 | in[5];
    const W t10 = t7 | t0;
    const W t11 = in[2] & t9;
    const W t12 = t3 ^ t4;
    const W t13 = t8 ^ t11;
    const W t14 = t13 & ~in[4];
    const W t15 = t10 ^ t14;
    const W t16 = in[0] & t15;
    const W t17 = t12 ^ t16;
    const W t18 = ~in[1];
    const W t19 = in[5] | t17;
    const W t20 = t19 & ~t13;
    const W t21 = t14 | in[1];
    const W t22 = t20 | t2;
    const W t23 = t9 & t19;
    const W t24 = t23 ^ in[4];
    const W t25 = in[3] & t24;
    const W t26 = t22 ^ t25;
    const W t27 = in[1] & t26;
    const W t28 = t17 & ~in[1];
    const W t29 = t26 & t24;
    const W t30 = t17 & ~t24;
    const W t31 = t28 | t27;
    const W t32 = t30 | t5;
    const W t33 = in[5] | t26;
    const W t34 = t29 & ~t14;
    const W t35 = t30 | t34;
    const W t36 = t5 & t35;
    const W t37 = t7 & ~t11;
    const W t38 = t32 ^ t36;
    const W t39 = t22 ^ t38;
    const W t40 = t26 & ~t39;
    const W t41 = t40 ^ t13;
    const W t42 = t24 & ~t40;
    const W t43 = t42 ^ t36;
    const W t44 = in[5] & t43;
    const W t45 = t41 ^ t44;
    const W t46 = in[1] & t45;
    const W t47 = t39 & ~in[1];
    const W t48 = t47 | t46;
    const W t49 = t27 ^ t45;
    const W t50 = t49 ^ t3;
    const W t51 = t6 & ~t9;
    const W t52 = t50 & ~t51;
    const W t53 = t37 ^ t6;
    const W t54 = t48 ^ t52;
    const W t55 = t43 | t48;
    const W t56 = t54 ^ t43;
    const W t57 = t56 & ~in[0];
    const W t58 = t53 ^ t57;
    const W t59 = t58 & ~in[4];
    const W t60 = in[4] & t52;
    const W t61 = t60 ^ t59;
    const W t62 = t3 & ~t25;
    const W t63 = t18 & ~t33;
    const W t64 = t62 ^ t63;
    const W t65 = t21 & ~t59;
    const W t66 = t55 & t10;
    const W t67 = t65 ^ t66;
    const W t68 = t33 & t67;
    const W t69 = t64 | t68;
    out[0] = t69;
    out[1] = t48;
    out[2] = t61;
    out[3] = t31;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = in[0] & in[1];
    const W t1 = in[5] & ~in[3];
    const W t2 = in[2] & in[5];
    const W t3 = t1 & in[0];
    const W t4 = t1 ^ in[5];
    const W t5 = t2 ^ t4;
    const W t6 = ~in[3];
    const W t7 = t6 ^ in[0];
    const W t8 = t7 & ~t4;
    const W t9 = in[0] & t2;
    const W t10 = t5 ^ t8;
    const W t11 = t3 ^ in[1];
    const W t12 = in[2] ^ t6;
    const W t13 = t12 & ~in[5];
    const W t14 = t11 & ~t13;
    const W t15 = in[1] & t14;
    const W t16 = t7 | in[4];
    const W t17 = t10 ^ t15;
    const W t18 = in[5] ^ t10;
    const W t19 = t18 ^ in[3];
    const W t20 = in[4] & ~t9;
    const W t21 = in[0] & t19;
    const W t22 = in[0] | t19;
    const W t23 = t19 & ~in[2];
    const W t24 = t19 | t0;
    const W t25 = t23 ^ t14;
    const W t26 = t25 & ~in[5];
    const W t27 = t24 ^ t26;
    const W t28 = t27 & ~in[4];
    const W t29 = t17 ^ t28;
    const W t30 = t26 & in[0];
    const W t31 = t29 ^ t30;
    const W t32 = in[1] ^ t17;
    const W t33 = t7 | t31;
    const W t34 = t10 ^ t31;
    const W t35 = in[0] ^ t12;
    const W t36 = in[1] & t35;
    const W t37 = t33 & ~t36;
    const W t38 = in[5] & t37;
    const W t39 = t32 ^ t38;
    const W t40 = t16 & in[1];
    const W t41 = t21 ^ t33;
    const W t42 = in[4] & ~t21;
    const W t43 = t42 & ~t30;
    const W t44 = t39 ^ t43;
    const W t45 = t11 ^ t35;
    const W t46 = t22 & ~t45;
    const W t47 = t41 ^ in[0];
    const W t48 = t34 | t22;
    const W t49 = t47 & ~t34;
    const W t50 = t49 & ~in[4];
    const W t51 = t46 ^ t50;
    const W t52 = t48 ^ in[4];
    const W t53 = t10 & ~t25;
    const W t54 = t52 | t53;
    const W t55 = in[3] & t54;
    const W t56 = t51 ^ t55;
    const W t57 = t20 ^ t12;
    const W t58 = t16 ^ t57;
    const W t59 = t58 ^ t40;
    const W t60 = t25 | t51;
    const W t61 = t60 ^ t13;
    const W t62 = t39 | t61;
    const W t63 = t62 & ~in[5];
    const W t64 = t59 ^ t63;
    out[0] = t64;
    out[1] = t44;
    out[2] = t56;
    out[3] = t29;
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
    const W t0 = ~in[1];
    const W t1 = in[1] & in[0];
    const W t2 = in[0] ^ t0;
    const W t3 = t1 ^ in[2];
    const W t4 = ~in[2];
    const W t5 = t4 | in[1];
    const W t6 = t5 | in[0];
    const W t7 = t6 & ~in[4];
    const W t8 = t3 ^ t7;
    const W t9 = t2 ^ t8;
    const W t10 = in[2] & ~t8;
    const W t11 = in[4] & ~t8;
    const W t12 = in[0] & in[3];
    const W t13 = in[1] & t7;
    const W t14 = t10 ^ t2;
    const W t15 = t14 | t13;
    const W t16 = in[2] ^ t11;
    const W t17 = t15 & ~in[3];
    const W t18 = t8 ^ t17;
    const W t19 = in[4] | t18;
    const W t20 = t19 & ~in[1];
    const W t21 = t20 ^ t12;
    const W t22 = t12 | t7;
    const W t23 = t22 ^ t20;
    const W t24 = t16 ^ in[0];
    const W t25 = t9 & ~in[3];
    const W t26 = in[3] & t24;
    const W t27 = t25 ^ t26;
    const W t28 = t4 & t27;
    const W t29 = t23 ^ t28;
    const W t30 = in[5] & t29;
    const W t31 = t18 ^ t30;
    const W t32 = t21 ^ in[0];
    const W t33 = in[4] ^ in[0];
    const W t34 = t17 ^ t5;
    const W t35 = ~t34;
    const W t36 = t26 & t33;
    const W t37 = t36 ^ t35;
    const W t38 = t27 & ~t36;
    const W t39 = t38 ^ t11;
    const W t40 = t39 & t4;
    const W t41 = t31 ^ t29;
    const W t42 = t32 ^ t40;
    const W t43 = in[5] & t42;
    const W t44 = t37 ^ t43;
    const W t45 = t41 ^ in[5];
    const W t46 = t42 ^ t44;
    const W t47 = t46 ^ in[5];
    out[0] = t31;
    out[1] = t45;
    out[2] = t47;
    out[3] = t44;
}

template <typename W>
inline void SBoxCircuit4(const W* in, W* out) {
    const W t0 = in[1] ^ in[2];
    const W t1 = in[5] | in[4];
    const W t2 = t0 ^ in[0];
    const W t3 = in[2] & ~in[0];
    const W t4 = in[5] & t3;
    const W t5 = t4 ^ t2;
    const W t6 = in[0] | in[2];
    const W t7 = in[3] & t5;
    const W t8 = t0 & ~t6;
    const W t9 = t8 | in[5];
    const W t10 = t9 & ~in[3];
    const W t11 = t5 ^ t10;
    const W t12 = ~t9;
    const W t13 = t12 ^ t6;
    const W t14 = t7 ^ t13;
    const W t15 = in[1] & ~t2;
    const W t16 = t14 ^ in[3];
    const W t17 = t6 & ~in[1];
    const W t18 = t16 | in[0];
    const W t19 = in[3] ^ t11;
    const W t20 = t3 & ~in[4];
    const W t21 = t19 & in[0];
    const W t22 = in[1] & t21;
    const W t23 = t18 & ~t22;
    const W t24 = t23 & ~in[4];
    const W t25 = t11 ^ t24;
    const W t26 = t19 & ~t1;
    const W t27 = in[5] & ~t6;
    const W t28 = t27 | t26;
    const W t29 = t28 & in[1];
    const W t30 = in[5] & t17;
    const W t31 = t30 & ~t25;
    const W t32 = t31 | t29;
    const W t33 = t32 | t20;
    const W t34 = t10 & ~t33;
    const W t35 = t28 ^ t23;
    const W t36 = t35 ^ t9;
    const W t37 = t28 ^ t24;
    const W t38 = in[4] & t36;
    const W t39 = t33 ^ t38;
    const W t40 = t23 & t25;
    const W t41 = in[0] & t40;
    const W t42 = t5 & ~in[0];
    const W t43 = t42 | t41;
    const W t44 = t19 & t37;
    const W t45 = t43 | t44;
    const W t46 = t45 & ~in[3];
    const W t47 = t39 ^ t46;
    const W t48 = t34 ^ t2;
    const W t49 = t15 | t19;
    const W t50 = t49 & ~in[5];
    const W t51 = in[5] & t48;
    const W t52 = t51 | t50;
    const W t53 = t0 & ~t41;
    const W t54 = t53 ^ in[1];
    const W t55 = t21 ^ t40;
    const W t56 = t55 ^ in[4];
    const W t57 = t56 & ~in[2];
    const W t58 = t54 ^ t57;
    const W t59 = in[4] & t58;
    const W t60 = t52 ^ t59;
    const W t61 = t39 ^ t55;
    const W t62 = t40 | t57;
    const W t63 = t62 & ~in[1];
    const W t64 = t61 ^ t63;
    const W t65 = in[4] & ~t49;
    const W t66 = t65 ^ t6;
    const W t67 = in[5] & t66;
    const W t68 = t64 ^ t67;
    const W t69 = t47 ^ t58;
    const W t70 = t48 & ~t69;
    const W t71 = t70 & ~t59;
    const W t72 = t68 | t71;
    out[0] = t47;
    out[1] = t60;
    out[2] = t25;
    out[3] = t72;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[0] & ~in[2];
    const W t1 = in[1] ^ t0;
    const W t2 = in[1] & in[3];
    const W t3 = in[5] ^ t1;
    const W t4 = t0 | in[5];
    const W t5 = t3 & ~t2;
    const W t6 = t2 | in[2];
    const W t7 = ~in[2];
    const W t8 = t4 | t3;
    const W t9 = in[0] & t8;
    const W t10 = t9 | t7;
    const W t11 = t4 ^ t10;
    const W t12 = t10 & ~in[4];
    const W t13 = ~t1;
    const W t14 = t5 ^ t12;
    const W t15 = in[1] & ~in[3];
    const W t16 = t11 ^ in[5];
    const W t17 = in[4] & t16;
    const W t18 = t13 ^ t9;
    const W t19 = t18 | t3;
    const W t20 = t10 | t2;
    const W t21 = t19 & ~in[4];
    const W t22 = t6 & ~in[0];
    const W t23 = t17 ^ t21;
    const W t24 = in[3] & t23;
    const W t25 = t14 ^ t24;
    const W t26 = t3 | t15;
    const W t27 = t25 & ~t2;
    const W t28 = t9 & t26;
    const W t29 = t20 & in[3];
    const W t30 = t13 ^ t7;
    const W t31 = t22 | t28;
    const W t32 = in[3] ^ t11;
    const W t33 = in[5] & t32;
    const W t34 = t31 | t7;
    const W t35 = t33 ^ t27;
    const W t36 = in[2] & t35;
    const W t37 = t36 ^ t33;
    const W t38 = t31 & ~t36;
    const W t39 = t6 & ~t28;
    const W t40 = t18 ^ t32;
    const W t41 = t40 & ~t33;
    const W t42 = t39 ^ t41;
    const W t43 = t34 & ~t29;
    const W t44 = t42 | t43;
    const W t45 = in[4] & t44;
    const W t46 = t38 ^ t45;
    const W t47 = t34 & ~t27;
    const W t48 = t47 ^ t32;
    const W t49 = t37 ^ t18;
    const W t50 = t49 & ~in[0];
    const W t51 = in[0] & t48;
    const W t52 = t51 | t50;
    const W t53 = in[2] & ~t48;
    const W t54 = t29 & t28;
    const W t55 = t53 ^ t3;
    const W t56 = t55 ^ t29;
    const W t57 = in[4] & t56;
    const W t58 = ~t32;
    const W t59 = t52 & ~in[4];
    const W t60 = t59 | t57;
    const W t61 = t48 & ~t54;
    const W t62 = in[4] & t8;
    const W t63 = t62 | t58;
    const W t64 = in[4] & t61;
    const W t65 = t63 & ~t64;
    const W t66 = t34 ^ t57;
    const W t67 = t66 | t46;
    const W t68 = t67 & ~in[1];
    const W t69 = t68 & t30;
    const W t70 = t65 ^ t69;
    out[0] = t60;
    out[1] = t25;
    out[2] = t70;
    out[3] = t46;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = ~in[3];
    const W t1 = in[3] ^ in[4];
    const W t2 = t1 & in[3];
    const W t3 = t1 ^ in[2];
    const W t4 = t2 & t3;
    const W t5 = ~t4;
    const W t6 = t5 & ~in[0];
    const W t7 = t3 ^ t6;
    const W t8 = in[0] & t7;
    const W t9 = t8 | t2;
    const W t10 = t6 | t4;
    const W t11 = t10 ^ in[0];
    const W t12 = t11 & ~in[2];
    const W t13 = t9 ^ t12;
    const W t14 = in[1] & t13;
    const W t15 = t7 ^ t14;
    const W t16 = ~t9;
    const W t17 = t11 & ~in[1];
    const W t18 = t16 | t17;
    const W t19 = t18 & ~in[5];
    const W t20 = t15 ^ t19;
    const W t21 = in[1] ^ in[3];
    const W t22 = t21 | t6;
    const W t23 = in[2] & ~t14;
    const W t24 = t23 & t10;
    const W t25 = t22 & ~t24;
    const W t26 = in[0] ^ t17;
    const W t27 = t26 | t15;
    const W t28 = in[4] & t27;
    const W t29 = t25 ^ t28;
    const W t30 = t26 & ~t21;
    const W t31 = t30 | t9;
    const W t32 = t5 & ~t30;
    const W t33 = t32 ^ in[0];
    const W t34 = t33 & ~in[2];
    const W t35 = t31 ^ t34;
    const W t36 = t35 & ~in[5];
    const W t37 = t29 ^ t36;
    const W t38 = t7 ^ t19;
    const W t39 = t38 | in[3];
    const W t40 = t38 & ~in[5];
    const W t41 = t40 & ~t1;
    const W t42 = in[3] & t41;
    const W t43 = t39 ^ t42;
    const W t44 = t8 ^ t40;
    const W t45 = t44 ^ in[2];
    const W t46 = t45 & ~in[4];
    const W t47 = t43 & ~t46;
    const W t48 = t39 & t44;
    const W t49 = t48 ^ t0;
    const W t50 = t37 & ~t7;
    const W t51 = t50 ^ t28;
    const W t52 = t51 & t26;
    const W t53 = t49 ^ t52;
    const W t54 = t53 & ~in[1];
    const W t55 = in[1] & t47;
    const W t56 = t55 | t54;
    const W t57 = in[1] | t33;
    const W t58 = t57 ^ t44;
    const W t59 = t2 & ~t51;
    const W t60 = t59 ^ in[0];
    const W t61 = t60 & ~in[4];
    const W t62 = t58 ^ t61;
    const W t63 = in[4] ^ t20;
    const W t64 = t63 & ~t21;
    const W t65 = t42 ^ t64;
    const W t66 = t65 & t12;
    const W t67 = t62 & ~t66;
    out[0] = t37;
    out[1] = t56;
    out[2] = t67;
    out[3] = t20;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = ~in[2];
    const W t1 = in[2] ^ in[3];
    const W t2 = in[1] & t1;
    const W t3 = t0 & ~in[1];
    const W t4 = in[2] ^ t2;
    const W t5 = t3 ^ t2;
    const W t6 = t4 & ~in[1];
    const W t7 = t6 ^ in[3];
    const W t8 = t2 ^ in[0];
    const W t9 = t7 & ~in[4];
    const W t10 = t5 ^ t9;
    const W t11 = t4 | in[4];
    const W t12 = t11 & ~in[0];
    const W t13 = t10 ^ t12;
    const W t14 = t13 & ~in[5];
    const W t15 = t8 ^ t13;
    const W t16 = ~t13;
    const W t17 = t6 & ~t16;
    const W t18 = in[2] ^ t17;
    const W t19 = t13 & in[4];
    const W t20 = t4 ^ t16;
    const W t21 = in[3] & ~t8;
    const W t22 = t15 & ~t19;
    const W t23 = t22 & ~in[3];
    const W t24 = in[0] & ~t6;
    const W t25 = t21 ^ t23;
    const W t26 = in[4] ^ t25;
    const W t27 = in[5] & t26;
    const W t28 = t14 ^ t27;
    const W t29 = t20 | in[4];
    const W t30 = t3 ^ t7;
    const W t31 = t30 & ~t9;
    const W t32 = t24 & t31;
    const W t33 = t29 & ~t32;
    const W t34 = in[3] & ~t26;
    const W t35 = t3 | t18;
    const W t36 = t33 & in[5];
    const W t37 = in[1] ^ t13;
    const W t38 = t35 ^ in[4];
    const W t39 = t38 & ~in[5];
    const W t40 = t36 | t39;
    const W t41 = t9 ^ t39;
    const W t42 = t41 ^ t7;
    const W t43 = t29 & t42;
    const W t44 = t43 & ~t24;
    const W t45 = in[5] ^ t7;
    const W t46 = in[4] & ~t45;
    const W t47 = t16 & t45;
    const W t48 = t47 ^ t35;
    const W t49 = t48 & ~in[4];
    const W t50 = t46 | t49;
    const W t51 = t43 & t34;
    const W t52 = ~t34;
    const W t53 = in[0] & ~t51;
    const W t54 = t50 | t38;
    const W t55 = t33 & t54;
    const W t56 = t37 & ~t55;
    const W t57 = t30 ^ t56;
    const W t58 = t57 & ~in[0];
    const W t59 = t53 & t50;
    const W t60 = t59 | t58;
    const W t61 = t0 & ~t60;
    const W t62 = t61 | t23;
    const W t63 = t40 ^ t44;
    const W t64 = t52 & ~t49;
    const W t65 = t64 & ~in[1];
    const W t66 = t62 ^ t65;
    const W t67 = t66 & ~in[5];
    const W t68 = t16 ^ t67;
    out[0] = t68;
    out[1] = t63;
    out[2] = t60;
    out[3] = t28;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {70, 65, 64, 48, 73, 71, 68, 69};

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
