// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in
// cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TOOLS=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits cipher/bitslice/SBoxCircuitsTernary.h --basis ternary --passes 24 --seed 1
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
    const W t0 = Lut::template Apply<0x48>(in[3], in[4], in[5]);
    const W t1 = Lut::template Apply<0x1E>(in[2], in[3], in[5]);
    const W t2 = Lut::template Apply<0xC2>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0x9D>(in[3], in[4], in[5]);
    const W t4 = Lut::template Apply<0x86>(in[3], in[4], in[5]);
    const W t5 = Lut::template Apply<0xAC>(in[2], t3, t4);
    const W t6 = Lut::template Apply<0xAC>(in[1], t2, t5);
    const W t7 = Lut::template Apply<0xC4>(in[1], in[2], in[3]);
    const W t8 = Lut::template Apply<0x09>(in[0], in[1], t4);
    const W t9 = Lut::template Apply<0xC2>(in[2], t7, t8);
    const W t10 = Lut::template Apply<0xC9>(t5, t9, t4);
    const W t11 = Lut::template Apply<0xCA>(in[0], t6, t10);
    const W t12 = Lut::template Apply<0xA6>(in[0], in[1], t3);
    const W t13 = Lut::template Apply<0xE3>(in[0], in[4], in[5]);
    const W t14 = Lut::template Apply<0xAC>(t10, t12, t13);
    const W t15 = Lut::template Apply<0x79>(in[0], in[1], t10);
    const W t16 = Lut::template Apply<0x8C>(in[1], t15, in[5]);
    const W t17 = Lut::template Apply<0xC6>(in[2], t14, t16);
    const W t18 = Lut::template Apply<0xA7>(in[0], in[1], t10);
    const W t19 = Lut::template Apply<0x61>(in[1], t1, t17);
    const W t20 = Lut::template Apply<0x6C>(in[4], t18, t19);
    const W t21 = Lut::template Apply<0xC6>(in[3], t17, t20);
    const W t22 = Lut::template Apply<0x96>(in[0], in[3], in[4]);
    const W t23 = Lut::template Apply<0x22>(in[0], in[1], in[4]);
    const W t24 = Lut::template Apply<0xAC>(in[5], t11, t23);
    const W t25 = Lut::template Apply<0xC6>(t21, t22, t24);
    const W t26 = Lut::template Apply<0x09>(t0, t16, t23);
    const W t27 = Lut::template Apply<0x69>(t10, t24, t26);
    const W t28 = Lut::template Apply<0x6C>(in[3], t26, t27);
    const W t29 = Lut::template Apply<0x6C>(in[2], t25, t28);
    const W t30 = Lut::template Apply<0x69>(t1, t12, t25);
    const W t31 = Lut::template Apply<0x69>(in[3], t6, t10);
    const W t32 = Lut::template Apply<0x6C>(in[0], t30, t31);
    const W t33 = Lut::template Apply<0x29>(t1, t6, t25);
    const W t34 = Lut::template Apply<0x69>(in[3], t6, t20);
    const W t35 = Lut::template Apply<0xC6>(in[0], t33, t34);
    const W t36 = Lut::template Apply<0x6C>(in[4], t32, t35);
    out[0] = t11;
    out[1] = t29;
    out[2] = t36;
    out[3] = t21;
}

