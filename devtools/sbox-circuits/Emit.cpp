#include "Emit.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace vantrel::sboxgen {
namespace {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string temporary.
std::string Name(int node) {
    if (node < kInputCount) return std::string("in[").append(std::to_string(node)).append("]");
    return std::string("t").append(std::to_string(node - kInputCount));
}

std::string Expression(const Node& g) {
    const std::string a = Name(g.a), b = Name(g.b);
    switch (g.op) {
        case Op::And: return a + " & " + b;
        case Op::Or: return a + " | " + b;
        case Op::Xor: return a + " ^ " + b;
        case Op::Not: return "~" + a;
        case Op::AndNot: return a + " & ~" + b;
        case Op::Input: break;
    }
    return a;
}

void Preamble(std::ostringstream& s, const std::string& command) {
    s << "// GENERATED FILE, do not edit: written by devtools/sbox-circuits from the S-box values in\n"
      << "// lib/cipher/Tables.h. To regenerate, from the root of the checkout:\n"
      << "//\n"
      << "//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_SBOX_GENERATOR=ON\n"
      << "//   cmake --build build --target vantrel_sbox_circuits\n";
    if (command.find("--exact") != std::string::npos)
        s << "//   apt-get install cadical    # the SAT solver that --exact runs\n";
    // A run that started from an earlier header (--start) records that header's commands first.
    std::istringstream lines(command);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        s << "//   build/bin/vantrel_sbox_circuits " << line << "\n";
        ++count;
    }
    if (count > 1)
        s << "//\n"
          << "// in that order: each command after the first starts from the circuits that the one before it\n"
          << "// wrote (--start).\n";
    s << "//\n";
}

void Opening(std::ostringstream& s) {
    s << "#pragma once\n\n"
      << "#include <array>\n"
      << "#include <cstddef>\n\n"
      << "namespace vantrel {\n"
      << "// Internal linkage: every kernel that includes this header is built for its own instruction\n"
      << "// set, and a shared (weak) instance could reach the linker from a wider build than its caller.\n"
      << "namespace {\n\n";
}

template <typename Boxes>
void GateCounts(std::ostringstream& s, const char* name, const Boxes& boxes) {
    s << "// Number of gates in each circuit above.\n"
      << "inline constexpr std::array<int, 8> " << name << " = {";
    for (std::size_t box = 0; box < 8; ++box) s << (box ? ", " : "") << boxes[box].circuit.GateCount();
    s << "};\n\n";
}

void EmitBox(std::ostringstream& s, int box, const BoxCircuit& c) {
    s << "template <typename W>\n"
      << "inline void SBoxCircuit" << box << "(const W* in, W* out) {\n";
    const auto& nodes = c.circuit.Nodes();
    for (std::size_t i = kInputCount; i < nodes.size(); ++i)
        s << "    const W " << Name(static_cast<int>(i)) << " = " << Expression(nodes[i]) << ";\n";
    for (std::size_t bit = 0; bit < 4; ++bit) s << "    out[" << bit << "] = " << Name(c.outputs[bit]) << ";\n";
    s << "}\n\n";
}

void EmitTernaryBox(std::ostringstream& s, int box, const TernaryBoxCircuit& c) {
    s << "template <typename Lut, typename W>\n"
      << "inline void SBoxTernary" << box << "(const W* in, W* out) {\n";
    const auto& nodes = c.circuit.Nodes();
    for (std::size_t i = kInputCount; i < nodes.size(); ++i) {
        const TernaryNode& g = nodes[i];
        char table[8];
        std::snprintf(table, sizeof table, "0x%02X", static_cast<unsigned>(g.table));
        s << "    const W " << Name(static_cast<int>(i)) << " = Lut::template Apply<" << table << ">(" << Name(g.a)
          << ", " << Name(g.b) << ", " << Name(g.c) << ");\n";
    }
    for (std::size_t bit = 0; bit < 4; ++bit) s << "    out[" << bit << "] = " << Name(c.outputs[bit]) << ";\n";
    s << "}\n\n";
}

}  // namespace

std::string EmitHeader(const std::array<BoxCircuit, 8>& boxes, const std::string& command) {
    std::ostringstream s;
    Preamble(s, command);
    s << "// The eight S-boxes as circuits of AND, OR, XOR, NOT and AND-NOT (a & ~b) gates, for a\n"
      << "// bitsliced engine that holds the same bit of many blocks in one word. W may be an unsigned\n"
      << "// integer or a GCC vector of them; the circuits use only &, |, ^ and ~.\n";
    Opening(s);
    s << "// SBoxCircuit0 .. SBoxCircuit7 compute S-box 0 .. 7 on every bit position of W at once.\n"
      << "// in[0..5]: the six S-box input bits in the order SubstituteS reads them (in[0] and in[5] form\n"
      << "// the row, in[1..4] the column, most significant first); out[0..3]: the four output bits, most\n"
      << "// significant first.\n\n";
    for (std::size_t box = 0; box < 8; ++box) EmitBox(s, static_cast<int>(box), boxes[box]);
    GateCounts(s, "kSBoxCircuitGates", boxes);
    s << "// SBoxCircuit<Box>: the circuit of S-box Box, for code that picks the box at compile time.\n"
      << "template <std::size_t Box, typename W>\n"
      << "inline void SBoxCircuit(const W* in, W* out) {\n"
      << "    static_assert(Box < 8, \"there are eight S-boxes\");\n";
    for (int box = 0; box < 8; ++box)
        s << "    " << (box ? "else if" : "if") << " constexpr (Box == " << box << ") SBoxCircuit" << box
          << "(in, out);\n";
    s << "}\n\n"
      << "}  // namespace\n"
      << "}  // namespace vantrel\n";
    return s.str();
}

std::string EmitTernaryHeader(const std::array<TernaryBoxCircuit, 8>& boxes, const std::string& command) {
    std::ostringstream s;
    Preamble(s, command);
    s << "// The eight S-boxes as circuits of three-input gates, each an arbitrary function of its three\n"
      << "// operands, for a bitsliced engine on a CPU with such an instruction (AVX-512's vpternlogq).\n"
      << "// The gate is the caller's: Lut::template Apply<Table>(a, b, c) must return, in every bit\n"
      << "// position, bit ((a << 2) | (b << 1) | c) of the 8-bit Table, where a, b and c are the bits of\n"
      << "// the three operands in that position; this is how Intel defines the vpternlog immediate.\n";
    Opening(s);
    s << "// SBoxTernary0 .. SBoxTernary7 compute S-box 0 .. 7 on every bit position of W at once, with the\n"
      << "// same inputs and outputs as SBoxCircuit0 .. SBoxCircuit7 in SBoxCircuits.h.\n\n";
    for (std::size_t box = 0; box < 8; ++box) EmitTernaryBox(s, static_cast<int>(box), boxes[box]);
    GateCounts(s, "kSBoxTernaryGates", boxes);
    s << "// SBoxTernary<Box, Lut>: the circuit of S-box Box, for code that picks the box at compile time.\n"
      << "template <std::size_t Box, typename Lut, typename W>\n"
      << "inline void SBoxTernary(const W* in, W* out) {\n"
      << "    static_assert(Box < 8, \"there are eight S-boxes\");\n";
    for (int box = 0; box < 8; ++box)
        s << "    " << (box ? "else if" : "if") << " constexpr (Box == " << box << ") SBoxTernary" << box
          << "<Lut>(in, out);\n";
    s << "}\n\n"
      << "}  // namespace\n"
      << "}  // namespace vantrel\n";
    return s.str();
}

}  // namespace vantrel::sboxgen
