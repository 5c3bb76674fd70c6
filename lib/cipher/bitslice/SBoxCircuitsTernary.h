// GENERATED FILE, do not edit: written by devtools/sbox-circuits from the S-box values in
// lib/cipher/Tables.h. To regenerate, from the root of the checkout:
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_SBOX_GENERATOR=ON
//   cmake --build build --target vantrel_sbox_circuits
//   build/bin/vantrel_sbox_circuits lib/cipher/bitslice/SBoxCircuitsTernary.h --basis ternary --passes 24 --seed 1 --evolve 40 --runs 2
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
    const W t0 = Lut::template Apply<0x4F>(in[5], in[3], in[4]);
    const W t1 = Lut::template Apply<0x63>(in[0], in[2], in[4]);
    const W t2 = Lut::template Apply<0xBC>(t0, t1, in[2]);
    const W t3 = Lut::template Apply<0x69>(in[0], in[2], in[3]);
    const W t4 = Lut::template Apply<0x9C>(in[0], in[3], t3);
    const W t5 = Lut::template Apply<0xC6>(in[4], t3, t4);
    const W t6 = Lut::template Apply<0xCA>(in[5], t2, t5);
    const W t7 = Lut::template Apply<0x6D>(in[4], in[5], t3);
    const W t8 = Lut::template Apply<0xEA>(in[2], t0, t7);
    const W t9 = Lut::template Apply<0x42>(t1, t4, t5);
    const W t10 = Lut::template Apply<0x4D>(t5, t8, t9);
    const W t11 = Lut::template Apply<0xC6>(in[1], t6, t10);
    const W t12 = Lut::template Apply<0x1A>(in[2], in[3], in[5]);
    const W t13 = Lut::template Apply<0x9D>(t2, in[0], t12);
    const W t14 = Lut::template Apply<0xB4>(t13, in[4], t4);
    const W t15 = Lut::template Apply<0xDE>(in[0], t3, t1);
    const W t16 = Lut::template Apply<0x6C>(in[1], t14, t15);
    const W t17 = Lut::template Apply<0xA7>(in[1], in[4], t4);
    const W t18 = Lut::template Apply<0xCA>(t8, t16, t17);
    const W t19 = Lut::template Apply<0xCB>(in[5], t4, t16);
    const W t20 = Lut::template Apply<0xD6>(in[0], in[1], in[3]);
    const W t21 = Lut::template Apply<0xC8>(in[2], t19, t20);
    const W t22 = Lut::template Apply<0xC8>(in[1], t7, t20);
    const W t23 = Lut::template Apply<0xEB>(in[1], t19, t22);
    const W t24 = Lut::template Apply<0x6C>(in[4], t21, t23);
    const W t25 = Lut::template Apply<0x84>(in[1], t8, t14);
    const W t26 = Lut::template Apply<0xC6>(t15, t24, t25);
    const W t27 = Lut::template Apply<0xE6>(t5, t11, t22);
    const W t28 = Lut::template Apply<0xA3>(t15, t25, t27);
    const W t29 = Lut::template Apply<0x8A>(t5, t17, t28);
    const W t30 = Lut::template Apply<0xA6>(in[0], in[4], t26);
    const W t31 = Lut::template Apply<0xC6>(t23, t29, t30);
    out[0] = t18;
    out[1] = t31;
    out[2] = t11;
    out[3] = t26;
}

