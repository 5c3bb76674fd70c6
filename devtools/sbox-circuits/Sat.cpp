/*
 * Writes clauses in DIMACS form into a temporary file, runs the `cadical` program on it through
 * popen and reads its status and value lines back into a model. The variable count, clause count
 * and the flat literal list are kept together by Add and NewVariable, so the header line Solve
 * writes matches the clauses.
 */
#include "Sat.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::sboxgen {

void Cnf::Add(const int* begin, const int* end) {
    literals_.insert(literals_.end(), begin, end);
    // The 0 ends the clause, and Solve prints it as the line break.
    literals_.push_back(0);
    ++clauses_;
}

void Cnf::ExactlyOne(const std::vector<int>& literals) {
    Add(literals);
    // Pairwise at-most-one: four literals give one clause plus six binary ones.
    for (std::size_t i = 0; i < literals.size(); ++i)
        for (std::size_t j = i + 1; j < literals.size(); ++j) Add({-literals[i], -literals[j]});
}

Cnf::Result Cnf::Solve(long conflicts, std::vector<bool>& model) const {
    char path[] = "/tmp/vantrel-sbox-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return Result::Unknown;
    FILE* file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(path);
        return Result::Unknown;
    }
    std::fprintf(file, "p cnf %d %d\n", variables_, clauses_);
    // The 0 ending each clause prints "0\n", closing that clause's line.
    for (const int literal : literals_) std::fprintf(file, literal ? "%d " : "0\n", literal);
    const bool written = std::fclose(file) == 0;
    Result result = Result::Unknown;
    const std::string command = "cadical -q -c " + std::to_string(conflicts) + " " + path;
    if (FILE* solver = written ? popen(command.c_str(), "r") : nullptr) {
        // Indexed by variable number directly, so entry 0 is unused and variables not named stay
        // false.
        model.assign(static_cast<std::size_t>(variables_) + 1, false);
        char line[4096];
        std::string token;
        while (std::fgets(line, sizeof line, solver)) {
            const std::string text(line);
            // Without either status line, the result stays Unknown.
            if (text.rfind("s SATISFIABLE", 0) == 0) result = Result::Satisfiable;
            else if (text.rfind("s UNSATISFIABLE", 0) == 0) result = Result::Unsatisfiable;
            else if (text.rfind("v ", 0) == 0) {
                // The solver writes short value lines, so no number is cut at the buffer's end.
                for (char* at = line + 1; *at;) {
                    char* end;
                    const long v = std::strtol(at, &end, 10);
                    if (end == at) break;
                    // Negative literals leave the entry false, and out-of-range numbers are
                    // skipped.
                    if (v > 0 && v <= variables_) model[static_cast<std::size_t>(v)] = true;
                    at = end;
                }
            }
        }
        pclose(solver);
    }
    unlink(path);
    return result;
}

bool SolverAvailable() {
    FILE* solver = popen("cadical --version 2>/dev/null", "r");
    if (!solver) return false;
    char line[256];
    const bool printed = std::fgets(line, sizeof line, solver) != nullptr;
    // Needs both a zero exit status and at least one printed line.
    return pclose(solver) == 0 && printed;
}

}  // namespace vantrel::sboxgen
