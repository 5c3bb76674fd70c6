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
    const W t0 = Lut::template Apply<0x63>(in[0], in[2], in[4]);
    const W t1 = Lut::template Apply<0x15>(in[0], in[2], in[4]);
    const W t2 = Lut::template Apply<0x6C>(in[3], t0, t1);
    const W t3 = Lut::template Apply<0x69>(in[0], in[2], in[3]);
    const W t4 = Lut::template Apply<0x3A>(in[0], in[2], in[3]);
    const W t5 = Lut::template Apply<0xC6>(in[4], t3, t4);
    const W t6 = Lut::template Apply<0xCA>(in[5], t2, t5);
    const W t7 = Lut::template Apply<0x6D>(in[4], in[5], t3);
    const W t8 = Lut::template Apply<0xBA>(in[2], in[5], t7);
    const W t9 = Lut::template Apply<0x02>(in[5], t0, t3);
    const W t10 = Lut::template Apply<0x6C>(in[0], t8, t9);
    const W t11 = Lut::template Apply<0xC6>(in[1], t6, t10);
    const W t12 = Lut::template Apply<0x1A>(in[2], in[3], in[5]);
    const W t13 = Lut::template Apply<0x81>(in[0], t12, t12);
    const W t14 = Lut::template Apply<0x53>(in[0], in[3], in[5]);
    const W t15 = Lut::template Apply<0x6C>(in[4], t13, t14);
    const W t16 = Lut::template Apply<0xBE>(in[0], t0, t3);
    const W t17 = Lut::template Apply<0x6C>(in[1], t15, t16);
    const W t18 = Lut::template Apply<0xA7>(in[1], in[4], t4);
    const W t19 = Lut::template Apply<0xCA>(t8, t17, t18);
    const W t20 = Lut::template Apply<0xCB>(in[5], t4, t17);
    const W t21 = Lut::template Apply<0xD6>(in[0], in[1], in[3]);
    const W t22 = Lut::template Apply<0xC8>(in[2], t20, t21);
    const W t23 = Lut::template Apply<0xC8>(in[1], t7, t21);
    const W t24 = Lut::template Apply<0xE9>(in[1], t20, t23);
    const W t25 = Lut::template Apply<0x6C>(in[4], t22, t24);
    const W t26 = Lut::template Apply<0x84>(in[1], t8, t15);
    const W t27 = Lut::template Apply<0xC6>(t16, t25, t26);
    const W t28 = Lut::template Apply<0xE6>(t5, t11, t23);
    const W t29 = Lut::template Apply<0xA3>(t16, t26, t28);
    const W t30 = Lut::template Apply<0x8A>(t5, t18, t29);
    const W t31 = Lut::template Apply<0xA6>(in[0], in[4], t27);
    const W t32 = Lut::template Apply<0xC6>(t24, t30, t31);
    out[0] = t19;
    out[1] = t32;
    out[2] = t11;
    out[3] = t27;
}