template <typename Lut, typename W>
inline void SBoxTernary1(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[4], in[5]);
    const W t1 = Lut::template Apply<0xB5>(in[4], t0, in[5]);
    const W t2 = Lut::template Apply<0xC6>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x3D>(in[2], in[5], t1);
    const W t4 = Lut::template Apply<0xC6>(in[1], t2, t3);
    const W t5 = Lut::template Apply<0x5D>(t1, t2, in[4]);
    const W t6 = Lut::template Apply<0x99>(in[0], t2, in[5]);
    const W t7 = Lut::template Apply<0x71>(t3, in[2], in[1]);
    const W t8 = Lut::template Apply<0x7B>(in[5], t1, t7);
    const W t9 = Lut::template Apply<0xC6>(in[3], t4, t8);
    const W t10 = Lut::template Apply<0x96>(in[2], in[3], t8);
    const W t11 = Lut::template Apply<0xBD>(t10, t0, t1);
    const W t12 = Lut::template Apply<0x76>(t6, in[2], t0);
    const W t13 = Lut::template Apply<0xA6>(in[0], t6, t10);
    const W t14 = Lut::template Apply<0xA8>(in[4], in[5], t11);
    const W t15 = Lut::template Apply<0xB4>(t12, in[3], t5);
    const W t16 = Lut::template Apply<0xCA>(in[1], t13, t15);
    const W t17 = Lut::template Apply<0x2E>(t13, in[0], in[3]);
    const W t18 = Lut::template Apply<0x4B>(t0, t17, in[2]);
    const W t19 = Lut::template Apply<0x7A>(in[0], t10, t18);
    const W t20 = Lut::template Apply<0x96>(in[4], t0, in[2]);
    const W t21 = Lut::template Apply<0xE0>(t19, in[3], t20);
    const W t22 = Lut::template Apply<0xF2>(t9, t18, t3);
    const W t23 = Lut::template Apply<0xD6>(t1, t8, t22);
    const W t24 = Lut::template Apply<0x7A>(t23, t7, in[0]);
    const W t25 = Lut::template Apply<0xC6>(in[1], t21, t24);
    const W t26 = Lut::template Apply<0x4B>(t17, t0, t15);
    const W t27 = Lut::template Apply<0xA6>(t6, in[0], t26);
    const W t28 = Lut::template Apply<0x78>(t27, t14, in[1]);
    out[0] = t16;
    out[1] = t9;
    out[2] = t25;
    out[3] = t28;
}

template <typename Lut, typename W>
inline void SBoxTernary2(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x3A>(in[4], in[3], in[2]);
    const W t1 = Lut::template Apply<0x8A>(t0, in[5], in[0]);
    const W t2 = Lut::template Apply<0x96>(in[1], in[5], in[2]);
    const W t3 = Lut::template Apply<0x69>(in[3], in[4], t2);
    const W t4 = Lut::template Apply<0x4C>(t2, t3, in[1]);
    const W t5 = Lut::template Apply<0x9D>(in[5], t4, in[3]);
    const W t6 = Lut::template Apply<0x47>(in[4], in[3], t4);
    const W t7 = Lut::template Apply<0x66>(in[0], t3, t0);
    const W t8 = Lut::template Apply<0xDC>(t6, in[5], in[0]);
    const W t9 = Lut::template Apply<0xD6>(in[3], t6, t7);
    const W t10 = Lut::template Apply<0xAE>(t0, in[2], in[1]);
    const W t11 = Lut::template Apply<0x85>(in[0], t5, in[3]);
    const W t12 = Lut::template Apply<0x8D>(t7, t5, t1);
    const W t13 = Lut::template Apply<0x4A>(in[1], t10, t11);
    const W t14 = Lut::template Apply<0x9D>(t13, t0, t10);
    const W t15 = Lut::template Apply<0x56>(t13, in[5], t11);
    const W t16 = Lut::template Apply<0x6C>(t7, t14, t15);
    const W t17 = Lut::template Apply<0x49>(in[2], t8, in[4]);
    const W t18 = Lut::template Apply<0x12>(in[0], t10, t9);
    const W t19 = Lut::template Apply<0xC6>(t16, t18, t15);
    const W t20 = Lut::template Apply<0xAC>(in[0], t16, t19);
    const W t21 = Lut::template Apply<0xC6>(t5, t6, t20);
    const W t22 = Lut::template Apply<0x6C>(in[2], t13, t21);
    const W t23 = Lut::template Apply<0x2B>(t19, t8, t5);
    const W t24 = Lut::template Apply<0xB4>(t22, t23, in[5]);
    const W t25 = Lut::template Apply<0x82>(t2, t21, in[0]);
    const W t26 = Lut::template Apply<0xED>(t15, t25, t17);
    const W t27 = Lut::template Apply<0x74>(t0, t7, t19);
    const W t28 = Lut::template Apply<0xCA>(in[1], t26, t27);
    out[0] = t20;
    out[1] = t24;
    out[2] = t28;
    out[3] = t12;
}