template <typename Lut, typename W>
inline void SBoxTernary1(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[1], in[4]);
    const W t1 = Lut::template Apply<0x4C>(in[0], in[1], in[4]);
    const W t2 = Lut::template Apply<0x6C>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x59>(in[1], in[2], t0);
    const W t4 = Lut::template Apply<0xAC>(in[5], t2, t3);
    const W t5 = Lut::template Apply<0xD0>(in[0], in[2], in[4]);
    const W t6 = Lut::template Apply<0xC5>(in[5], t5, t1);
    const W t7 = Lut::template Apply<0xA2>(in[2], in[4], in[5]);
    const W t8 = Lut::template Apply<0xC2>(in[0], t6, t7);
    const W t9 = Lut::template Apply<0xCD>(in[1], t8, in[5]);
    const W t10 = Lut::template Apply<0x6C>(in[3], t4, t9);
    const W t11 = Lut::template Apply<0x9C>(in[0], in[3], t4);
    const W t12 = Lut::template Apply<0x9C>(t3, t11, in[0]);
    const W t13 = Lut::template Apply<0x96>(in[2], in[5], t0);
    const W t14 = Lut::template Apply<0x29>(t0, t5, t13);
    const W t15 = Lut::template Apply<0x5C>(in[1], t14, t13);
    const W t16 = Lut::template Apply<0xAC>(t11, t13, t15);
    const W t17 = Lut::template Apply<0xAC>(t9, t12, t16);
    const W t18 = Lut::template Apply<0x35>(in[4], t10, t12);
    const W t19 = Lut::template Apply<0x36>(t0, t11, t16);
    const W t20 = Lut::template Apply<0xAC>(in[5], t18, t19);
    const W t21 = Lut::template Apply<0xC9>(in[0], in[2], in[5]);
    const W t22 = Lut::template Apply<0xD5>(in[0], in[5], t17);
    const W t23 = Lut::template Apply<0xC6>(in[4], t21, t22);
    const W t24 = Lut::template Apply<0xAC>(in[1], t20, t23);
    const W t25 = Lut::template Apply<0xA3>(t0, t12, t16);
    const W t26 = Lut::template Apply<0x62>(in[5], t10, t13);
    const W t27 = Lut::template Apply<0x6C>(t21, t25, t26);
    const W t28 = Lut::template Apply<0x86>(t4, t22, t25);
    const W t29 = Lut::template Apply<0x38>(in[2], t8, t11);
    const W t30 = Lut::template Apply<0xC6>(in[1], t28, t29);
    const W t31 = Lut::template Apply<0xC6>(in[4], t27, t30);
    out[0] = t17;
    out[1] = t10;
    out[2] = t31;
    out[3] = t24;
}

template <typename Lut, typename W>
inline void SBoxTernary2(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x1B>(in[1], in[3], in[5]);
    const W t1 = Lut::template Apply<0x34>(in[1], in[3], in[5]);
    const W t2 = Lut::template Apply<0xAC>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x96>(in[1], in[3], in[5]);
    const W t4 = Lut::template Apply<0xCA>(in[0], t2, t3);
    const W t5 = Lut::template Apply<0x69>(in[0], in[2], t3);
    const W t6 = Lut::template Apply<0x85>(in[0], in[1], t5);
    const W t7 = Lut::template Apply<0xC6>(t2, t6, in[0]);
    const W t8 = Lut::template Apply<0xCA>(in[3], t5, t7);
    const W t9 = Lut::template Apply<0xAC>(in[4], t4, t8);
    const W t10 = Lut::template Apply<0x8D>(in[0], in[2], in[3]);
    const W t11 = Lut::template Apply<0x9C>(t6, t10, in[2]);
    const W t12 = Lut::template Apply<0x81>(t1, t4, t5);
    const W t13 = Lut::template Apply<0xAC>(t7, t11, t12);
    const W t14 = Lut::template Apply<0x93>(in[0], t0, t5);
    const W t15 = Lut::template Apply<0xFE>(in[0], in[5], t5);
    const W t16 = Lut::template Apply<0xCA>(in[3], t14, t15);
    const W t17 = Lut::template Apply<0x6C>(in[4], t13, t16);
    const W t18 = Lut::template Apply<0x3D>(in[0], t1, t10);
    const W t19 = Lut::template Apply<0x37>(in[2], in[3], t7);
    const W t20 = Lut::template Apply<0x6C>(in[5], t18, t19);
    const W t21 = Lut::template Apply<0x8D>(in[0], in[2], t15);
    const W t22 = Lut::template Apply<0x74>(in[0], in[2], in[5]);
    const W t23 = Lut::template Apply<0x6C>(in[3], t21, t22);
    const W t24 = Lut::template Apply<0xC6>(in[4], t20, t23);
    const W t25 = Lut::template Apply<0x36>(in[1], t5, t11);
    const W t26 = Lut::template Apply<0x91>(in[2], in[3], t2);
    const W t27 = Lut::template Apply<0xC6>(t24, t25, t26);
    const W t28 = Lut::template Apply<0x7D>(t1, t11, t21);
    const W t29 = Lut::template Apply<0xCE>(in[5], t28, t5);
    const W t30 = Lut::template Apply<0xC6>(in[4], t27, t29);
    out[0] = t30;
    out[1] = t24;
    out[2] = t17;
    out[3] = t9;
}