template <typename Lut, typename W>
inline void SBoxTernary1(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[4], in[5]);
    const W t1 = Lut::template Apply<0x9D>(in[0], in[4], in[5]);
    const W t2 = Lut::template Apply<0xC6>(in[2], t0, t1);
    const W t3 = Lut::template Apply<0x3D>(in[2], in[5], t1);
    const W t4 = Lut::template Apply<0xC6>(in[1], t2, t3);
    const W t5 = Lut::template Apply<0x13>(in[1], in[5], t1);
    const W t6 = Lut::template Apply<0xDD>(in[0], in[2], in[4]);
    const W t7 = Lut::template Apply<0x2C>(in[5], t5, t6);
    const W t8 = Lut::template Apply<0xC6>(in[3], t4, t7);
    const W t9 = Lut::template Apply<0x96>(in[2], in[3], t7);
    const W t10 = Lut::template Apply<0x69>(in[5], t2, t9);
    const W t11 = Lut::template Apply<0xCA>(in[0], t9, t10);
    const W t12 = Lut::template Apply<0x3D>(in[2], t0, t4);
    const W t13 = Lut::template Apply<0x8C>(in[0], in[4], in[5]);
    const W t14 = Lut::template Apply<0x6C>(in[3], t12, t13);
    const W t15 = Lut::template Apply<0xCA>(in[1], t11, t14);
    const W t16 = Lut::template Apply<0xD0>(in[0], t0, t9);
    const W t17 = Lut::template Apply<0x59>(in[2], in[3], t0);
    const W t18 = Lut::template Apply<0xC2>(in[0], t16, t17);
    const W t19 = Lut::template Apply<0x69>(in[0], in[2], in[5]);
    const W t20 = Lut::template Apply<0xC8>(in[3], t18, t19);
    const W t21 = Lut::template Apply<0xB7>(in[3], in[5], t14);
    const W t22 = Lut::template Apply<0xAE>(in[4], t8, t17);
    const W t23 = Lut::template Apply<0x6C>(in[0], t21, t22);
    const W t24 = Lut::template Apply<0xC6>(in[1], t20, t23);
    const W t25 = Lut::template Apply<0x90>(in[0], t9, t19);
    const W t26 = Lut::template Apply<0x4B>(in[3], t0, t14);
    const W t27 = Lut::template Apply<0xC2>(in[0], t25, t26);
    const W t28 = Lut::template Apply<0x42>(in[0], t0, t9);
    const W t29 = Lut::template Apply<0xBA>(in[5], t16, t28);
    const W t30 = Lut::template Apply<0x6C>(in[1], t27, t29);
    out[0] = t15;
    out[1] = t8;
    out[2] = t24;
    out[3] = t30;
}

template <typename Lut, typename W>
inline void SBoxTernary2(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x96>(in[1], in[2], in[5]);
    const W t1 = Lut::template Apply<0xA9>(in[2], in[4], t0);
    const W t2 = Lut::template Apply<0xA9>(in[3], in[4], t1);
    const W t3 = Lut::template Apply<0x46>(in[1], in[4], t0);
    const W t4 = Lut::template Apply<0xAF>(in[3], in[4], t3);
    const W t5 = Lut::template Apply<0x88>(in[5], t4, in[0]);
    const W t6 = Lut::template Apply<0x69>(in[1], in[2], in[4]);
    const W t7 = Lut::template Apply<0x40>(in[0], in[1], t6);
    const W t8 = Lut::template Apply<0x64>(t2, t6, t7);
    const W t9 = Lut::template Apply<0xC8>(in[3], t5, t8);
    const W t10 = Lut::template Apply<0xA4>(in[0], t2, t9);
    const W t11 = Lut::template Apply<0x4D>(in[2], in[3], in[4]);
    const W t12 = Lut::template Apply<0x72>(in[2], in[3], in[4]);
    const W t13 = Lut::template Apply<0xAC>(in[1], t11, t12);
    const W t14 = Lut::template Apply<0xD8>(in[1], in[3], in[5]);
    const W t15 = Lut::template Apply<0xC6>(t10, t13, t14);
    const W t16 = Lut::template Apply<0x60>(in[0], t2, t12);
    const W t17 = Lut::template Apply<0x90>(in[0], in[2], t16);
    const W t18 = Lut::template Apply<0x4E>(in[3], t17, t1);
    const W t19 = Lut::template Apply<0xCA>(in[1], t16, t18);
    const W t20 = Lut::template Apply<0xAC>(in[0], t15, t19);
    const W t21 = Lut::template Apply<0x69>(in[1], in[3], t5);
    const W t22 = Lut::template Apply<0x1D>(in[4], t4, t20);
    const W t23 = Lut::template Apply<0x6C>(in[2], t21, t22);
    const W t24 = Lut::template Apply<0xD8>(in[0], t4, t20);
    const W t25 = Lut::template Apply<0x2E>(in[3], t12, t24);
    const W t26 = Lut::template Apply<0xC6>(in[5], t23, t25);
    const W t27 = Lut::template Apply<0x90>(in[0], t0, t22);
    const W t28 = Lut::template Apply<0x42>(t6, t14, t18);
    const W t29 = Lut::template Apply<0xC2>(in[0], t27, t28);
    const W t30 = Lut::template Apply<0x12>(t11, t17, t29);
    const W t31 = Lut::template Apply<0xCA>(t2, t12, t30);
    const W t32 = Lut::template Apply<0xCA>(in[1], t29, t31);
    out[0] = t20;
    out[1] = t26;
    out[2] = t32;
    out[3] = t10;
}

