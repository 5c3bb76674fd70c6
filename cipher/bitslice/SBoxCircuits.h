// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --basis binary --passes 20 --seed 1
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
    const W t2 = in[4] & ~in[5];
    const W t3 = t1 ^ t2;
    const W t4 = in[3] & in[5];
    const W t5 = t4 ^ in[0];
    const W t6 = in[3] ^ in[5];
    const W t7 = t6 ^ in[0];
    const W t8 = in[5] | t7;
    const W t9 = in[2] & t8;
    const W t10 = t7 ^ t9;
    const W t11 = t10 & ~in[4];
    const W t12 = t5 ^ t11;
    const W t13 = in[0] & t12;
    const W t14 = t3 ^ t13;
    const W t15 = in[5] | t14;
    const W t16 = t15 ^ t10;
    const W t17 = ~in[5];
    const W t18 = t17 & ~in[4];
    const W t19 = t16 | t18;
    const W t20 = t8 & t15;
    const W t21 = t20 ^ in[4];
    const W t22 = in[3] & t21;
    const W t23 = t19 ^ t22;
    const W t24 = in[1] & t23;
    const W t25 = t14 & ~in[1];
    const W t26 = t25 | t24;
    const W t27 = t1 & ~t12;
    const W t28 = t27 | in[2];
    const W t29 = t14 ^ t22;
    const W t30 = t7 & ~t14;
    const W t31 = t30 & ~in[4];
    const W t32 = t29 ^ t31;
    const W t33 = in[2] & t32;
    const W t34 = t28 & ~t33;
    const W t35 = t19 ^ t34;
    const W t36 = t23 & ~t35;
    const W t37 = t36 ^ t10;
    const W t38 = t21 & ~t36;
    const W t39 = t38 ^ t33;
    const W t40 = in[5] & t39;
    const W t41 = t37 ^ t40;
    const W t42 = in[1] & t41;
    const W t43 = t35 & ~in[1];
    const W t44 = t43 | t42;
    const W t45 = t24 ^ t41;
    const W t46 = t45 ^ t2;
    const W t47 = in[1] & ~t7;
    const W t48 = t47 ^ t0;
    const W t49 = t48 & ~in[5];
    const W t50 = t46 & ~t49;
    const W t51 = t6 & t12;
    const W t52 = t51 ^ in[1];
    const W t53 = t44 ^ t50;
    const W t54 = t53 ^ t39;
    const W t55 = t54 & ~in[0];
    const W t56 = t52 ^ t55;
    const W t57 = t56 & ~in[4];
    const W t58 = in[4] & t50;
    const W t59 = t58 | t57;
    const W t60 = t45 ^ t59;
    const W t61 = t60 & ~t22;
    const W t62 = t8 | t22;
    const W t63 = t62 ^ in[5];
    const W t64 = t63 & ~in[1];
    const W t65 = t61 ^ t64;
    const W t66 = in[1] | t11;
    const W t67 = t66 & ~t57;
    const W t68 = t10 | t44;
    const W t69 = t68 & ~in[3];
    const W t70 = t67 ^ t69;
    const W t71 = in[5] & t70;
    const W t72 = t65 | t71;
    out[0] = t72;
    out[1] = t44;
    out[2] = t59;
    out[3] = t26;
}