template <typename Lut, typename W>
inline void SBoxTernary3(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x36>(in[1], in[2], in[3]);
    const W t1 = Lut::template Apply<0x95>(in[1], in[2], in[3]);
    const W t2 = Lut::template Apply<0xCA>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0xD4>(in[1], in[2], in[4]);
    const W t4 = Lut::template Apply<0xBE>(in[1], t1, t3);
    const W t5 = Lut::template Apply<0x6C>(in[0], t2, t4);
    const W t6 = Lut::template Apply<0xAD>(in[0], in[1], in[3]);
    const W t7 = Lut::template Apply<0x34>(in[0], in[1], in[3]);
    const W t8 = Lut::template Apply<0x6C>(t5, t6, t7);
    const W t9 = Lut::template Apply<0xB6>(t0, t5, t8);
    const W t10 = Lut::template Apply<0xC6>(in[4], t8, t9);
    const W t11 = Lut::template Apply<0xCA>(in[5], t5, t10);
    const W t12 = Lut::template Apply<0x29>(in[0], in[3], in[4]);
    const W t13 = Lut::template Apply<0xC6>(in[1], t12, t5);
    const W t14 = Lut::template Apply<0xED>(in[0], t2, t4);
    const W t15 = Lut::template Apply<0xC2>(in[2], t13, t14);
    const W t16 = Lut::template Apply<0xD8>(t0, t3, t6);
    const W t17 = Lut::template Apply<0x16>(in[0], t4, t9);
    const W t18 = Lut::template Apply<0xC6>(in[2], t16, t17);
    const W t19 = Lut::template Apply<0x6C>(in[5], t15, t18);
    const W t20 = Lut::template Apply<0xC9>(in[5], t15, t18);
    const W t21 = Lut::template Apply<0xA3>(in[5], t5, t10);
    out[0] = t21;
    out[1] = t11;
    out[2] = t19;
    out[3] = t20;
}

template <typename Lut, typename W>
inline void SBoxTernary4(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x47>(in[0], in[1], in[5]);
    const W t1 = Lut::template Apply<0x9D>(in[0], in[1], in[5]);
    const W t2 = Lut::template Apply<0xC6>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x69>(in[1], in[2], in[5]);
    const W t4 = Lut::template Apply<0x5A>(in[0], in[1], t3);
    const W t5 = Lut::template Apply<0xAC>(in[3], t2, t4);
    const W t6 = Lut::template Apply<0xCB>(in[0], in[2], in[3]);
    const W t7 = Lut::template Apply<0xAB>(in[3], in[5], t6);
    const W t8 = Lut::template Apply<0x6C>(in[4], t5, t7);
    const W t9 = Lut::template Apply<0x4D>(in[1], t2, t4);
    const W t10 = Lut::template Apply<0x53>(in[5], t4, t9);
    const W t11 = Lut::template Apply<0xAC>(in[3], t9, t10);
    const W t12 = Lut::template Apply<0xF2>(in[0], in[2], in[5]);
    const W t13 = Lut::template Apply<0xCA>(in[1], in[2], t12);
    const W t14 = Lut::template Apply<0xC4>(in[0], t0, t10);
    const W t15 = Lut::template Apply<0xC6>(in[3], t13, t14);
    const W t16 = Lut::template Apply<0xC6>(in[4], t11, t15);
    const W t17 = Lut::template Apply<0x4B>(in[0], in[4], in[5]);
    const W t18 = Lut::template Apply<0xE1>(in[3], in[4], t1);
    const W t19 = Lut::template Apply<0x6C>(t15, t17, t18);
    const W t20 = Lut::template Apply<0x89>(in[0], in[1], in[4]);
    const W t21 = Lut::template Apply<0x01>(in[0], t8, t16);
    const W t22 = Lut::template Apply<0x4A>(in[0], in[4], t21);
    const W t23 = Lut::template Apply<0xC6>(in[5], t20, t22);
    const W t24 = Lut::template Apply<0xC6>(in[2], t19, t23);
    const W t25 = Lut::template Apply<0x96>(in[1], t8, t16);
    const W t26 = Lut::template Apply<0x96>(in[0], t20, t25);
    const W t27 = Lut::template Apply<0xCA>(t24, t25, t26);
    const W t28 = Lut::template Apply<0x81>(t0, t3, t24);
    const W t29 = Lut::template Apply<0xCE>(in[4], t27, t28);
    out[0] = t29;
    out[1] = t8;
    out[2] = t16;
    out[3] = t24;
}