template <typename Lut, typename W>
inline void SBoxTernary3(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[1], in[2], in[4]);
    const W t1 = Lut::template Apply<0x9B>(in[1], in[2], in[4]);
    const W t2 = Lut::template Apply<0xAC>(in[0], t0, t1);
    const W t3 = Lut::template Apply<0x69>(in[0], in[1], in[2]);
    const W t4 = Lut::template Apply<0x43>(in[0], in[1], in[2]);
    const W t5 = Lut::template Apply<0xAC>(t2, t3, t4);
    const W t6 = Lut::template Apply<0xAC>(in[3], t2, t5);
    const W t7 = Lut::template Apply<0x2A>(in[3], t0, t3);
    const W t8 = Lut::template Apply<0x23>(in[2], in[3], t0);
    const W t9 = Lut::template Apply<0x2D>(in[1], in[2], in[4]);
    const W t10 = Lut::template Apply<0x2C>(in[3], t8, t9);
    const W t11 = Lut::template Apply<0xCA>(t6, t7, t10);
    const W t12 = Lut::template Apply<0xCA>(in[5], t6, t11);
    const W t13 = Lut::template Apply<0x92>(in[1], t2, t8);
    const W t14 = Lut::template Apply<0xE4>(in[3], t1, t4);
    const W t15 = Lut::template Apply<0xA4>(t10, in[0], t14);
    const W t16 = Lut::template Apply<0xAC>(t9, t13, t15);
    const W t17 = Lut::template Apply<0x48>(in[1], t2, t6);
    const W t18 = Lut::template Apply<0x79>(t0, t4, t15);
    const W t19 = Lut::template Apply<0xCA>(in[4], t17, t18);
    const W t20 = Lut::template Apply<0x6C>(in[5], t16, t19);
    const W t21 = Lut::template Apply<0x36>(in[5], t16, t19);
    const W t22 = Lut::template Apply<0x5C>(in[5], t6, t11);
    out[0] = t20;
    out[1] = t21;
    out[2] = t22;
    out[3] = t12;
}