template <typename Lut, typename W>
inline void SBoxTernary3(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x25>(in[1], in[2], in[0]);
    const W t1 = Lut::template Apply<0x69>(in[1], in[2], in[4]);
    const W t2 = Lut::template Apply<0xC6>(in[2], in[1], in[4]);
    const W t3 = Lut::template Apply<0xF4>(t2, t0, in[3]);
    const W t4 = Lut::template Apply<0x6A>(in[0], t3, t1);
    const W t5 = Lut::template Apply<0x01>(t2, in[2], in[3]);
    const W t6 = Lut::template Apply<0xE6>(t0, t2, in[4]);
    const W t7 = Lut::template Apply<0xC9>(t6, t0, t4);
    const W t8 = Lut::template Apply<0xAC>(in[3], t4, t7);
    const W t9 = Lut::template Apply<0x96>(t1, t5, t7);
    const W t10 = Lut::template Apply<0x3A>(in[3], t3, t6);
    const W t11 = Lut::template Apply<0xE2>(t9, t8, t10);
    const W t12 = Lut::template Apply<0xCA>(in[5], t8, t11);
    const W t13 = Lut::template Apply<0x92>(in[1], t4, t10);
    const W t14 = Lut::template Apply<0xD9>(t0, t13, t3);
    const W t15 = Lut::template Apply<0x5E>(in[2], t6, t10);
    const W t16 = Lut::template Apply<0x4B>(t15, in[3], t7);
    const W t17 = Lut::template Apply<0xCD>(in[4], t16, t15);
    const W t18 = Lut::template Apply<0x6C>(in[5], t14, t17);
    const W t19 = Lut::template Apply<0x96>(in[5], t18, t17);
    const W t20 = Lut::template Apply<0x5C>(in[5], t8, t11);
    out[0] = t18;
    out[1] = t19;
    out[2] = t20;
    out[3] = t12;
}

template <typename Lut, typename W>
inline void SBoxTernary4(const W* in, W* out) {
    const W t0 = Lut::template Apply<0xB6>(in[0], in[4], in[5]);
    const W t1 = Lut::template Apply<0xE0>(in[1], in[3], t0);
    const W t2 = Lut::template Apply<0x6C>(in[0], in[2], in[3]);
    const W t3 = Lut::template Apply<0xD2>(in[3], in[5], in[0]);
    const W t4 = Lut::template Apply<0x86>(in[0], t0, t3);
    const W t5 = Lut::template Apply<0xBE>(in[1], t4, in[3]);
    const W t6 = Lut::template Apply<0x68>(t5, t1, t4);
    const W t7 = Lut::template Apply<0x34>(t5, in[4], in[3]);
    const W t8 = Lut::template Apply<0xDF>(t5, in[3], in[5]);
    const W t9 = Lut::template Apply<0xCA>(in[0], t7, t8);
    const W t10 = Lut::template Apply<0x6C>(in[2], t6, t9);
    const W t11 = Lut::template Apply<0x49>(in[3], in[1], in[2]);
    const W t12 = Lut::template Apply<0xDE>(in[0], in[3], t11);
    const W t13 = Lut::template Apply<0x52>(t2, t11, t7);
    const W t14 = Lut::template Apply<0x30>(t12, t13, t6);
    const W t15 = Lut::template Apply<0x94>(in[4], t0, t8);
    const W t16 = Lut::template Apply<0xB5>(in[0], t3, in[5]);
    const W t17 = Lut::template Apply<0xCA>(in[2], t15, t16);
    const W t18 = Lut::template Apply<0xC6>(t10, t14, t17);
    const W t19 = Lut::template Apply<0x74>(in[1], in[2], t0);
    const W t20 = Lut::template Apply<0xCB>(in[5], t8, t19);
    const W t21 = Lut::template Apply<0xCB>(t2, in[1], in[4]);
    const W t22 = Lut::template Apply<0x6C>(in[3], t20, t21);
    const W t23 = Lut::template Apply<0xB6>(t1, t7, t22);
    const W t24 = Lut::template Apply<0xB9>(in[0], t9, t23);
    const W t25 = Lut::template Apply<0xAC>(t17, t22, t24);
    const W t26 = Lut::template Apply<0x66>(t17, t18, t10);
    const W t27 = Lut::template Apply<0x2C>(in[1], t26, t24);
    const W t28 = Lut::template Apply<0x1C>(t4, t15, t17);
    const W t29 = Lut::template Apply<0x67>(t28, t17, t18);
    const W t30 = Lut::template Apply<0xC6>(in[1], t28, t29);
    const W t31 = Lut::template Apply<0xC6>(t25, t27, t30);
    out[0] = t18;
    out[1] = t10;
    out[2] = t31;
    out[3] = t25;
}