template <typename Lut, typename W>
inline void SBoxTernary5(const W* in, W* out) {
    const W t0 = Lut::template Apply<0xD6>(in[0], in[3], in[4]);
    const W t1 = Lut::template Apply<0x69>(in[0], in[3], in[4]);
    const W t2 = Lut::template Apply<0xCA>(in[5], t0, t1);
    const W t3 = Lut::template Apply<0x97>(in[4], in[5], t0);
    const W t4 = Lut::template Apply<0xCA>(in[2], t2, t3);
    const W t5 = Lut::template Apply<0x14>(in[0], t1, t3);
    const W t6 = Lut::template Apply<0x8A>(in[2], t5, in[1]);
    const W t7 = Lut::template Apply<0x64>(in[1], t4, t6);
    const W t8 = Lut::template Apply<0x6B>(in[0], in[2], in[4]);
    const W t9 = Lut::template Apply<0x6C>(t3, t8, in[5]);
    const W t10 = Lut::template Apply<0x83>(in[1], in[1], t9);
    const W t11 = Lut::template Apply<0x8C>(in[3], t7, t10);
    const W t12 = Lut::template Apply<0x4B>(in[1], in[2], in[4]);
    const W t13 = Lut::template Apply<0x18>(in[5], t12, t12);
    const W t14 = Lut::template Apply<0xEC>(in[1], in[4], in[5]);
    const W t15 = Lut::template Apply<0x91>(in[1], in[4], in[5]);
    const W t16 = Lut::template Apply<0xCA>(in[2], t14, t15);
    const W t17 = Lut::template Apply<0xC6>(in[0], t13, t16);
    const W t18 = Lut::template Apply<0xA6>(t5, t14, t17);
    const W t19 = Lut::template Apply<0x9C>(in[2], t0, t17);
    const W t20 = Lut::template Apply<0xCA>(in[5], t18, t19);
    const W t21 = Lut::template Apply<0xCA>(in[3], t17, t20);
    const W t22 = Lut::template Apply<0x95>(in[1], in[2], t2);
    const W t23 = Lut::template Apply<0x4C>(in[1], in[4], t2);
    const W t24 = Lut::template Apply<0x6C>(t21, t22, t23);
    const W t25 = Lut::template Apply<0x9A>(t1, t15, t16);
    const W t26 = Lut::template Apply<0x69>(in[4], t5, t19);
    const W t27 = Lut::template Apply<0xA4>(in[1], t25, t26);
    const W t28 = Lut::template Apply<0x6C>(in[0], t24, t27);
    const W t29 = Lut::template Apply<0x76>(in[2], t13, t20);
    const W t30 = Lut::template Apply<0x23>(in[0], in[2], t13);
    const W t31 = Lut::template Apply<0xCA>(t26, t29, t30);
    const W t32 = Lut::template Apply<0x1C>(in[0], t13, t31);
    const W t33 = Lut::template Apply<0x9C>(in[3], t32, in[1]);
    const W t34 = Lut::template Apply<0xCA>(in[4], t31, t33);
    out[0] = t11;
    out[1] = t34;
    out[2] = t28;
    out[3] = t21;
}

template <typename Lut, typename W>
inline void SBoxTernary6(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x96>(in[0], in[3], in[5]);
    const W t1 = Lut::template Apply<0x4C>(in[0], in[1], in[3]);
    const W t2 = Lut::template Apply<0x84>(in[1], t0, t1);
    const W t3 = Lut::template Apply<0xBF>(in[1], in[5], t0);
    const W t4 = Lut::template Apply<0x82>(in[4], t2, t3);
    const W t5 = Lut::template Apply<0x4B>(in[1], in[3], in[4]);
    const W t6 = Lut::template Apply<0xEA>(in[0], in[5], t5);
    const W t7 = Lut::template Apply<0xC6>(in[2], t4, t6);
    const W t8 = Lut::template Apply<0xA3>(in[1], in[2], in[3]);
    const W t9 = Lut::template Apply<0xD0>(in[0], in[1], t7);
    const W t10 = Lut::template Apply<0xC6>(in[4], t8, t9);
    const W t11 = Lut::template Apply<0x90>(in[0], in[2], t5);
    const W t12 = Lut::template Apply<0x9C>(in[4], t11, t9);
    const W t13 = Lut::template Apply<0xCA>(in[5], t10, t12);
    const W t14 = Lut::template Apply<0xEB>(in[1], in[3], in[5]);
    const W t15 = Lut::template Apply<0x06>(in[0], in[1], in[5]);
    const W t16 = Lut::template Apply<0xC8>(in[2], t14, t15);
    const W t17 = Lut::template Apply<0xEA>(in[2], in[3], in[5]);
    const W t18 = Lut::template Apply<0xC6>(in[4], t16, t17);
    const W t19 = Lut::template Apply<0xC6>(in[0], t13, t18);
    const W t20 = Lut::template Apply<0x69>(in[1], in[2], t0);
    const W t21 = Lut::template Apply<0xC7>(in[0], in[3], in[5]);
    const W t22 = Lut::template Apply<0xC6>(in[4], t20, t21);
    const W t23 = Lut::template Apply<0x17>(in[3], t5, t18);
    const W t24 = Lut::template Apply<0x67>(in[0], in[1], in[2]);
    const W t25 = Lut::template Apply<0xC6>(t20, t23, t24);
    const W t26 = Lut::template Apply<0xAC>(t19, t22, t25);
    const W t27 = Lut::template Apply<0x53>(in[0], in[4], t7);
    const W t28 = Lut::template Apply<0xBE>(in[2], in[4], t22);
    const W t29 = Lut::template Apply<0x6C>(in[3], t27, t28);
    const W t30 = Lut::template Apply<0x31>(in[0], t10, t20);
    const W t31 = Lut::template Apply<0x14>(in[0], in[3], in[5]);
    const W t32 = Lut::template Apply<0x6C>(t27, t30, t31);
    const W t33 = Lut::template Apply<0x6C>(in[1], t29, t32);
    out[0] = t19;
    out[1] = t33;
    out[2] = t26;
    out[3] = t7;
}

