// Test helper: caps every component at one CPU level, through the switch of cpu/CpuFeatures.h, for as
// long as a ForcedCpuLevel object lives. Tests force a level only while they run single-threaded.
#pragma once

#include <optional>
#include <ostream>

#include "cpu/CpuFeatures.h"

namespace vantrel {

// Test failures name a level by its word.
inline void PrintTo(CpuLevel level, std::ostream* out) { *out << CpuLevelName(level); }

}  // namespace vantrel

namespace vantrel::test {

class ForcedCpuLevel {
public:
    explicit ForcedCpuLevel(std::optional<CpuLevel> level) { forced_ = ForceCpuLevel(level); }
    ~ForcedCpuLevel() { ForceCpuLevel(std::nullopt); }
    ForcedCpuLevel(const ForcedCpuLevel&) = delete;
    ForcedCpuLevel& operator=(const ForcedCpuLevel&) = delete;

    // False when this CPU does not run the level; every component then runs at the widest.
    bool forced() const { return forced_; }

private:
    bool forced_;
};

}  // namespace vantrel::test