template <typename W>
inline void SBoxCircuit1(const W* in, W* out) {
    const W t0 = in[2] & in[5];
    const W t1 = t0 & in[0];
    const W t2 = in[0] & ~in[3];
    const W t3 = in[5] & ~t2;
    const W t4 = t0 ^ t3;
    const W t5 = ~in[3];
    const W t6 = t5 ^ in[0];
    const W t7 = t6 & ~in[5];
    const W t8 = t4 | t7;
    const W t9 = in[5] & t2;
    const W t10 = t9 ^ in[1];
    const W t11 = in[2] ^ t5;
    const W t12 = t11 & ~in[5];
    const W t13 = t10 & ~t12;
    const W t14 = in[1] & t13;
    const W t15 = t8 ^ t14;
    const W t16 = in[5] ^ t8;
    const W t17 = t16 ^ in[3];
    const W t18 = in[0] | t17;
    const W t19 = in[1] & t18;
    const W t20 = t17 & ~in[1];
    const W t21 = t20 | t19;
    const W t22 = t17 & ~in[2];
    const W t23 = t22 ^ t13;
    const W t24 = t23 & ~in[5];
    const W t25 = t21 & ~t24;
    const W t26 = t25 & ~in[4];
    const W t27 = t15 ^ t26;
    const W t28 = in[1] ^ t15;
    const W t29 = t6 | t27;
    const W t30 = in[0] ^ t11;
    const W t31 = in[1] & t30;
    const W t32 = t29 & ~t31;
    const W t33 = in[5] & t32;
    const W t34 = t28 ^ t33;
    const W t35 = in[0] & t17;
    const W t36 = t35 ^ in[4];
    const W t37 = in[0] & t24;
    const W t38 = t36 & ~t37;
    const W t39 = in[4] & t38;
    const W t40 = t34 ^ t39;
    const W t41 = t10 ^ t30;
    const W t42 = t18 & ~t41;
    const W t43 = t7 | t32;
    const W t44 = t43 ^ in[0];
    const W t45 = t8 | t20;
    const W t46 = in[2] & t45;
    const W t47 = t44 & ~t46;
    const W t48 = t47 & ~in[4];
    const W t49 = t42 ^ t48;
    const W t50 = in[1] | t18;
    const W t51 = t50 ^ in[4];
    const W t52 = t8 & ~t23;
    const W t53 = in[4] & t52;
    const W t54 = t51 | t53;
    const W t55 = in[3] & t54;
    const W t56 = t49 ^ t55;
    const W t57 = in[4] & ~t1;
    const W t58 = t57 ^ t11;
    const W t59 = in[4] | t6;
    const W t60 = t59 ^ t58;
    const W t61 = t60 & ~in[1];
    const W t62 = in[1] & t58;
    const W t63 = t62 | t61;
    const W t64 = t23 | t49;
    const W t65 = t64 ^ t11;
    const W t66 = t28 | t65;
    const W t67 = t66 & ~in[5];
    const W t68 = t63 ^ t67;
    out[0] = t68;
    out[1] = t40;
    out[2] = t56;
    out[3] = t27;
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
    const W t1 = t0 ^ in[2];
    const W t2 = ~in[2];
    const W t3 = t2 | in[0];
    const W t4 = in[1] | t3;
    const W t5 = t4 & ~in[4];
    const W t6 = t1 ^ t5;
    const W t7 = in[2] & ~t6;
    const W t8 = t7 ^ t0;
    const W t9 = ~in[1];
    const W t10 = t9 | t5;
    const W t11 = t10 & ~in[0];
    const W t12 = t8 | t11;
    const W t13 = t12 & ~in[3];
    const W t14 = t6 ^ t13;
    const W t15 = in[0] & in[3];
    const W t16 = t15 | t5;
    const W t17 = in[4] | t14;
    const W t18 = t17 & ~in[1];
    const W t19 = t16 ^ t18;
    const W t20 = in[4] & ~t0;
    const W t21 = t20 ^ in[0];
    const W t22 = t6 ^ t9;
    const W t23 = t22 ^ in[0];
    const W t24 = t23 & ~in[3];
    const W t25 = in[3] & t21;
    const W t26 = t25 | t24;
    const W t27 = t26 & ~in[2];
    const W t28 = t19 ^ t27;
    const W t29 = in[5] & t28;
    const W t30 = t14 ^ t29;
    const W t31 = in[1] | t2;
    const W t32 = t31 ^ t16;
    const W t33 = in[1] ^ t28;
    const W t34 = t33 & ~in[4];
    const W t35 = t32 | t34;
    const W t36 = t12 ^ t31;
    const W t37 = t4 & ~t36;
    const W t38 = t37 & ~in[3];
    const W t39 = in[3] & t35;
    const W t40 = t39 | t38;
    const W t41 = t15 ^ t18;
    const W t42 = t41 ^ in[0];
    const W t43 = t26 & ~t39;
    const W t44 = t43 ^ t20;
    const W t45 = t44 & ~in[2];
    const W t46 = t42 ^ t45;
    const W t47 = in[5] & t46;
    const W t48 = t40 ^ t47;
    const W t49 = t28 ^ t30;
    const W t50 = t49 ^ in[5];
    const W t51 = t46 ^ t48;
    const W t52 = t51 ^ in[5];
    out[0] = t30;
    out[1] = t50;
    out[2] = t52;
    out[3] = t48;
}

