// Decrypt on any cipher text and key a host might pass: cut texts, text in another code page, junk.
// The input is "<cipher text>\0<key>"; without a zero byte the key is NULL. The pointer form cannot
// carry a zero inside either argument, so the first zero is the natural place to split.
#include <string>

#include "VantrelCodec.h"
#include "tests/fuzz/FuzzTarget.h"

using vantrel::fuzz::Check;
using vantrel::fuzz::ExactCString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = vantrel::fuzz::Bytes(data, size);
    const std::size_t cut = input.find('\0');
    const std::string_view cipher = input.substr(0, cut);
    const bool hasKey = cut != std::string_view::npos;
    std::string_view key = hasKey ? input.substr(cut + 1) : std::string_view();
    key = key.substr(0, key.find('\0'));

    const auto cipherArg = ExactCString(cipher);
    const auto keyArg = ExactCString(key);
    char* result = Decrypt(cipherArg.get(), hasKey ? keyArg.get() : nullptr);
    Check(result != nullptr, "Decrypt returned NULL with memory to spare");

    // The pointer form shows the byte-string form's result up to its first zero.
    const std::string padded = _Decrypt(std::string(cipher), std::string(key));
    Check(padded.size() % 8 == 0, "_Decrypt gave a partial block");
    Check(std::string_view(result) == std::string_view(padded.c_str()), "Decrypt and _Decrypt disagree");
    FreeResult(result);
    return 0;
}
