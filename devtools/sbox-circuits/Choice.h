// The random choices of a search: a generator that gives the same numbers with every toolchain, and a
// chooser that replays a fixed prefix of choices before drawing random ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantrel::sboxgen {

// splitmix64: our own generator rather than <random>'s distributions, whose results differ between
// standard libraries, so the output file does not depend on the toolchain.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Supplies the choices of one construction: a fixed prefix first, then random ones. Records every
// choice and how many options it had, so that a construction can be replayed and varied at one step.
class Chooser {
public:
    Chooser(const std::vector<int>& prefix, Rng& rng) : prefix_(prefix), rng_(rng) {}

    int Choose(int options) {
        const std::size_t k = taken.size();
        const int c = k < prefix_.size() ? prefix_[k] % options : rng_.Below(options);
        taken.push_back(c);
        counts.push_back(options);
        return c;
    }

    std::vector<int> taken;
    std::vector<int> counts;

private:
    const std::vector<int>& prefix_;
    Rng& rng_;
};

// One construction of a circuit for a box: the circuit and the choices that made it.
template <class Box>
struct Construction {
    Box box;
    std::vector<int> taken;
    std::vector<int> counts;
};

// Nested Monte Carlo search of depth one: at each step, every option is tried with a random
// completion, and the step is fixed to the choice of the best circuit seen so far. `construct(prefix)`
// builds one circuit, its choices taken from `prefix` and then at random.
template <class Box, class Construct>
Construction<Box> NestedSearch(Construct construct) {
    std::vector<int> prefix;
    Construction<Box> best = construct(prefix);
    for (std::size_t step = 0; step < best.taken.size(); ++step) {
        const int options = best.counts[step];
        for (int c = 0; c < options; ++c) {
            prefix.push_back(c);
            Construction<Box> candidate = construct(prefix);
            prefix.pop_back();
            if (candidate.box.circuit.GateCount() < best.box.circuit.GateCount()) best = std::move(candidate);
        }
        prefix.push_back(best.taken[step]);
    }
    return best;
}

}  // namespace vantrel::sboxgen