template <typename Lut, typename W>
inline void SBoxTernary4(const W* in, W* out) {
    const W t0 = Lut::template Apply<0xB6>(in[0], in[4], in[5]);
    const W t1 = Lut::template Apply<0xE0>(in[1], in[3], t0);
    const W t2 = Lut::template Apply<0x06>(in[0], in[3], t0);
    const W t3 = Lut::template Apply<0xA1>(in[3], in[4], in[5]);
    const W t4 = Lut::template Apply<0x2C>(in[0], t2, t3);
    const W t5 = Lut::template Apply<0x66>(in[0], in[1], t4);
    const W t6 = Lut::template Apply<0x6E>(in[3], t1, t4);
    const W t7 = Lut::template Apply<0x36>(in[3], in[4], t5);
    const W t8 = Lut::template Apply<0xF7>(in[3], in[5], t5);
    const W t9 = Lut::template Apply<0xCA>(in[0], t7, t8);
    const W t10 = Lut::template Apply<0x6C>(in[2], t6, t9);
    const W t11 = Lut::template Apply<0x96>(in[0], in[2], in[4]);
    const W t12 = Lut::template Apply<0x97>(in[0], in[2], in[4]);
    const W t13 = Lut::template Apply<0xA8>(in[1], t11, t12);
    const W t14 = Lut::template Apply<0x92>(in[0], in[2], t7);
    const W t15 = Lut::template Apply<0x69>(in[0], in[1], in[2]);
    const W t16 = Lut::template Apply<0x8A>(in[5], t14, t15);
    const W t17 = Lut::template Apply<0xCA>(in[3], t13, t16);
    const W t18 = Lut::template Apply<0x94>(in[4], t0, t8);
    const W t19 = Lut::template Apply<0xE5>(in[0], in[3], in[5]);
    const W t20 = Lut::template Apply<0xCA>(in[2], t18, t19);
    const W t21 = Lut::template Apply<0xC6>(t10, t17, t20);
    const W t22 = Lut::template Apply<0x74>(in[1], in[2], t0);
    const W t23 = Lut::template Apply<0xC8>(in[5], t8, t22);
    const W t24 = Lut::template Apply<0xE9>(in[1], in[4], t11);
    const W t25 = Lut::template Apply<0x6C>(in[3], t23, t24);
    const W t26 = Lut::template Apply<0xB6>(t1, t7, t25);
    const W t27 = Lut::template Apply<0x8B>(t2, t9, t26);
    const W t28 = Lut::template Apply<0xAC>(t20, t25, t27);
    const W t29 = Lut::template Apply<0x66>(in[0], t10, t21);
    const W t30 = Lut::template Apply<0x2C>(in[1], t29, t27);
    const W t31 = Lut::template Apply<0x1C>(t4, t18, t20);
    const W t32 = Lut::template Apply<0x67>(t4, t20, t21);
    const W t33 = Lut::template Apply<0xC6>(in[1], t31, t32);
    const W t34 = Lut::template Apply<0xC6>(t28, t30, t33);
    out[0] = t21;
    out[1] = t10;
    out[2] = t34;
    out[3] = t28;
}

template <typename Lut, typename W>
inline void SBoxTernary5(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x69>(in[0], in[1], in[5]);
    const W t1 = Lut::template Apply<0x70>(in[0], in[1], in[5]);
    const W t2 = Lut::template Apply<0xC6>(in[4], t0, t1);
    const W t3 = Lut::template Apply<0xF4>(in[4], in[5], t1);
    const W t4 = Lut::template Apply<0xC6>(in[3], t2, t3);
    const W t5 = Lut::template Apply<0xD9>(in[0], in[1], in[4]);
    const W t6 = Lut::template Apply<0x3A>(in[0], in[1], in[4]);
    const W t7 = Lut::template Apply<0xAC>(t2, t5, t6);
    const W t8 = Lut::template Apply<0x9F>(in[5], t1, t2);
    const W t9 = Lut::template Apply<0xC6>(in[3], t7, t8);
    const W t10 = Lut::template Apply<0xAC>(in[2], t4, t9);
    const W t11 = Lut::template Apply<0x56>(in[0], in[3], t4);
    const W t12 = Lut::template Apply<0x48>(in[0], in[1], in[4]);
    const W t13 = Lut::template Apply<0x18>(t4, t7, t12);
    const W t14 = Lut::template Apply<0x6C>(in[5], t11, t13);
    const W t15 = Lut::template Apply<0x34>(in[0], in[4], in[5]);
    const W t16 = Lut::template Apply<0x86>(in[3], t15, t11);
    const W t17 = Lut::template Apply<0x5B>(in[0], in[3], t3);
    const W t18 = Lut::template Apply<0xCA>(in[1], t16, t17);
    const W t19 = Lut::template Apply<0xC6>(in[2], t14, t18);
    const W t20 = Lut::template Apply<0x56>(in[2], in[4], t0);
    const W t21 = Lut::template Apply<0xE0>(in[2], in[4], t2);
    const W t22 = Lut::template Apply<0x6C>(in[0], t20, t21);
    const W t23 = Lut::template Apply<0x8A>(in[1], in[4], t10);
    const W t24 = Lut::template Apply<0x4A>(in[0], in[1], in[2]);
    const W t25 = Lut::template Apply<0x98>(in[5], t2, t24);
    const W t26 = Lut::template Apply<0xC6>(t19, t23, t25);
    const W t27 = Lut::template Apply<0x6C>(in[3], t22, t26);
    const W t28 = Lut::template Apply<0x19>(in[1], t6, t9);
    const W t29 = Lut::template Apply<0xE5>(in[3], in[4], t4);
    const W t30 = Lut::template Apply<0x8C>(in[1], t29, in[3]);
    const W t31 = Lut::template Apply<0x6C>(in[5], t28, t30);
    const W t32 = Lut::template Apply<0xA9>(in[5], t6, t21);
    const W t33 = Lut::template Apply<0x6C>(in[2], t31, t32);
    out[0] = t10;
    out[1] = t27;
    out[2] = t33;
    out[3] = t19;
}

