// Any text enciphered and deciphered under the built-in key comes back: through the byte-string
// form with every byte, zeros included, plus zero padding to whole blocks; through the pointer form
// up to its first zero byte.
#include <string>

#include "interface/Message.h"
#include "VantrelCodec.h"
#include "tests/fuzz/FuzzTarget.h"

using vantrel::fuzz::Check;
using vantrel::fuzz::ExactCString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(vantrel::fuzz::Bytes(data, size));
    const std::string builtInKey(vantrel::BuiltInKey);

    const std::string text = _Encrypt(bytes, "any key");
    const std::string padded = _Decrypt(text, builtInKey);
    Check(padded.size() == (size + 7) / 8 * 8, "the byte-string round trip changed the block count");
    Check(padded.compare(0, size, bytes) == 0, "the byte-string round trip changed the text");
    Check(padded.find_first_not_of('\0', size) == std::string::npos, "padding that is not zero");

    const std::string plain = bytes.substr(0, bytes.find('\0'));
    const auto plainArg = ExactCString(plain);
    char* cipher = Encrypt(plainArg.get(), nullptr);
    Check(cipher != nullptr, "Encrypt returned NULL with memory to spare");
    Check(std::string_view(cipher) == _Encrypt(plain, ""), "Encrypt and _Encrypt disagree");
    char* back = Decrypt(cipher, builtInKey.c_str());
    Check(back != nullptr, "Decrypt returned NULL with memory to spare");
    Check(std::string_view(back) == plain, "the pointer round trip changed the text");
    FreeResult(back);
    FreeResult(cipher);
    return 0;
}
