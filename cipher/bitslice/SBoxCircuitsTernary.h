// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/tools/sbox-circuits/vantrel_sbox_circuits cipher/bitslice/SBoxCircuitsTernary.h --basis ternary --passes 8 --seed 1
//
// The eight S-boxes as circuits of three-input gates, each an arbitrary function of its three
// operands, for a bitsliced engine on a CPU with such an instruction (AVX-512's vpternlogq).
// The gate is the caller's: Lut::template Apply<Table>(a, b, c) must return, in every bit
// position, bit ((a << 2) | (b << 1) | c) of the 8-bit Table, where a, b and c are the bits of
// the three operands in that position; this is how Intel defines the vpternlog immediate.
#pragma once

#include <array>
#include <cstddef>

namespace vantrel {
// Internal linkage: every kernel that includes this header is built for its own instruction
// set, and a shared (weak) instance could reach the linker from a wider build than its caller.
namespace {

// SBoxTernary0 .. SBoxTernary7 compute S-box 0 .. 7 on every bit position of W at once, with the
// same inputs and outputs as SBoxCircuit0 .. SBoxCircuit7 in SBoxCircuits.h.

template <typename Lut, typename W>
inline void SBoxTernary0(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x60>(in[2], in[4], in[5]);
    const W t1 = Lut::template Apply<0x48>(in[0], in[2], t0);
    const W t2 = Lut::template Apply<0xCA>(in[1], t0, t1);
    const W t3 = Lut::template Apply<0xDA>(in[1], in[4], in[5]);
    const W t4 = Lut::template Apply<0x69>(in[1], in[4], in[5]);
    const W t5 = Lut::template Apply<0xCA>(in[0], t3, t4);
    const W t6 = Lut::template Apply<0xC2>(in[2], t2, t5);
    const W t7 = Lut::template Apply<0xD9>(in[0], in[4], t3);
    const W t8 = Lut::template Apply<0x7A>(in[0], in[1], in[5]);
    const W t9 = Lut::template Apply<0xC8>(in[2], t7, t8);
    const W t10 = Lut::template Apply<0xE6>(in[1], in[2], in[4]);
    const W t11 = Lut::template Apply<0xC8>(in[0], t9, t10);
    const W t12 = Lut::template Apply<0x6C>(in[3], t6, t11);
    const W t13 = Lut::template Apply<0x68>(in[2], in[4], in[5]);
    const W t14 = Lut::template Apply<0x18>(in[0], t13, t13);
    const W t15 = Lut::template Apply<0x40>(in[0], in[4], t0);
    const W t16 = Lut::template Apply<0xC1>(in[0], t15, t4);
    const W t17 = Lut::template Apply<0xC6>(in[3], t14, t16);
    const W t18 = Lut::template Apply<0x7B>(in[3], t5, t15);
    const W t19 = Lut::template Apply<0x12>(in[4], t5, t12);
    const W t20 = Lut::template Apply<0x4C>(in[2], t18, t19);
    const W t21 = Lut::template Apply<0xC6>(in[1], t17, t20);
    const W t22 = Lut::template Apply<0xE9>(in[5], t10, t17);
    const W t23 = Lut::template Apply<0xD6>(t3, t5, t17);
    const W t24 = Lut::template Apply<0xCA>(in[2], t22, t23);
    const W t25 = Lut::template Apply<0xC8>(in[0], in[1], t18);
    const W t26 = Lut::template Apply<0x61>(in[3], t0, t5);
    const W t27 = Lut::template Apply<0x8C>(in[5], t25, t26);
    const W t28 = Lut::template Apply<0x84>(in[1], t24, t27);
    const W t29 = Lut::template Apply<0xC9>(in[1], in[3], t15);
    const W t30 = Lut::template Apply<0xB7>(in[1], in[3], t22);
    const W t31 = Lut::template Apply<0xCA>(in[2], t29, t30);
    const W t32 = Lut::template Apply<0x8C>(in[0], t28, t31);
    const W t33 = Lut::template Apply<0xB9>(in[3], t0, t18);
    const W t34 = Lut::template Apply<0x69>(t12, t21, t32);
    const W t35 = Lut::template Apply<0x8C>(in[3], t33, t34);
    const W t36 = Lut::template Apply<0x5D>(in[3], t9, t22);
    const W t37 = Lut::template Apply<0x63>(in[4], t34, t36);
    const W t38 = Lut::template Apply<0xAC>(in[1], t35, t37);
    out[0] = t12;
    out[1] = t32;
    out[2] = t38;
    out[3] = t21;
}

template <typename Lut, typename W>
inline void SBoxTernary1(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x14>(in[1], in[4], in[5]);
    const W t1 = Lut::template Apply<0x45>(in[1], in[4], in[5]);
    const W t2 = Lut::template Apply<0x6C>(in[3], t0, t1);
    const W t3 = Lut::template Apply<0x31>(in[1], in[5], t2);
    const W t4 = Lut::template Apply<0xCA>(in[0], t2, t3);
    const W t5 = Lut::template Apply<0xB6>(in[0], in[2], in[4]);
    const W t6 = Lut::template Apply<0x8C>(in[1], t4, t5);
    const W t7 = Lut::template Apply<0x69>(in[0], in[3], in[4]);
    const W t8 = Lut::template Apply<0xD7>(in[0], in[1], in[4]);
    const W t9 = Lut::template Apply<0x96>(in[0], in[1], in[3]);
    const W t10 = Lut::template Apply<0xC8>(in[4], t8, t9);
    const W t11 = Lut::template Apply<0xCA>(in[2], t7, t10);
    const W t12 = Lut::template Apply<0x2C>(in[5], t6, t11);
    const W t13 = Lut::template Apply<0x6A>(in[4], in[5], t10);
    const W t14 = Lut::template Apply<0x2F>(in[1], in[4], in[5]);
    const W t15 = Lut::template Apply<0x46>(in[1], in[4], in[5]);
    const W t16 = Lut::template Apply<0x6C>(in[3], t14, t15);
    const W t17 = Lut::template Apply<0xCA>(in[0], t13, t16);
    const W t18 = Lut::template Apply<0x59>(in[5], t7, t12);
    const W t19 = Lut::template Apply<0xB9>(in[0], t0, t18);
    const W t20 = Lut::template Apply<0xCA>(in[3], t18, t19);
    const W t21 = Lut::template Apply<0xC6>(in[2], t17, t20);
    const W t22 = Lut::template Apply<0x85>(t1, t2, t10);
    const W t23 = Lut::template Apply<0x19>(in[3], t0, t13);
    const W t24 = Lut::template Apply<0xCA>(in[2], t22, t23);
    const W t25 = Lut::template Apply<0x29>(in[2], t14, t19);
    const W t26 = Lut::template Apply<0xAD>(in[2], in[4], in[5]);
    const W t27 = Lut::template Apply<0x18>(in[3], t26, t26);
    const W t28 = Lut::template Apply<0xC6>(in[1], t25, t27);
    const W t29 = Lut::template Apply<0xAC>(in[0], t24, t28);
    const W t30 = Lut::template Apply<0x69>(in[4], t13, t26);
    const W t31 = Lut::template Apply<0x68>(in[1], in[4], t24);
    const W t32 = Lut::template Apply<0x49>(in[5], t31, t2);
    const W t33 = Lut::template Apply<0xC6>(in[0], t30, t32);
    const W t34 = Lut::template Apply<0x7E>(in[4], t9, t15);
    const W t35 = Lut::template Apply<0xC6>(in[3], t33, t34);
    out[0] = t35;
    out[1] = t12;
    out[2] = t21;
    out[3] = t29;
}

template <typename Lut, typename W>
inline void SBoxTernary2(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x6B>(in[3], in[4], in[5]);
    const W t1 = Lut::template Apply<0xC2>(in[1], t0, in[3]);
    const W t2 = Lut::template Apply<0xBD>(in[3], in[4], in[5]);
    const W t3 = Lut::template Apply<0x6C>(in[0], t1, t2);
    const W t4 = Lut::template Apply<0x69>(in[0], in[1], t0);
    const W t5 = Lut::template Apply<0x8C>(in[3], t3, t4);
    const W t6 = Lut::template Apply<0x90>(in[5], t2, t4);
    const W t7 = Lut::template Apply<0x9D>(in[0], in[3], in[4]);
    const W t8 = Lut::template Apply<0xC2>(in[5], t6, t7);
    const W t9 = Lut::template Apply<0x85>(t5, t7, t8);
    const W t10 = Lut::template Apply<0x6C>(in[1], t8, t9);
    const W t11 = Lut::template Apply<0xCA>(in[2], t5, t10);
    const W t12 = Lut::template Apply<0x69>(in[0], in[2], t10);
    const W t13 = Lut::template Apply<0x66>(in[0], in[1], in[2]);
    const W t14 = Lut::template Apply<0x8C>(in[0], in[1], in[2]);
    const W t15 = Lut::template Apply<0xC6>(in[4], t13, t14);
    const W t16 = Lut::template Apply<0x88>(in[2], t15, t9);
    const W t17 = Lut::template Apply<0xAC>(in[3], t12, t16);
    const W t18 = Lut::template Apply<0x34>(t4, t7, t13);
    const W t19 = Lut::template Apply<0x1D>(in[0], in[2], t15);
    const W t20 = Lut::template Apply<0x8C>(in[2], t19, t9);
    const W t21 = Lut::template Apply<0xCA>(in[3], t18, t20);
    const W t22 = Lut::template Apply<0xC6>(in[5], t17, t21);
    const W t23 = Lut::template Apply<0x6F>(in[4], in[5], t13);
    const W t24 = Lut::template Apply<0x9E>(in[3], t9, t15);
    const W t25 = Lut::template Apply<0xAC>(in[0], t23, t24);
    const W t26 = Lut::template Apply<0xF9>(in[0], t1, t2);
    const W t27 = Lut::template Apply<0xB4>(t0, t16, t18);
    const W t28 = Lut::template Apply<0x8C>(in[0], t26, t27);
    const W t29 = Lut::template Apply<0xC8>(in[4], t25, t28);
    const W t30 = Lut::template Apply<0x63>(in[3], t4, t27);
    const W t31 = Lut::template Apply<0xC4>(in[0], t30, t6);
    const W t32 = Lut::template Apply<0xEE>(in[0], in[3], t10);
    const W t33 = Lut::template Apply<0xD5>(in[0], t0, t9);
    const W t34 = Lut::template Apply<0x6C>(in[2], t32, t33);
    const W t35 = Lut::template Apply<0xC6>(in[4], t31, t34);
    out[0] = t11;
    out[1] = t35;
    out[2] = t22;
    out[3] = t29;
}

template <typename Lut, typename W>
inline void SBoxTernary3(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x56>(in[0], in[2], in[3]);
    const W t1 = Lut::template Apply<0x6A>(in[0], in[2], in[3]);
    const W t2 = Lut::template Apply<0x6C>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0x8A>(in[0], in[2], in[4]);
    const W t4 = Lut::template Apply<0xE5>(in[0], in[2], in[4]);
    const W t5 = Lut::template Apply<0xAC>(in[3], t3, t4);
    const W t6 = Lut::template Apply<0xAC>(in[1], t2, t5);
    const W t7 = Lut::template Apply<0x38>(in[0], in[2], in[4]);
    const W t8 = Lut::template Apply<0x96>(in[0], in[2], in[4]);
    const W t9 = Lut::template Apply<0xCA>(in[3], t7, t8);
    const W t10 = Lut::template Apply<0x73>(in[0], in[2], in[4]);
    const W t11 = Lut::template Apply<0x2F>(in[0], in[2], in[4]);
    const W t12 = Lut::template Apply<0xCA>(in[3], t10, t11);
    const W t13 = Lut::template Apply<0xC6>(in[1], t9, t12);
    const W t14 = Lut::template Apply<0xCA>(in[5], t6, t13);
    const W t15 = Lut::template Apply<0x59>(in[4], t0, t1);
    const W t16 = Lut::template Apply<0x69>(in[2], t11, t12);
    const W t17 = Lut::template Apply<0x6C>(in[1], t15, t16);
    const W t18 = Lut::template Apply<0x54>(in[3], t2, t7);
    const W t19 = Lut::template Apply<0xED>(in[0], t0, t8);
    const W t20 = Lut::template Apply<0xC6>(in[1], t18, t19);
    const W t21 = Lut::template Apply<0xC6>(in[5], t17, t20);
    const W t22 = Lut::template Apply<0x9C>(in[5], t17, t20);
    const W t23 = Lut::template Apply<0xA3>(in[5], t6, t13);
    out[0] = t21;
    out[1] = t22;
    out[2] = t14;
    out[3] = t23;
}

template <typename Lut, typename W>
inline void SBoxTernary4(const W* in, W* out) {
    const W t0 = Lut::template Apply<0xC6>(in[0], in[3], in[5]);
    const W t1 = Lut::template Apply<0x9C>(in[1], t0, in[3]);
    const W t2 = Lut::template Apply<0x53>(in[0], in[1], in[5]);
    const W t3 = Lut::template Apply<0x9C>(in[0], in[1], in[5]);
    const W t4 = Lut::template Apply<0xCA>(in[3], t2, t3);
    const W t5 = Lut::template Apply<0x6C>(in[2], t1, t4);
    const W t6 = Lut::template Apply<0x16>(in[2], in[5], t4);
    const W t7 = Lut::template Apply<0xD4>(in[0], in[2], in[5]);
    const W t8 = Lut::template Apply<0xC6>(in[1], t6, t7);
    const W t9 = Lut::template Apply<0x6C>(in[1], in[2], in[5]);
    const W t10 = Lut::template Apply<0xCE>(in[3], t8, t9);
    const W t11 = Lut::template Apply<0xC6>(in[4], t5, t10);
    const W t12 = Lut::template Apply<0x8A>(in[0], t4, t10);
    const W t13 = Lut::template Apply<0x3E>(t3, t5, t6);
    const W t14 = Lut::template Apply<0xCA>(in[5], t12, t13);
    const W t15 = Lut::template Apply<0x84>(in[1], t5, t7);
    const W t16 = Lut::template Apply<0xEC>(in[3], t14, t15);
    const W t17 = Lut::template Apply<0xCB>(in[0], in[2], in[3]);
    const W t18 = Lut::template Apply<0xCD>(in[5], t17, in[3]);
    const W t19 = Lut::template Apply<0x6C>(in[4], t16, t18);
    const W t20 = Lut::template Apply<0x72>(in[2], in[3], in[5]);
    const W t21 = Lut::template Apply<0x0D>(in[0], in[3], t6);
    const W t22 = Lut::template Apply<0x2C>(in[1], t20, t21);
    const W t23 = Lut::template Apply<0x1D>(t4, t6, t13);
    const W t24 = Lut::template Apply<0xCA>(in[4], t22, t23);
    const W t25 = Lut::template Apply<0x4B>(in[3], in[4], t10);
    const W t26 = Lut::template Apply<0x96>(t7, t11, t20);
    const W t27 = Lut::template Apply<0xC6>(in[1], t25, t26);
    const W t28 = Lut::template Apply<0xAC>(in[0], t24, t27);
    const W t29 = Lut::template Apply<0x56>(in[3], t10, t15);
    const W t30 = Lut::template Apply<0x2A>(in[2], t19, t23);
    const W t31 = Lut::template Apply<0xCA>(in[0], t29, t30);
    const W t32 = Lut::template Apply<0x87>(t14, t20, t27);
    const W t33 = Lut::template Apply<0xD1>(t1, t12, t15);
    const W t34 = Lut::template Apply<0xAC>(in[1], t32, t33);
    const W t35 = Lut::template Apply<0xC6>(in[4], t31, t34);
    out[0] = t35;
    out[1] = t19;
    out[2] = t28;
    out[3] = t11;
}

template <typename Lut, typename W>
inline void SBoxTernary5(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[1], in[3], in[5]);
    const W t1 = Lut::template Apply<0x25>(in[1], in[3], in[5]);
    const W t2 = Lut::template Apply<0x6C>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0x9D>(in[1], in[4], in[5]);
    const W t4 = Lut::template Apply<0xC6>(in[2], t2, t3);
    const W t5 = Lut::template Apply<0xDB>(in[5], t0, t3);
    const W t6 = Lut::template Apply<0x61>(in[1], in[4], in[5]);
    const W t7 = Lut::template Apply<0xC6>(in[2], t5, t6);
    const W t8 = Lut::template Apply<0xC6>(in[0], t4, t7);
    const W t9 = Lut::template Apply<0x90>(in[0], in[2], in[3]);
    const W t10 = Lut::template Apply<0xAB>(in[2], in[3], in[4]);
    const W t11 = Lut::template Apply<0xC6>(in[5], t9, t10);
    const W t12 = Lut::template Apply<0x1B>(in[2], in[3], t3);
    const W t13 = Lut::template Apply<0xC6>(in[1], t11, t12);
    const W t14 = Lut::template Apply<0x65>(in[2], in[4], t0);
    const W t15 = Lut::template Apply<0x07>(in[0], in[3], in[5]);
    const W t16 = Lut::template Apply<0x6C>(in[1], t14, t15);
    const W t17 = Lut::template Apply<0xCD>(in[3], t16, in[2]);
    const W t18 = Lut::template Apply<0x17>(in[1], t0, t7);
    const W t19 = Lut::template Apply<0xC8>(in[2], t17, t18);
    const W t20 = Lut::template Apply<0xCA>(in[0], t13, t19);
    const W t21 = Lut::template Apply<0x97>(in[1], in[4], t11);
    const W t22 = Lut::template Apply<0x85>(in[0], t12, t14);
    const W t23 = Lut::template Apply<0xC8>(in[4], t21, t22);
    const W t24 = Lut::template Apply<0x6A>(in[2], t2, t3);
    const W t25 = Lut::template Apply<0x9A>(in[2], t2, t21);
    const W t26 = Lut::template Apply<0xC6>(in[0], t24, t25);
    const W t27 = Lut::template Apply<0xAC>(in[3], t23, t26);
    const W t28 = Lut::template Apply<0x65>(in[3], in[4], t0);
    const W t29 = Lut::template Apply<0xD9>(t6, t18, t23);
    const W t30 = Lut::template Apply<0xC6>(in[2], t28, t29);
    const W t31 = Lut::template Apply<0x41>(in[1], t6, t13);
    const W t32 = Lut::template Apply<0x6C>(in[3], t19, t31);
    const W t33 = Lut::template Apply<0xC6>(in[0], t30, t32);
    out[0] = t20;
    out[1] = t27;
    out[2] = t8;
    out[3] = t33;
}

template <typename Lut, typename W>
inline void SBoxTernary6(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[2], in[5]);
    const W t1 = Lut::template Apply<0x9E>(in[0], in[2], in[5]);
    const W t2 = Lut::template Apply<0xCA>(in[3], t0, t1);
    const W t3 = Lut::template Apply<0xA2>(in[0], in[2], in[5]);
    const W t4 = Lut::template Apply<0x23>(in[3], in[1], t3);
    const W t5 = Lut::template Apply<0x46>(in[1], t2, t4);
    const W t6 = Lut::template Apply<0x80>(in[0], in[1], in[3]);
    const W t7 = Lut::template Apply<0x91>(in[0], in[2], in[3]);
    const W t8 = Lut::template Apply<0x36>(in[1], in[0], t7);
    const W t9 = Lut::template Apply<0x46>(in[5], t6, t8);
    const W t10 = Lut::template Apply<0x09>(in[0], in[3], in[5]);
    const W t11 = Lut::template Apply<0xEC>(in[2], t9, t10);
    const W t12 = Lut::template Apply<0xC6>(in[4], t5, t11);
    const W t13 = Lut::template Apply<0xD3>(in[4], t0, t4);
    const W t14 = Lut::template Apply<0x89>(in[4], t5, t9);
    const W t15 = Lut::template Apply<0x6C>(in[0], t13, t14);
    const W t16 = Lut::template Apply<0x24>(in[3], in[4], t0);
    const W t17 = Lut::template Apply<0x92>(in[0], in[3], in[4]);
    const W t18 = Lut::template Apply<0xC6>(in[2], t16, t17);
    const W t19 = Lut::template Apply<0x96>(in[3], in[4], t3);
    const W t20 = Lut::template Apply<0xAC>(in[5], t18, t19);
    const W t21 = Lut::template Apply<0xAC>(in[1], t15, t20);
    const W t22 = Lut::template Apply<0xA3>(in[2], t17, t19);
    const W t23 = Lut::template Apply<0x1F>(in[0], in[2], t12);
    const W t24 = Lut::template Apply<0xC6>(in[5], t22, t23);
    const W t25 = Lut::template Apply<0x19>(t10, t18, t19);
    const W t26 = Lut::template Apply<0x14>(in[0], in[5], t16);
    const W t27 = Lut::template Apply<0x6C>(in[2], t25, t26);
    const W t28 = Lut::template Apply<0xAC>(in[1], t24, t27);
    const W t29 = Lut::template Apply<0x13>(in[0], t0, t7);
    const W t30 = Lut::template Apply<0xA3>(in[0], in[3], t0);
    const W t31 = Lut::template Apply<0xCA>(in[1], t29, t30);
    const W t32 = Lut::template Apply<0xEB>(t9, t21, t27);
    const W t33 = Lut::template Apply<0x6C>(in[4], t31, t32);
    out[0] = t21;
    out[1] = t33;
    out[2] = t12;
    out[3] = t28;
}

