// Which armour codec runs: the portable one, or a vector one that this build and this CPU can run,
// and an internal switch that tests and the benchmark use to force one. The library itself always
// runs the widest. Nothing here is exported, and the choice never depends on the environment.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace vantrel {

enum class ArmourPath {
    Portable,  // on any CPU: writing on 64-bit words, reading 32-byte chunks with SSE2 where the target has it
    Avx2,      // 32-byte chunks with AVX2
    Vbmi2,     // 64-byte chunks with AVX-512 BW, VBMI and VBMI2 (byte permutes, compress and expand)
};

inline constexpr std::array<ArmourPath, 3> AllArmourPaths = {ArmourPath::Portable, ArmourPath::Avx2,
                                                             ArmourPath::Vbmi2};

// A short name for messages, test names and the benchmark: "Portable", "Avx2", "Vbmi2".
const char* ArmourPathName(ArmourPath path);

// True when this build holds the codec of `path` and the CPU (and its OS) can run it.
bool ArmourPathSupported(ArmourPath path);

// The supported paths, narrowest first.
std::vector<ArmourPath> SupportedArmourPaths();

// From now on, in every thread, runs the armour on `path`, or on the widest supported path for
// std::nullopt (the default). Refuses an unsupported path: returns false and changes nothing.
bool ForceArmourPath(std::optional<ArmourPath> path);

// The path the armour runs on now. Allocates nothing.
ArmourPath CurrentArmourPath();

}  // namespace vantrel
