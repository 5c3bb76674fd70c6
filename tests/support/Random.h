// Test helpers: random byte strings, and random damage to a text.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace vantrel::test {

inline std::string RandomBytes(std::mt19937& rng, std::size_t n) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// `text` with up to `maxEdits` bytes replaced, inserted or removed. New bytes come mostly from
// `likely` (the bytes a decoder treats specially), sometimes from anywhere.
inline std::string Damaged(std::string text, std::mt19937& rng, std::string_view likely, std::size_t maxEdits) {
    for (std::size_t edits = rng() % (maxEdits + 1); edits > 0 && !text.empty(); --edits) {
        const std::size_t at = rng() % text.size();
        const char c = rng() % 4 ? likely[rng() % likely.size()] : static_cast<char>(rng() & 0xFF);
        switch (rng() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1); break;
        }
    }
    return text;
}

}  // namespace vantrel::test
