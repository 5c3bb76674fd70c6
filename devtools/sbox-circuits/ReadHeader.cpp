#include "ReadHeader.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace vantrel::sboxgen {
namespace {

// The node named "in[i]" or "tK" in a circuit whose gates are numbered from the inputs on, or -1.
int NodeOf(const std::string& name) {
    if (name.size() > 4 && name.compare(0, 3, "in[") == 0 && name.back() == ']') return std::atoi(name.c_str() + 3);
    if (name.size() > 1 && name[0] == 't') return kInputCount + std::atoi(name.c_str() + 1);
    return -1;
}

// Adds the gate of one "const W tK = <expression>;" line; false if it is malformed or out of order.
bool AddGate(const std::string& line, BoxCircuit& box) {
    std::istringstream words(line);
    std::string konst, type, name, equals, a, op, b;
    words >> konst >> type >> name >> equals >> a;
    if (konst != "const" || type != "W" || equals != "=" || a.empty()) return false;
    if (a.back() == ';') a.pop_back();
    Op gate = Op::Not;
    int x, y;
    if (a[0] == '~') {
        x = y = NodeOf(a.substr(1));
    } else {
        words >> op >> b;
        if (b.empty() || b.back() != ';') return false;
        b.pop_back();
        if (op == "&" && b[0] == '~') {
            gate = Op::AndNot;
            b.erase(0, 1);
        } else if (op == "&") gate = Op::And;
        else if (op == "|") gate = Op::Or;
        else if (op == "^") gate = Op::Xor;
        else return false;
        x = NodeOf(a);
        y = NodeOf(b);
    }
    const int next = static_cast<int>(box.circuit.Nodes().size());
    if (x < 0 || y < 0 || x >= next || y >= next || NodeOf(name) != next) return false;
    // Add would merge a gate equal to an earlier one and shift the numbering; a header never has one.
    return box.circuit.Add(gate, x, y) == next;
}

}  // namespace

bool ReadHeader(const std::string& text, std::array<BoxCircuit, 8>& boxes, std::string& command) {
    static const std::string kCommandMark = "//   build/bin/vantrel_sbox_circuits ";
    static const std::string kBoxMark = "inline void SBoxCircuit";
    std::istringstream lines(text);
    std::string line;
    int box = -1, seen = 0;
    command.clear();
    while (std::getline(lines, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        const std::string body = at == std::string::npos ? "" : line.substr(at);
        if (body.compare(0, kCommandMark.size(), kCommandMark) == 0) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string.
            if (!command.empty()) command.append("\n");
            command.append(body, kCommandMark.size(), std::string::npos);
        } else if (body.compare(0, kBoxMark.size(), kBoxMark) == 0 && body.size() > kBoxMark.size() &&
                   body[kBoxMark.size()] >= '0' && body[kBoxMark.size()] <= '7') {
            box = body[kBoxMark.size()] - '0';
            boxes[static_cast<std::size_t>(box)] = BoxCircuit{Circuit(), {-1, -1, -1, -1}};
            ++seen;
        } else if (box >= 0 && body.compare(0, 6, "const ") == 0) {
            if (!AddGate(body, boxes[static_cast<std::size_t>(box)])) return false;
        } else if (box >= 0 && body.compare(0, 4, "out[") == 0 && body.size() > 8) {
            const int bit = body[4] - '0';
            const std::size_t eq = body.find("= ");
            if (bit < 0 || bit > 3 || eq == std::string::npos) return false;
            std::string name = body.substr(eq + 2);
            if (!name.empty() && name.back() == ';') name.pop_back();
            const int node = NodeOf(name);
            if (node < 0 || node >= static_cast<int>(boxes[static_cast<std::size_t>(box)].circuit.Nodes().size()))
                return false;
            boxes[static_cast<std::size_t>(box)].outputs[static_cast<std::size_t>(bit)] = node;
        } else if (body == "}") {
            box = -1;
        }
    }
    if (seen != 8 || command.empty()) return false;
    for (const BoxCircuit& b : boxes)
        for (const int o : b.outputs)
            if (o < 0) return false;
    return true;
}

}  // namespace vantrel::sboxgen
