// Test helper: runs the armour on one path, through the internal switch of armour/ArmourDispatch.h, for
// as long as a ForcedArmourPath object lives. Tests force a path only while they run single-threaded.
#pragma once

#include "armour/ArmourDispatch.h"

namespace vantrel::test {

class ForcedArmourPath {
public:
    explicit ForcedArmourPath(ArmourPath path) { forced_ = ForceArmourPath(path); }
    ~ForcedArmourPath() { ForceArmourPath(std::nullopt); }
    ForcedArmourPath(const ForcedArmourPath&) = delete;
    ForcedArmourPath& operator=(const ForcedArmourPath&) = delete;

    // False when this build or CPU cannot run the path; the armour then runs on the widest.
    bool forced() const { return forced_; }

private:
    bool forced_;
};

}  // namespace vantrel::test
