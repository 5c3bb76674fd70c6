// Both interfaces of the installed library, from C++: the pointer functions and the byte-string forms.
#include <VantrelCodec.h>

#include <cstdio>
#include <cstring>
#include <string>

int main() {
    // "a" under the built-in key, the three symbols included.
    const std::string expected = "IR\xEB\xADxsIPoB\xEB\xAE"
                                 "4\xEB\xB0";
    char* cipher = Encrypt("a", nullptr);
    const bool pointerOk = cipher && expected == cipher;
    FreeResult(cipher);

    const std::string padded = _Decrypt(_Encrypt("a", ""), "mole52KWD");
    const bool stringOk = padded == std::string("a\0\0\0\0\0\0\0", 8);

    std::printf("find_package consumer: Encrypt %s, _Encrypt/_Decrypt %s\n", pointerOk ? "ok" : "WRONG",
                stringOk ? "ok" : "WRONG");
    return pointerOk && stringOk ? 0 : 1;
}