template <typename Lut, typename W>
inline void SBoxTernary6(const W* in, W* out) {
    const W t0 = Lut::template Apply<0x96>(in[1], in[2], in[3]);
    const W t1 = Lut::template Apply<0x6C>(in[5], t0, in[2]);
    const W t2 = Lut::template Apply<0x8D>(in[2], in[3], in[5]);
    const W t3 = Lut::template Apply<0xC9>(in[1], t2, t0);
    const W t4 = Lut::template Apply<0xAC>(in[4], t1, t3);
    const W t5 = Lut::template Apply<0x9A>(in[3], in[4], in[5]);
    const W t6 = Lut::template Apply<0x24>(in[2], in[4], in[5]);
    const W t7 = Lut::template Apply<0x46>(t3, t5, t6);
    const W t8 = Lut::template Apply<0x08>(in[0], in[2], in[5]);
    const W t9 = Lut::template Apply<0x6D>(in[2], in[3], in[4]);
    const W t10 = Lut::template Apply<0xC2>(in[5], t8, t9);
    const W t11 = Lut::template Apply<0xAC>(in[1], t7, t10);
    const W t12 = Lut::template Apply<0xC6>(in[0], t4, t11);
    const W t13 = Lut::template Apply<0x96>(in[0], t4, t5);
    const W t14 = Lut::template Apply<0x69>(in[0], in[5], t9);
    const W t15 = Lut::template Apply<0xCA>(in[1], t13, t14);
    const W t16 = Lut::template Apply<0x07>(in[4], t0, t13);
    const W t17 = Lut::template Apply<0xB8>(in[1], t9, t16);
    const W t18 = Lut::template Apply<0xC4>(in[0], in[1], in[5]);
    const W t19 = Lut::template Apply<0xC8>(in[3], t17, t18);
    const W t20 = Lut::template Apply<0xC6>(t11, t15, t19);
    const W t21 = Lut::template Apply<0x53>(in[0], in[4], t14);
    const W t22 = Lut::template Apply<0x6A>(in[0], t2, t14);
    const W t23 = Lut::template Apply<0xAC>(in[1], t21, t22);
    const W t24 = Lut::template Apply<0x96>(t4, t11, t23);
    const W t25 = Lut::template Apply<0x06>(in[0], in[2], t20);
    const W t26 = Lut::template Apply<0x46>(in[0], t24, t25);
    const W t27 = Lut::template Apply<0x6C>(in[3], t23, t26);
    const W t28 = Lut::template Apply<0x9A>(in[0], in[2], in[3]);
    const W t29 = Lut::template Apply<0x2A>(t16, t20, t28);
    const W t30 = Lut::template Apply<0x6A>(t5, t12, t22);
    const W t31 = Lut::template Apply<0xC6>(in[5], t29, t30);
    const W t32 = Lut::template Apply<0x76>(t5, t25, t27);
    const W t33 = Lut::template Apply<0x6C>(in[1], t31, t32);
    out[0] = t12;
    out[1] = t27;
    out[2] = t33;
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
inline constexpr std::array<int, 8> kSBoxTernaryGates = {33, 31, 33, 23, 35, 34, 34, 32};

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
