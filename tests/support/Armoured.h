// Test helper: cipher texts written in the tests as plain Base64, turned into the armoured bytes the
// library writes.
#pragma once

#include <string>

namespace vantrel::test {

inline std::string Armoured(const std::string& base64) {
    std::string out;
    for (char c : base64) {
        if (c == '+') out += "\xEB\xAD";
        else if (c == '/') out += "\xEB\xAE";
        else if (c == '=') out += "\xEB\xB0";
        else out += c;
    }
    return out;
}

}  // namespace vantrel::test