template <typename Lut, typename W>
inline void SBoxTernary5(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[1], in[5]);
    const W t1 = Lut::template Apply<0x2A>(in[5], in[1], in[0]);
    const W t2 = Lut::template Apply<0xA6>(in[4], t1, t0);
    const W t3 = Lut::template Apply<0xAE>(t1, in[5], in[4]);
    const W t4 = Lut::template Apply<0xBA>(in[3], t1, in[0]);
    const W t5 = Lut::template Apply<0xDE>(in[1], in[2], t3);
    const W t6 = Lut::template Apply<0xC6>(in[3], t2, t3);
    const W t7 = Lut::template Apply<0xD9>(in[0], in[1], in[4]);
    const W t8 = Lut::template Apply<0x3A>(in[0], in[1], in[4]);
    const W t9 = Lut::template Apply<0xAC>(t2, t7, t8);
    const W t10 = Lut::template Apply<0x7B>(t8, in[5], t7);
    const W t11 = Lut::template Apply<0xC6>(in[3], t9, t10);
    const W t12 = Lut::template Apply<0xAC>(in[2], t6, t11);
    const W t13 = Lut::template Apply<0x7E>(t4, t6, t7);
    const W t14 = Lut::template Apply<0x42>(in[4], t6, in[1]);
    const W t15 = Lut::template Apply<0x2A>(t14, t3, t13);
    const W t16 = Lut::template Apply<0x8C>(in[4], t7, t8);
    const W t17 = Lut::template Apply<0x86>(in[3], t16, t13);
    const W t18 = Lut::template Apply<0x6D>(t1, t5, t4);
    const W t19 = Lut::template Apply<0xCA>(in[1], t17, t18);
    const W t20 = Lut::template Apply<0xC6>(in[2], t15, t19);
    const W t21 = Lut::template Apply<0x56>(in[2], in[4], t0);
    const W t22 = Lut::template Apply<0xE0>(in[2], in[4], t2);
    const W t23 = Lut::template Apply<0x6C>(in[0], t21, t22);
    const W t24 = Lut::template Apply<0xA2>(in[4], in[1], t12);
    const W t25 = Lut::template Apply<0xC6>(t20, t24, t18);
    const W t26 = Lut::template Apply<0x6C>(in[3], t23, t25);
    const W t27 = Lut::template Apply<0x59>(in[1], t8, t11);
    const W t28 = Lut::template Apply<0x74>(t1, in[3], t17);
    const W t29 = Lut::template Apply<0x68>(in[5], t27, t28);
    const W t30 = Lut::template Apply<0xAD>(in[5], t8, t22);
    const W t31 = Lut::template Apply<0x6C>(in[2], t29, t30);
    out[0] = t12;
    out[1] = t26;
    out[2] = t31;
    out[3] = t20;
}

