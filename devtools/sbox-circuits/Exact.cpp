#include "Exact.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "Choice.h"
#include "Resynth.h"
#include "Sat.h"

namespace vantrel::sboxgen {
namespace {

// Larger windows save more when they save, but the solver proves fewer of them minimal in time.
constexpr int kWindowGates = 8;
// Each row of the relation lists which of the 2^outputs values of the window's outputs will do.
constexpr int kWindowOutputs = 6;
// Nodes outside the window, other than its operands and the inputs, that the new gates may read.
constexpr int kExtraDivisors = 6;
constexpr long kConflicts = 100000;

struct Window {
    std::vector<bool> inside;  // per node
    std::vector<bool> after;   // per node: outside, and reads the window through some path
    std::vector<int> gates;
    std::vector<int> outputs;   // gates of the window read outside it, or outputs of the circuit
    std::vector<int> divisors;  // nodes the new gates may read: none of them reads the window
};

bool IsCircuitOutput(const std::array<int, 4>& outputs, int node) {
    return std::find(outputs.begin(), outputs.end(), node) != outputs.end();
}

// Grows a window of a few gates from a random gate, through operands and readers, then closes it:
// every gate on a path between two of its gates joins (else the new gates could not be placed), and
// so does every gate read only by it (it dies with the window). False if it grew too large.
bool ChooseWindow(const std::vector<Node>& nodes, const std::array<int, 4>& outputs, Rng& rng, Window& w) {
    const std::size_t n = nodes.size();
    std::vector<std::vector<int>> readers(n);
    for (std::size_t i = kInputCount; i < n; ++i)
        for (const int o : OperandsOf(nodes, i)) readers[static_cast<std::size_t>(o)].push_back(static_cast<int>(i));

    w = Window{};
    w.inside.assign(n, false);
    const int root = kInputCount + rng.Below(static_cast<int>(n) - kInputCount);
    const int size = 3 + rng.Below(kWindowGates - 2);
    w.inside[static_cast<std::size_t>(root)] = true;
    std::vector<int> members{root};
    while (static_cast<int>(members.size()) < size) {
        std::vector<int> next;
        for (const int m : members) {
            for (const int o : OperandsOf(nodes, static_cast<std::size_t>(m)))
                if (o >= kInputCount && !w.inside[static_cast<std::size_t>(o)]) next.push_back(o);
            for (const int r : readers[static_cast<std::size_t>(m)])
                if (!w.inside[static_cast<std::size_t>(r)]) next.push_back(r);
        }
        if (next.empty()) break;
        const int pick = next[static_cast<std::size_t>(rng.Below(static_cast<int>(next.size())))];
        w.inside[static_cast<std::size_t>(pick)] = true;
        members.push_back(pick);
    }

    // Nodes are in topological order, so one pass each way finds what reads and what feeds the window.
    std::vector<bool> reads(n, false), feeds(n, false);
    for (std::size_t i = kInputCount; i < n; ++i)
        for (const int o : OperandsOf(nodes, i))
            reads[i] = reads[i] || w.inside[static_cast<std::size_t>(o)] || reads[static_cast<std::size_t>(o)];
    for (std::size_t i = n; i-- > 0;)
        for (const int r : readers[i])
            feeds[i] = feeds[i] || w.inside[static_cast<std::size_t>(r)] || feeds[static_cast<std::size_t>(r)];
    for (std::size_t i = kInputCount; i < n; ++i)
        if (reads[i] && feeds[i]) w.inside[i] = true;
    for (std::size_t i = n; i-- > kInputCount;) {
        if (w.inside[i] || readers[i].empty() || IsCircuitOutput(outputs, static_cast<int>(i))) continue;
        bool onlyInside = true;
        for (const int r : readers[i]) onlyInside = onlyInside && w.inside[static_cast<std::size_t>(r)];
        if (onlyInside) w.inside[i] = true;
    }

    w.after.assign(n, false);
    for (std::size_t i = kInputCount; i < n; ++i) {
        if (w.inside[i]) {
            w.gates.push_back(static_cast<int>(i));
            continue;
        }
        for (const int o : OperandsOf(nodes, i))
            w.after[i] = w.after[i] || w.inside[static_cast<std::size_t>(o)] || w.after[static_cast<std::size_t>(o)];
    }
    if (static_cast<int>(w.gates.size()) > kWindowGates + 2) return false;

    std::vector<bool> divisor(n, false);
    for (int i = 0; i < kInputCount; ++i) divisor[static_cast<std::size_t>(i)] = true;
    for (const int g : w.gates) {
        bool readOutside = IsCircuitOutput(outputs, g);
        for (const int r : readers[static_cast<std::size_t>(g)])
            readOutside = readOutside || !w.inside[static_cast<std::size_t>(r)];
        if (readOutside) w.outputs.push_back(g);
        for (const int o : OperandsOf(nodes, static_cast<std::size_t>(g)))
            if (!w.inside[static_cast<std::size_t>(o)]) divisor[static_cast<std::size_t>(o)] = true;
    }
    if (static_cast<int>(w.outputs.size()) > kWindowOutputs) return false;
    std::vector<int> others;
    for (std::size_t i = kInputCount; i < n; ++i)
        if (!divisor[i] && !w.inside[i] && !w.after[i]) others.push_back(static_cast<int>(i));
    for (int extra = 0; extra < kExtraDivisors && !others.empty(); ++extra) {
        const auto k = static_cast<std::size_t>(rng.Below(static_cast<int>(others.size())));
        divisor[static_cast<std::size_t>(others[k])] = true;
        others.erase(others.begin() + static_cast<long>(k));
    }
    for (std::size_t i = 0; i < n; ++i)
        if (divisor[i]) w.divisors.push_back(static_cast<int>(i));
    return true;
}

// One row of the relation: the divisors' values on some inputs (bit j: divisor j), and which values
// of the window's outputs will do there (bit v: output k takes bit k of v).
struct Row {
    std::uint64_t divisors;
    std::uint64_t allowed;
};

// The rows that constrain the window: inputs on which the divisors agree share a row, which allows
// only what all of them allow; a row that allows everything is left out.
std::vector<Row> Relation(int box, const std::vector<Node>& nodes, const std::array<int, 4>& outputs, const Window& w) {
    const std::vector<Truth> values = Simulate(nodes, -1);
    const std::size_t vectors = std::size_t{1} << w.outputs.size();
    const std::uint64_t everything = vectors == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << vectors) - 1;
    std::vector<Truth> fine(vectors);
    for (std::size_t v = 0; v < vectors; ++v) {
        std::vector<Truth> x = values;
        for (std::size_t k = 0; k < w.outputs.size(); ++k)
            x[static_cast<std::size_t>(w.outputs[k])] = (v >> k & 1) ? kAllInputs : 0;
        for (std::size_t i = kInputCount; i < nodes.size(); ++i)
            if (w.after[i])
                x[i] = Apply(nodes[i].op, x[static_cast<std::size_t>(nodes[i].a)],
                             x[static_cast<std::size_t>(nodes[i].b)]);
        Truth ok = kAllInputs;
        for (int bit = 0; bit < 4; ++bit)
            ok &= ~(x[static_cast<std::size_t>(outputs[static_cast<std::size_t>(bit)])] ^ TargetTruth(box, bit));
        fine[v] = ok;
    }
    std::map<std::uint64_t, std::uint64_t> rows;
    for (int input = 0; input < 64; ++input) {
        std::uint64_t key = 0, allowed = 0;
        for (std::size_t j = 0; j < w.divisors.size(); ++j)
            key |= (values[static_cast<std::size_t>(w.divisors[j])] >> input & 1) << j;
        for (std::size_t v = 0; v < vectors; ++v) allowed |= (fine[v] >> input & 1) << v;
        const auto [it, fresh] = rows.emplace(key, allowed);
        if (!fresh) it->second &= allowed;
    }
    std::vector<Row> result;
    for (const auto& [key, allowed] : rows)
        if (allowed != everything) result.push_back({key, allowed});
    return result;
}

// A gate of a replacement: operands below the divisor count name divisors, the others new gates.
struct Gate {
    Op op;
    int a;
    int b;
};

// The functions a gate may take, as f(0,0) | f(0,1) << 1 | f(1,0) << 2 | f(1,1) << 3 of its operands
// (a, b) with a numbered below b, and what each is in the circuit's gates.
struct Form {
    int table;
    Op op;
    bool swap;   // the circuit's gate reads (b, a)
    bool onlyB;  // a NOT of b
};
constexpr Form kForms[] = {
    {8, Op::And, false, false},   {14, Op::Or, false, false}, {6, Op::Xor, false, false}, {4, Op::AndNot, false, false},
    {2, Op::AndNot, true, false}, {3, Op::Not, false, false}, {5, Op::Not, false, true},
};

// `gates` new gates over the divisors that meet every row, within the solver's limit; `top[k]` is
// the node (numbered as the operands of Gate) that gives output k.
Cnf::Result Synthesize(const Window& w, const std::vector<Row>& rows, int gates, std::vector<Gate>& result,
                       std::vector<int>& top) {
    const int d = static_cast<int>(w.divisors.size());
    const int nodes = d + gates;
    const std::size_t rowCount = rows.size();
    Cnf cnf;
    const auto fresh = [&](std::size_t count) {
        std::vector<int> v(count);
        for (int& x : v) x = cnf.NewVariable();
        return v;
    };
    std::vector<std::vector<int>> first(gates), second(gates), table(gates), value(gates), valueA(gates), valueB(gates);
    for (int i = 0; i < gates; ++i) {
        const auto g = static_cast<std::size_t>(i);
        first[g] = fresh(static_cast<std::size_t>(d + i));
        second[g] = fresh(static_cast<std::size_t>(d + i));
        table[g] = fresh(4);
        value[g] = fresh(rowCount);
        valueA[g] = fresh(rowCount);
        valueB[g] = fresh(rowCount);
        cnf.ExactlyOne(first[g]);
        cnf.ExactlyOne(second[g]);
        for (int j = 0; j < d + i; ++j)
            for (int l = 0; l <= j; ++l)
                cnf.Add({-first[g][static_cast<std::size_t>(j)], -second[g][static_cast<std::size_t>(l)]});
        for (int t = 0; t < 16; ++t) {
            bool allowed = false;
            for (const Form& f : kForms) allowed = allowed || f.table == t;
            if (allowed) continue;
            std::vector<int> clause;
            for (std::size_t q = 0; q < 4; ++q) clause.push_back((t >> q & 1) ? -table[g][q] : table[g][q]);
            cnf.Add(clause);
        }
    }
    // Gates in a canonical order, which a circuit can always be put in (place each next the ready gate
    // of smallest operand pair): each gate reads the one before it or has no smaller an operand pair,
    // compared by second operand and then first. Without it, the solver would refute every order of
    // the same gates one by one.
    for (int i = 0; i + 1 < gates; ++i) {
        const auto g = static_cast<std::size_t>(i);
        for (int l = 0; l < d + i; ++l) {
            const int nextSecond = second[g + 1][static_cast<std::size_t>(l)];
            for (int m = l + 1; m < d + i; ++m) cnf.Add({-nextSecond, -second[g][static_cast<std::size_t>(m)]});
            for (int f = 0; f < l; ++f)
                for (int m = f + 1; m < l; ++m)
                    cnf.Add({-nextSecond, -second[g][static_cast<std::size_t>(l)],
                             -first[g + 1][static_cast<std::size_t>(f)], -first[g][static_cast<std::size_t>(m)]});
        }
    }
    // select[j] -> (x == node j on row r), for every node j that `select` may choose; a divisor's
    // value there is known.
    const auto bind = [&](const std::vector<int>& select, int x, std::size_t r) {
        for (std::size_t j = 0; j < select.size(); ++j) {
            const int s = select[j];
            if (static_cast<int>(j) < d) {
                cnf.Add({-s, (rows[r].divisors >> j & 1) ? x : -x});
            } else {
                const int y = value[j - static_cast<std::size_t>(d)][r];
                cnf.Add({-s, -y, x});
                cnf.Add({-s, y, -x});
            }
        }
    };
    for (int i = 0; i < gates; ++i) {
        const auto g = static_cast<std::size_t>(i);
        for (std::size_t r = 0; r < rowCount; ++r) {
            bind(first[g], valueA[g][r], r);
            bind(second[g], valueB[g][r], r);
            for (int p = 0; p < 2; ++p)
                for (int q = 0; q < 2; ++q) {
                    const int a = p ? -valueA[g][r] : valueA[g][r];
                    const int b = q ? -valueB[g][r] : valueB[g][r];
                    const int f = table[g][static_cast<std::size_t>(p * 2 + q)];
                    cnf.Add({a, b, -value[g][r], f});
                    cnf.Add({a, b, value[g][r], -f});
                }
        }
    }
    const std::size_t outputs = w.outputs.size();
    std::vector<std::vector<int>> select(outputs), out(outputs);
    for (std::size_t k = 0; k < outputs; ++k) {
        select[k] = fresh(static_cast<std::size_t>(nodes));
        out[k] = fresh(rowCount);
        cnf.ExactlyOne(select[k]);
        for (std::size_t r = 0; r < rowCount; ++r) bind(select[k], out[k][r], r);
    }
    for (std::size_t r = 0; r < rowCount; ++r)
        for (std::size_t v = 0; v < (std::size_t{1} << outputs); ++v) {
            if (rows[r].allowed >> v & 1) continue;
            std::vector<int> clause;
            for (std::size_t k = 0; k < outputs; ++k) clause.push_back((v >> k & 1) ? -out[k][r] : out[k][r]);
            cnf.Add(clause);
        }
    // Every new gate is read: a smaller circuit would otherwise pass as one of this size.
    for (int i = 0; i < gates; ++i) {
        std::vector<int> clause;
        for (int later = i + 1; later < gates; ++later) {
            clause.push_back(first[static_cast<std::size_t>(later)][static_cast<std::size_t>(d + i)]);
            clause.push_back(second[static_cast<std::size_t>(later)][static_cast<std::size_t>(d + i)]);
        }
        for (std::size_t k = 0; k < outputs; ++k) clause.push_back(select[k][static_cast<std::size_t>(d + i)]);
        cnf.Add(clause);
    }

    std::vector<bool> model;
    const Cnf::Result answer = cnf.Solve(kConflicts, model);
    if (answer != Cnf::Result::Satisfiable) return answer;
    const auto chosen = [&](const std::vector<int>& vars) {
        for (std::size_t j = 0; j < vars.size(); ++j)
            if (model[static_cast<std::size_t>(vars[j])]) return static_cast<int>(j);
        return -1;
    };
    result.clear();
    for (int i = 0; i < gates; ++i) {
        const auto g = static_cast<std::size_t>(i);
        int t = 0;
        for (std::size_t q = 0; q < 4; ++q) t |= model[static_cast<std::size_t>(table[g][q])] << q;
        const int a = chosen(first[g]), b = chosen(second[g]);
        for (const Form& f : kForms) {
            if (f.table != t) continue;
            if (f.op == Op::Not) result.push_back({Op::Not, f.onlyB ? b : a, f.onlyB ? b : a});
            else result.push_back({f.op, f.swap ? b : a, f.swap ? a : b});
        }
    }
    top.clear();
    for (std::size_t k = 0; k < outputs; ++k) top.push_back(chosen(select[k]));
    return answer;
}

// One attempt: a window, and the fewest gates that replace it. Returns the smaller circuit, or false.
bool Attempt(int box, const BoxCircuit& current, Rng& rng, BoxCircuit& smaller) {
    std::vector<Node> nodes = current.circuit.Nodes();
    std::array<int, 4> outputs = current.outputs;
    Window w;
    if (!ChooseWindow(nodes, outputs, rng, w)) return false;
    const std::vector<Row> rows = Relation(box, nodes, outputs, w);
    std::vector<Gate> best, gates;
    std::vector<int> bestTop, top;
    bool found = false;
    for (int count = static_cast<int>(w.gates.size()) - 1; count >= 0; --count) {
        if (Synthesize(w, rows, count, gates, top) != Cnf::Result::Satisfiable) break;
        best = gates;
        bestTop = top;
        found = true;
    }
    if (!found) return false;

    const int d = static_cast<int>(w.divisors.size());
    const int base = static_cast<int>(nodes.size());
    const auto place = [&](int operand) {
        return operand < d ? w.divisors[static_cast<std::size_t>(operand)] : base + operand - d;
    };
    for (const Gate& g : best) nodes.push_back({g.op, place(g.a), place(g.b), 0});
    std::vector<int> replacement(static_cast<std::size_t>(base), -1);
    for (std::size_t k = 0; k < w.outputs.size(); ++k)
        replacement[static_cast<std::size_t>(w.outputs[k])] = place(bestTop[k]);
    const auto redirect = [&](int& operand) {
        if (operand < base && replacement[static_cast<std::size_t>(operand)] >= 0)
            operand = replacement[static_cast<std::size_t>(operand)];
    };
    for (int i = kInputCount; i < base; ++i) {
        if (w.inside[static_cast<std::size_t>(i)]) continue;
        redirect(nodes[static_cast<std::size_t>(i)].a);
        redirect(nodes[static_cast<std::size_t>(i)].b);
    }
    for (int& o : outputs) redirect(o);
    smaller = Reassembled(nodes, outputs);
    for (int bit = 0; bit < 4; ++bit)
        if (smaller.circuit.Nodes()[static_cast<std::size_t>(smaller.outputs[static_cast<std::size_t>(bit)])].value !=
            TargetTruth(box, bit))
            return false;
    return smaller.circuit.GateCount() < current.circuit.GateCount();
}

}  // namespace

BoxCircuit ExactlyResynthesized(int box, const BoxCircuit& start, int attempts, std::uint64_t seed) {
    Rng rng(seed);
    BoxCircuit current = start;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        BoxCircuit smaller;
        if (Attempt(box, current, rng, smaller)) current = std::move(smaller);
    }
    return current;
}

}  // namespace vantrel::sboxgen