template <typename Lut, typename W>
inline void SBoxTernary7(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x6E>(in[0], in[1], in[3]);
    const W t1 = Lut::template Apply<0x92>(in[0], in[1], in[3]);
    const W t2 = Lut::template Apply<0xAC>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x97>(in[1], t1, t2);
    const W t4 = Lut::template Apply<0xCA>(in[5], t2, t3);
    const W t5 = Lut::template Apply<0x63>(in[1], in[2], in[3]);
    const W t6 = Lut::template Apply<0x59>(in[2], in[5], t5);
    const W t7 = Lut::template Apply<0x6C>(in[0], t5, t6);
    const W t8 = Lut::template Apply<0x6C>(in[4], t4, t7);
    const W t9 = Lut::template Apply<0xA9>(in[1], in[2], t2);
    const W t10 = Lut::template Apply<0x68>(in[2], t5, t9);
    const W t11 = Lut::template Apply<0xD8>(in[0], in[1], in[3]);
    const W t12 = Lut::template Apply<0x46>(in[0], in[1], in[3]);
    const W t13 = Lut::template Apply<0x6C>(t7, t11, t12);
    const W t14 = Lut::template Apply<0x6C>(in[5], t10, t13);
    const W t15 = Lut::template Apply<0x95>(in[3], in[5], t2);
    const W t16 = Lut::template Apply<0x7D>(in[2], t0, t4);
    const W t17 = Lut::template Apply<0x0A>(t13, in[0], t16);
    const W t18 = Lut::template Apply<0xCA>(t11, t15, t17);
    const W t19 = Lut::template Apply<0xAC>(in[4], t14, t18);
    const W t20 = Lut::template Apply<0x72>(in[2], in[3], in[4]);
    const W t21 = Lut::template Apply<0xFB>(in[3], t8, t19);
    const W t22 = Lut::template Apply<0x6C>(in[1], t20, t21);
    const W t23 = Lut::template Apply<0x60>(in[0], in[2], in[5]);
    const W t24 = Lut::template Apply<0x06>(in[1], in[2], t15);
    const W t25 = Lut::template Apply<0xCA>(in[4], t23, t24);
    const W t26 = Lut::template Apply<0x16>(in[4], t2, t14);
    const W t27 = Lut::template Apply<0x6C>(in[1], t25, t26);
    const W t28 = Lut::template Apply<0x6C>(in[0], t22, t27);
    const W t29 = Lut::template Apply<0x5A>(in[0], in[1], t5);
    const W t30 = Lut::template Apply<0xA3>(in[4], t10, t29);
    const W t31 = Lut::template Apply<0xC2>(in[0], t1, t16);
    const W t32 = Lut::template Apply<0xA7>(in[1], t3, t18);
    const W t33 = Lut::template Apply<0xCA>(in[4], t31, t32);
    const W t34 = Lut::template Apply<0xCA>(in[5], t30, t33);
    out[0] = t34;
    out[1] = t8;
    out[2] = t28;
    out[3] = t19;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxTernaryGates = {37, 32, 31, 22, 30, 35, 34, 35};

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
