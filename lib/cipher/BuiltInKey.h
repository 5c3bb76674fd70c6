// The key built into the library.
#pragma once

#include <string_view>

namespace vantrel {

// Every cipher text is made under this key; only its first eight bytes take part in the schedule. Its
// schedules, and their bitsliced forms, are computed by the compiler (cipher/BlockRun.cpp).
inline constexpr std::string_view BuiltInKey = "mole52KWD";

}  // namespace vantrel
