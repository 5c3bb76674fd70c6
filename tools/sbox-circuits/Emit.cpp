#include "Emit.h"

#include <sstream>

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

void EmitBox(std::ostringstream& s, int box, const BoxCircuit& c) {
    s << "template <typename W>\n"
      << "inline void SBoxCircuit" << box << "(const W* in, W* out) {\n";
    const auto& nodes = c.circuit.Nodes();
    for (std::size_t i = kInputCount; i < nodes.size(); ++i)
        s << "    const W " << Name(static_cast<int>(i)) << " = " << Expression(nodes[i]) << ";\n";
    for (int bit = 0; bit < 4; ++bit) s << "    out[" << bit << "] = " << Name(c.outputs[bit]) << ";\n";
    s << "}\n\n";
}

}  // namespace

std::string EmitHeader(const std::array<BoxCircuit, 8>& boxes, int passes, unsigned long long seed) {
    std::ostringstream s;
    s << "// GENERATED FILE, do not edit: written by tools/sbox-circuits from the S-box values in\n"
      << "// cipher/Tables.h. To regenerate, from the root of the checkout:\n"
      << "//\n"
      << "//   cmake -S . -B build -G Ninja -DVANTREL_BUILD_TOOLS=ON\n"
      << "//   cmake --build build --target vantrel_sbox_circuits\n"
      << "//   build/tools/sbox-circuits/vantrel_sbox_circuits cipher/bitslice/SBoxCircuits.h --passes " << passes
      << " --seed " << seed << "\n"
      << "//\n"
      << "// The eight S-boxes as circuits of AND, OR, XOR, NOT and AND-NOT (a & ~b) gates, for a\n"
      << "// bitsliced engine that holds the same bit of many blocks in one word. W may be an unsigned\n"
      << "// integer or a GCC vector of them; the circuits use only &, |, ^ and ~.\n"
      << "#pragma once\n\n"
      << "#include <array>\n"
      << "#include <cstddef>\n\n"
      << "namespace vantrel {\n"
      << "// Internal linkage: every kernel that includes this header is built for its own instruction\n"
      << "// set, and a shared (weak) instance could reach the linker from a wider build than its caller.\n"
      << "namespace {\n\n"
      << "// SBoxCircuit0 .. SBoxCircuit7 compute S-box 0 .. 7 on every bit position of W at once.\n"
      << "// in[0..5]: the six S-box input bits in the order SubstituteS reads them (in[0] and in[5] form\n"
      << "// the row, in[1..4] the column, most significant first); out[0..3]: the four output bits, most\n"
      << "// significant first.\n\n";
    for (int box = 0; box < 8; ++box) EmitBox(s, box, boxes[box]);
    s << "// Number of gates in each circuit above.\n"
      << "inline constexpr std::array<int, 8> kSBoxCircuitGates = {";
    for (int box = 0; box < 8; ++box) s << (box ? ", " : "") << boxes[box].circuit.GateCount();
    s << "};\n\n"
      << "// SBoxCircuit<Box>: the circuit of S-box Box, for code that picks the box at compile time.\n"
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

}  // namespace vantrel::sboxgen
