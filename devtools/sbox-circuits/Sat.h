// Formulas in conjunctive normal form, solved by an external SAT solver: the command-line program of
// CaDiCaL, `cadical` (Debian's package of that name), found on PATH.
#pragma once

#include <initializer_list>
#include <vector>

namespace vantrel::sboxgen {

class Cnf {
public:
    enum class Result { Satisfiable, Unsatisfiable, Unknown };

    // A fresh variable, numbered from 1 as in DIMACS; a literal is a variable or its negation.
    int NewVariable() { return ++variables_; }

    void Add(std::initializer_list<int> clause) { Add(clause.begin(), clause.end()); }
    void Add(const std::vector<int>& clause) { Add(clause.data(), clause.data() + clause.size()); }

    // Exactly one of `literals` is true.
    void ExactlyOne(const std::vector<int>& literals);

    // Solves within `conflicts` conflicts, a limit that, unlike one of time, gives the same answer on
    // every machine. When satisfiable, model[v] is the value of variable v. Unknown also when the
    // solver cannot be run.
    Result Solve(long conflicts, std::vector<bool>& model) const;

private:
    void Add(const int* begin, const int* end);

    int variables_ = 0;
    int clauses_ = 0;
    std::vector<int> literals_;  // the clauses one after another, each ended by a 0
};

// Whether the solver can be run at all.
bool SolverAvailable();

}  // namespace vantrel::sboxgen