template <typename W>
inline void SBoxCircuit4(const W* in, W* out) {
    const W t0 = in[1] ^ in[2];
    const W t1 = t0 ^ in[0];
    const W t2 = in[2] & ~in[0];
    const W t3 = in[5] & t2;
    const W t4 = t1 ^ t3;
    const W t5 = in[1] & t0;
    const W t6 = t5 | in[5];
    const W t7 = in[0] & in[5];
    const W t8 = t6 & ~in[0];
    const W t9 = t8 | t7;
    const W t10 = t9 & ~in[3];
    const W t11 = t4 ^ t10;
    const W t12 = ~t8;
    const W t13 = t12 ^ t2;
    const W t14 = t4 ^ t13;
    const W t15 = t14 & ~in[0];
    const W t16 = in[3] & ~t15;
    const W t17 = t13 & ~in[3];
    const W t18 = t17 | t16;
    const W t19 = in[3] ^ t11;
    const W t20 = t19 & in[0];
    const W t21 = in[1] & t20;
    const W t22 = t18 & ~t21;
    const W t23 = t22 & ~in[4];
    const W t24 = t11 ^ t23;
    const W t25 = t19 & ~in[4];
    const W t26 = t25 & ~in[5];
    const W t27 = in[5] & t15;
    const W t28 = t27 | t26;
    const W t29 = t7 & ~t24;
    const W t30 = t29 & ~in[1];
    const W t31 = in[1] & t28;
    const W t32 = t31 | t30;
    const W t33 = t2 & ~in[4];
    const W t34 = t32 | t33;
    const W t35 = t8 ^ t22;
    const W t36 = t35 ^ in[5];
    const W t37 = t36 & ~t3;
    const W t38 = in[4] & t37;
    const W t39 = t34 | t38;
    const W t40 = t22 & t24;
    const W t41 = in[0] & t40;
    const W t42 = t6 & ~t18;
    const W t43 = t42 | t41;
    const W t44 = t2 & t4;
    const W t45 = t44 | t25;
    const W t46 = in[2] & t45;
    const W t47 = t43 | t46;
    const W t48 = t47 & ~in[3];
    const W t49 = t39 ^ t48;
    const W t50 = t10 & ~t34;
    const W t51 = t50 ^ t1;
    const W t52 = in[1] & ~t1;
    const W t53 = t52 | t19;
    const W t54 = t53 & ~in[5];
    const W t55 = in[5] & t51;
    const W t56 = t55 | t54;
    const W t57 = t0 & ~t41;
    const W t58 = t57 ^ in[1];
    const W t59 = t20 ^ t40;
    const W t60 = t59 ^ in[4];
    const W t61 = t60 & ~in[2];
    const W t62 = t58 | t61;
    const W t63 = in[4] & t62;
    const W t64 = t56 ^ t63;
    const W t65 = t39 ^ t59;
    const W t66 = t40 | t61;
    const W t67 = t66 & ~in[1];
    const W t68 = t65 ^ t67;
    const W t69 = t63 & ~t53;
    const W t70 = t69 ^ t13;
    const W t71 = in[5] & t70;
    const W t72 = t68 ^ t71;
    const W t73 = t49 ^ t62;
    const W t74 = t51 & ~t73;
    const W t75 = t74 & ~in[4];
    const W t76 = t72 | t75;
    out[0] = t49;
    out[1] = t64;
    out[2] = t24;
    out[3] = t76;
}

