// Test helper: the message layer's engine choices that this machine can run, each forced through the
// internal switches of cipher/bitslice/EngineSelect.h for as long as a ForcedEngine object lives. Tests force
// an engine only while they run single-threaded, as EngineSelect.h asks.
#pragma once

#include <string>
#include <vector>

#include "cipher/bitslice/EngineSelect.h"

namespace vantrel::test {

struct EngineChoice {
    RunEngine engine;
    BitsliceWidth width;  // unused by RunEngine::WordOnly

    std::string Name() const {
        if (engine == RunEngine::WordOnly) return "WordOnly";
        return std::string(engine == RunEngine::Measured ? "Measured" : "BitslicedOnly") + BitsliceWidthName(width);
    }
};

// The word engine alone, then every supported width both split as measured and bitsliced throughout.
inline std::vector<EngineChoice> SupportedEngineChoices() {
    std::vector<EngineChoice> choices = {{RunEngine::WordOnly, BitsliceWidth::Bits128}};
    for (const auto width : SupportedBitsliceWidths()) {
        choices.push_back({RunEngine::Measured, width});
        choices.push_back({RunEngine::BitslicedOnly, width});
    }
    return choices;
}

class ForcedEngine {
public:
    explicit ForcedEngine(const EngineChoice& choice) {
        ForceRunEngine(choice.engine);
        ForceBitsliceWidth(choice.width);
    }
    ~ForcedEngine() {
        ForceRunEngine(RunEngine::Measured);
        ForceBitsliceWidth(std::nullopt);
    }
    ForcedEngine(const ForcedEngine&) = delete;
    ForcedEngine& operator=(const ForcedEngine&) = delete;
};

}  // namespace vantrel::test
