// The inspection of damaged cipher texts on any input: it never faults; a clean or damaged text is
// never changed by a repair; a repaired text inspects clean; and a repair that the report does not
// flag as changing the text deciphers exactly as the text did. The input is
// "<key length byte><key><text>": a key length of 0 inspects without a key.
#include <algorithm>
#include <string>

#include "VantrelCodec.h"
#include "tests/fuzz/FuzzTarget.h"

using vantrel::fuzz::Check;

namespace {

// Takes the length by pointer, so that it is read after the call that sets it.
std::string Take(char* result, const std::size_t* length) {
    Check(result != nullptr, "NULL with memory to spare");
    std::string s(result, *length);
    FreeResult(result);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = vantrel::fuzz::Bytes(data, size);
    if (input.empty()) return 0;
    const std::size_t keyLength = std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 12, input.size() - 1);
    const std::string key(input.substr(1, keyLength));
    const std::string text(input.substr(1 + keyLength));
    const auto exact = vantrel::fuzz::ExactCString(text);
    const char* keyBytes = key.empty() ? nullptr : key.data();

    std::size_t length = 0;
    const std::string report = Take(VantrelInspect(exact.get(), text.size(), keyBytes, key.size(), &length), &length);
    int status = -1;
    const std::string repaired =
        Take(VantrelRepair(exact.get(), text.size(), keyBytes, key.size(), &length, &status), &length);
    Check(report.rfind(status == 0   ? R"({"status":"clean")"
                       : status == 1 ? R"({"status":"repairable")"
                                     : R"({"status":"damaged")",
                       0) == 0,
          "the report and the repair's status disagree");
    if (status != 1) {
        Check(repaired == text, "a clean or damaged text was changed");
        return 0;
    }
    int again = -1;
    const std::string twice =
        Take(VantrelRepair(repaired.data(), repaired.size(), keyBytes, key.size(), &length, &again), &length);
    Check(again == 0 && twice == repaired, "a repaired text does not inspect clean");
    if (report.find(R"("changes":false)") != std::string::npos) {
        const std::string k = key.empty() ? std::string("mole52KWD") : key;
        const std::string before =
            Take(VantrelDecryptBytes(text.data(), text.size(), k.data(), k.size(), &length), &length);
        const std::string after =
            Take(VantrelDecryptBytes(repaired.data(), repaired.size(), k.data(), k.size(), &length), &length);
        Check(before == after, "a repair said to change nothing deciphers differently");
    }
    return 0;
}