template <typename W>
inline void SBoxCircuit5(const W* in, W* out) {
    const W t0 = in[0] & ~in[2];
    const W t1 = t0 ^ in[1];
    const W t2 = ~t1;
    const W t3 = in[5] ^ t1;
    const W t4 = in[1] & in[3];
    const W t5 = t3 & ~t4;
    const W t6 = in[5] | t0;
    const W t7 = t6 | in[1];
    const W t8 = ~in[2];
    const W t9 = t8 & ~in[0];
    const W t10 = in[0] & t7;
    const W t11 = t10 | t9;
    const W t12 = t11 & ~in[4];
    const W t13 = t5 ^ t12;
    const W t14 = t6 ^ t11;
    const W t15 = t14 ^ in[5];
    const W t16 = t2 ^ t10;
    const W t17 = t16 | t3;
    const W t18 = t17 & ~in[4];
    const W t19 = in[4] & t15;
    const W t20 = t19 | t18;
    const W t21 = in[3] & t20;
    const W t22 = t13 ^ t21;
    const W t23 = in[2] | t4;
    const W t24 = in[1] & ~in[3];
    const W t25 = t24 | t3;
    const W t26 = in[0] & t25;
    const W t27 = t23 & ~in[0];
    const W t28 = t27 | t26;
    const W t29 = t22 & ~t4;
    const W t30 = in[3] ^ t14;
    const W t31 = in[5] & t30;
    const W t32 = t29 ^ t31;
    const W t33 = in[2] & t32;
    const W t34 = t28 & ~t33;
    const W t35 = t23 & ~t26;
    const W t36 = t16 ^ t30;
    const W t37 = t36 & ~in[5];
    const W t38 = t35 ^ t37;
    const W t39 = t8 | t28;
    const W t40 = t39 & ~in[3];
    const W t41 = t38 | t40;
    const W t42 = in[4] & t41;
    const W t43 = t34 ^ t42;
    const W t44 = t39 & ~t29;
    const W t45 = t44 ^ t30;
    const W t46 = t31 ^ t33;
    const W t47 = t46 ^ t2;
    const W t48 = t47 & ~in[0];
    const W t49 = in[0] & t45;
    const W t50 = t49 | t48;
    const W t51 = in[2] & ~t45;
    const W t52 = t51 ^ t3;
    const W t53 = in[1] | t11;
    const W t54 = in[3] & t53;
    const W t55 = t52 ^ t54;
    const W t56 = in[4] & t55;
    const W t57 = t50 & ~in[4];
    const W t58 = t57 | t56;
    const W t59 = t5 | t36;
    const W t60 = ~t30;
    const W t61 = t60 & ~in[4];
    const W t62 = in[4] & t59;
    const W t63 = t62 | t61;
    const W t64 = in[4] & t45;
    const W t65 = t64 & ~in[3];
    const W t66 = t63 & ~t65;
    const W t67 = t39 ^ t56;
    const W t68 = t67 | t43;
    const W t69 = t68 & ~t9;
    const W t70 = t69 & ~in[1];
    const W t71 = t66 ^ t70;
    out[0] = t58;
    out[1] = t22;
    out[2] = t71;
    out[3] = t43;
}

template <typename W>
inline void SBoxCircuit6(const W* in, W* out) {
    const W t0 = in[3] ^ in[4];
    const W t1 = t0 ^ in[2];
    const W t2 = ~in[3];
    const W t3 = in[2] | in[4];
    const W t4 = t2 | t3;
    const W t5 = t4 & ~in[0];
    const W t6 = t1 ^ t5;
    const W t7 = in[0] & t1;
    const W t8 = in[3] & t0;
    const W t9 = t7 | t8;
    const W t10 = t5 | t8;
    const W t11 = t10 ^ in[0];
    const W t12 = t11 & ~in[2];
    const W t13 = t9 ^ t12;
    const W t14 = in[1] & t13;
    const W t15 = t6 ^ t14;
    const W t16 = ~t9;
    const W t17 = in[2] | t11;
    const W t18 = t17 & ~in[1];
    const W t19 = t16 | t18;
    const W t20 = t19 & ~in[5];
    const W t21 = t15 ^ t20;
    const W t22 = in[1] ^ in[3];
    const W t23 = t22 | t5;
    const W t24 = in[2] & t19;
    const W t25 = t24 & ~in[0];
    const W t26 = t23 & ~t25;
    const W t27 = in[0] ^ t18;
    const W t28 = t27 | t15;
    const W t29 = in[4] & t28;
    const W t30 = t26 ^ t29;
    const W t31 = t27 & ~t22;
    const W t32 = t31 | t9;
    const W t33 = t4 & ~t31;
    const W t34 = t33 ^ in[0];
    const W t35 = t34 & ~in[2];
    const W t36 = t32 ^ t35;
    const W t37 = t36 & ~in[5];
    const W t38 = t30 ^ t37;
    const W t39 = t6 ^ t20;
    const W t40 = t39 | in[3];
    const W t41 = t39 & ~in[5];
    const W t42 = t41 & in[4];
    const W t43 = in[3] & t42;
    const W t44 = t40 & ~t43;
    const W t45 = t7 ^ t41;
    const W t46 = t45 ^ in[2];
    const W t47 = t46 & ~in[4];
    const W t48 = t44 & ~t47;
    const W t49 = t40 & t45;
    const W t50 = t49 ^ t2;
    const W t51 = t38 & ~t6;
    const W t52 = t51 ^ in[4];
    const W t53 = t52 & ~in[0];
    const W t54 = t50 ^ t53;
    const W t55 = t54 & ~in[1];
    const W t56 = in[1] & t48;
    const W t57 = t56 | t55;
    const W t58 = in[1] | t34;
    const W t59 = t58 ^ t45;
    const W t60 = in[3] & ~t51;
    const W t61 = t60 ^ in[0];
    const W t62 = t61 & ~in[4];
    const W t63 = t59 ^ t62;
    const W t64 = in[4] ^ t21;
    const W t65 = t64 & ~t22;
    const W t66 = t43 | t65;
    const W t67 = t66 & ~in[2];
    const W t68 = t63 & ~t67;
    out[0] = t38;
    out[1] = t57;
    out[2] = t68;
    out[3] = t21;
}

