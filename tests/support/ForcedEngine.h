// Test helper: the engine choices of cipher/BlockRun.h that this machine runs, each forced for as long as
// a ForcedEngine object lives: the run engine through its switch in cipher/BlockRun.h, the CPU level
// through ForcedCpuLevel. Tests force an engine only while they run single-threaded.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cipher/BlockRun.h"
#include "cpu/CpuFeatures.h"
#include "tests/support/ForcedCpuLevel.h"

namespace vantrel::test {

struct EngineChoice {
    RunEngine engine;
    CpuLevel level;  // for the armour too, and for the bitsliced kernel where the engine uses it

    std::string Name() const {
        if (engine == RunEngine::WordOnly) return "WordOnly";
        return std::string(engine == RunEngine::Measured ? "Measured_" : "BitslicedOnly_") + CpuLevelName(level);
    }
};

// Test failures name a choice as its test does.
inline void PrintTo(const EngineChoice& choice, std::ostream* out) { *out << choice.Name(); }

// The reference that the other choices are held to: the word engine alone, with the portable armour.
inline constexpr EngineChoice kWordOnly{RunEngine::WordOnly, CpuLevel::Portable};

// The word engine alone, then every level this CPU runs both split as measured and bitsliced throughout.
inline std::vector<EngineChoice> SupportedEngineChoices() {
    std::vector<EngineChoice> choices = {kWordOnly};
    for (const auto level : SupportedCpuLevels()) {
        choices.push_back({RunEngine::Measured, level});
        choices.push_back({RunEngine::BitslicedOnly, level});
    }
    return choices;
}

class ForcedEngine {
public:
    explicit ForcedEngine(const EngineChoice& choice) : level_(choice.level) { ForceRunEngine(choice.engine); }
    ~ForcedEngine() { ForceRunEngine(RunEngine::Measured); }
    ForcedEngine(const ForcedEngine&) = delete;
    ForcedEngine& operator=(const ForcedEngine&) = delete;

private:
    ForcedCpuLevel level_;
};

}  // namespace vantrel::test