template <typename Lut, typename W>
inline void SBoxTernary7(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x3E>(in[0], in[2], in[4]);
    const W t1 = Lut::template Apply<0x32>(in[0], in[1], in[4]);
    const W t2 = Lut::template Apply<0x6C>(in[3], t0, t1);
    const W t3 = Lut::template Apply<0xE0>(in[0], in[3], in[4]);
    const W t4 = Lut::template Apply<0x6C>(in[5], t2, t3);
    const W t5 = Lut::template Apply<0x78>(in[3], t0, t4);
    const W t6 = Lut::template Apply<0x63>(in[4], t3, t5);
    const W t7 = Lut::template Apply<0xC7>(in[0], in[2], in[5]);
    const W t8 = Lut::template Apply<0x1A>(in[0], in[2], in[5]);
    const W t9 = Lut::template Apply<0xC6>(in[4], t7, t8);
    const W t10 = Lut::template Apply<0xC8>(in[3], t6, t9);
    const W t11 = Lut::template Apply<0x6C>(in[1], t4, t10);
    const W t12 = Lut::template Apply<0x96>(in[0], in[2], in[4]);
    const W t13 = Lut::template Apply<0x8C>(in[0], in[1], in[4]);
    const W t14 = Lut::template Apply<0xC6>(in[3], t12, t13);
    const W t15 = Lut::template Apply<0xAC>(in[0], in[3], t5);
    const W t16 = Lut::template Apply<0x44>(in[3], t15, in[4]);
    const W t17 = Lut::template Apply<0xC6>(in[1], t14, t16);
    const W t18 = Lut::template Apply<0x63>(in[4], t0, t14);
    const W t19 = Lut::template Apply<0x60>(in[0], in[1], in[4]);
    const W t20 = Lut::template Apply<0x0E>(in[0], in[1], in[2]);
    const W t21 = Lut::template Apply<0x42>(in[0], t19, t20);
    const W t22 = Lut::template Apply<0x6C>(in[3], t18, t21);
    const W t23 = Lut::template Apply<0xCA>(in[5], t17, t22);
    const W t24 = Lut::template Apply<0x39>(in[1], in[3], t18);
    const W t25 = Lut::template Apply<0x76>(in[0], in[1], t14);
    const W t26 = Lut::template Apply<0xC6>(in[4], t24, t25);
    const W t27 = Lut::template Apply<0xCE>(in[1], t6, t24);
    const W t28 = Lut::template Apply<0x85>(in[0], t27, in[0]);
    const W t29 = Lut::template Apply<0xC6>(in[5], t26, t28);
    const W t30 = Lut::template Apply<0x6A>(in[2], t4, t19);
    const W t31 = Lut::template Apply<0x92>(t2, t20, t22);
    const W t32 = Lut::template Apply<0xCA>(in[0], t30, t31);
    const W t33 = Lut::template Apply<0xA4>(t17, t28, t32);
    const W t34 = Lut::template Apply<0xC6>(in[5], t32, t33);
    out[0] = t23;
    out[1] = t29;
    out[2] = t11;
    out[3] = t34;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxTernaryGates = {39, 36, 36, 24, 36, 34, 34, 35};

// SBoxTernary<Box, Lut>: the circuit of S-box Box, for code that picks the box at compile time.
template <std::size_t Box, typename Lut, typename W>
inline void SBoxTernary(const W* in, W* out) {
    static_assert(Box < 8, "there are eight S-boxes");
    if constexpr (Box == 0) SBoxTernary0<Lut>(in, out);
    else if constexpr (Box == 1) SBoxTernary1<Lut>(in, out);
    else if constexpr (Box == 2) SBoxTernary2<Lut>(in, out);
    else if constexpr (Box == 3) SBoxTernary3<Lut>(in, out);
    else if constexpr (Box == 4) SBoxTernary4<Lut>(in, out);
    else if constexpr (Box == 5) SBoxTernary5<Lut>(in, out);
    else if constexpr (Box == 6) SBoxTernary6<Lut>(in, out);
    else if constexpr (Box == 7) SBoxTernary7<Lut>(in, out);
}

}  // namespace
}  // namespace vantrel