template <typename W>
inline void SBoxCircuit7(const W* in, W* out) {
    const W t0 = ~in[2];
    const W t1 = in[2] ^ in[3];
    const W t2 = in[1] & t1;
    const W t3 = t0 & ~in[1];
    const W t4 = t3 | t2;
    const W t5 = in[2] & ~in[1];
    const W t6 = t5 ^ in[3];
    const W t7 = t6 & ~in[4];
    const W t8 = t4 ^ t7;
    const W t9 = in[2] ^ t2;
    const W t10 = t9 | in[4];
    const W t11 = t10 & ~in[0];
    const W t12 = t8 ^ t11;
    const W t13 = ~t2;
    const W t14 = t13 ^ in[0];
    const W t15 = ~t12;
    const W t16 = t14 & ~in[4];
    const W t17 = t15 | t16;
    const W t18 = t13 & t15;
    const W t19 = t18 & ~in[0];
    const W t20 = t17 & ~t19;
    const W t21 = t20 & ~in[3];
    const W t22 = in[3] & t14;
    const W t23 = t22 | t21;
    const W t24 = in[4] ^ t23;
    const W t25 = in[5] & t24;
    const W t26 = t12 & ~in[5];
    const W t27 = t26 | t25;
    const W t28 = t9 ^ t15;
    const W t29 = t28 | in[4];
    const W t30 = t3 ^ t6;
    const W t31 = t30 & in[0];
    const W t32 = in[4] & t31;
    const W t33 = t29 & ~t32;
    const W t34 = in[1] | t15;
    const W t35 = in[2] & t34;
    const W t36 = t3 | t35;
    const W t37 = t23 & t36;
    const W t38 = in[4] & ~t37;
    const W t39 = t36 ^ t38;
    const W t40 = t39 & ~in[5];
    const W t41 = in[5] & t33;
    const W t42 = t41 | t40;
    const W t43 = t7 ^ t40;
    const W t44 = t43 ^ t6;
    const W t45 = t29 & t44;
    const W t46 = t45 & ~in[0];
    const W t47 = t42 & ~t46;
    const W t48 = in[5] ^ t6;
    const W t49 = in[4] & ~t48;
    const W t50 = t15 & t48;
    const W t51 = t50 ^ t36;
    const W t52 = t51 & ~in[4];
    const W t53 = t49 | t52;
    const W t54 = t8 & t45;
    const W t55 = in[1] & t54;
    const W t56 = t53 & ~t55;
    const W t57 = in[1] | t20;
    const W t58 = t24 | t51;
    const W t59 = t58 ^ t7;
    const W t60 = in[1] & t59;
    const W t61 = t57 & ~t60;
    const W t62 = t30 ^ t61;
    const W t63 = t62 & ~in[0];
    const W t64 = in[0] & t56;
    const W t65 = t64 | t63;
    const W t66 = t0 & ~t65;
    const W t67 = t66 | t21;
    const W t68 = t30 | t58;
    const W t69 = t68 ^ t52;
    const W t70 = t69 & ~in[1];
    const W t71 = t67 ^ t70;
    const W t72 = t71 & ~in[5];
    const W t73 = t15 ^ t72;
    out[0] = t73;
    out[1] = t47;
    out[2] = t65;
    out[3] = t27;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxCircuitGates = {73, 69, 64, 53, 77, 72, 69, 74};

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