template <typename Lut, typename W>
inline void SBoxTernary6(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x96>(in[1], in[2], in[3]);
    const W t1 = Lut::template Apply<0xF5>(in[3], in[1], in[4]);
    const W t2 = Lut::template Apply<0x65>(in[0], in[2], in[3]);
    const W t3 = Lut::template Apply<0x2B>(t0, in[4], t2);
    const W t4 = Lut::template Apply<0xA6>(in[4], in[3], in[5]);
    const W t5 = Lut::template Apply<0xD0>(t0, in[1], in[4]);
    const W t6 = Lut::template Apply<0x72>(t1, in[2], in[5]);
    const W t7 = Lut::template Apply<0x34>(in[2], in[0], in[1]);
    const W t8 = Lut::template Apply<0x96>(t6, t5, in[4]);
    const W t9 = Lut::template Apply<0xA6>(t6, t3, t4);
    const W t10 = Lut::template Apply<0x34>(t0, in[5], in[0]);
    const W t11 = Lut::template Apply<0x6B>(in[4], in[2], in[3]);
    const W t12 = Lut::template Apply<0xCA>(in[5], t7, t11);
    const W t13 = Lut::template Apply<0xAC>(in[1], t9, t12);
    const W t14 = Lut::template Apply<0x39>(in[0], t8, t13);
    const W t15 = Lut::template Apply<0x69>(in[0], t8, t4);
    const W t16 = Lut::template Apply<0x69>(in[5], t11, in[0]);
    const W t17 = Lut::template Apply<0xCA>(in[1], t15, t16);
    const W t18 = Lut::template Apply<0x69>(in[4], t12, t0);
    const W t19 = Lut::template Apply<0x0D>(t13, in[0], t4);
    const W t20 = Lut::template Apply<0x78>(t17, t19, t18);
    const W t21 = Lut::template Apply<0xC5>(t10, t1, t16);
    const W t22 = Lut::template Apply<0x59>(t7, in[2], t11);
    const W t23 = Lut::template Apply<0x3C>(in[1], t21, t20);
    const W t24 = Lut::template Apply<0x06>(in[0], in[2], t20);
    const W t25 = Lut::template Apply<0x96>(t13, t8, t24);
    const W t26 = Lut::template Apply<0x74>(t23, in[3], t25);
    const W t27 = Lut::template Apply<0x15>(t20, t3, t2);
    const W t28 = Lut::template Apply<0x6A>(t4, t15, t22);
    const W t29 = Lut::template Apply<0xC6>(in[5], t27, t28);
    const W t30 = Lut::template Apply<0x76>(t4, t24, t26);
    const W t31 = Lut::template Apply<0x6C>(in[1], t29, t30);
    out[0] = t14;
    out[1] = t26;
    out[2] = t31;
    out[3] = t20;
}

template <typename Lut, typename W>
inline void SBoxTernary7(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[1], in[3], in[5]);
    const W t1 = Lut::template Apply<0x04>(in[0], in[1], in[3]);
    const W t2 = Lut::template Apply<0xC6>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0x80>(in[0], in[1], in[3]);
    const W t4 = Lut::template Apply<0x63>(t0, in[4], t3);
    const W t5 = Lut::template Apply<0xAC>(in[0], t2, t4);
    const W t6 = Lut::template Apply<0x96>(in[1], in[4], t2);
    const W t7 = Lut::template Apply<0xC9>(in[5], t0, t6);
    const W t8 = Lut::template Apply<0xAC>(in[0], t6, t7);
    const W t9 = Lut::template Apply<0xCA>(in[2], t5, t8);
    const W t10 = Lut::template Apply<0x69>(in[0], in[2], t6);
    const W t11 = Lut::template Apply<0x65>(in[5], t9, t10);
    const W t12 = Lut::template Apply<0xCA>(in[3], t10, t11);
    const W t13 = Lut::template Apply<0x67>(in[0], in[2], in[5]);
    const W t14 = Lut::template Apply<0x81>(in[3], t13, t13);
    const W t15 = Lut::template Apply<0x3A>(in[1], t2, t14);
    const W t16 = Lut::template Apply<0x6C>(t7, t12, t15);
    const W t17 = Lut::template Apply<0xE1>(in[0], t4, t7);
    const W t18 = Lut::template Apply<0x45>(in[0], t7, t12);
    const W t19 = Lut::template Apply<0xC6>(t16, t17, t18);
    const W t20 = Lut::template Apply<0xA9>(in[3], t0, t16);
    const W t21 = Lut::template Apply<0x8C>(in[5], t20, t5);
    const W t22 = Lut::template Apply<0xBA>(in[4], t8, t21);
    const W t23 = Lut::template Apply<0x6C>(in[2], t19, t22);
    const W t24 = Lut::template Apply<0x7D>(in[0], t10, t21);
    const W t25 = Lut::template Apply<0x8C>(in[1], t23, t24);
    const W t26 = Lut::template Apply<0x4E>(t7, t9, t20);
    const W t27 = Lut::template Apply<0x65>(in[3], t9, t11);
    const W t28 = Lut::template Apply<0xCA>(t25, t26, t27);
    const W t29 = Lut::template Apply<0x87>(t8, t11, t13);
    const W t30 = Lut::template Apply<0x6C>(in[2], t29, t18);
    const W t31 = Lut::template Apply<0xC6>(in[4], t28, t30);
    out[0] = t31;
    out[1] = t9;
    out[2] = t25;
    out[3] = t16;
}

// Number of gates in each circuit above.
inline constexpr std::array<int, 8> kSBoxTernaryGates = {32, 29, 29, 21, 32, 32, 32, 32};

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
