// Enciphers one long text through the C interface, for a peak-memory measurement with
// /usr/bin/time -v (bench/run.sh). It prints its resident size just before the call, so that the
// peak that `time` reports can be read without the text itself. Usage: vantrel_peak_memory [MiB]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "VantrelCodec.h"

namespace {

// The "VmRSS" line of /proc/self/status, in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    std::string text(mebibytes << 20, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('!' + (i * 7919 + i / 97) % 90);
    std::printf("text: %zu bytes\nresident before Encrypt: %ld KiB\n", text.size(), ResidentKiB());
    std::fflush(stdout);
    char* result = Encrypt(text.c_str(), nullptr);
    if (!result) {
        std::fprintf(stderr, "Encrypt returned NULL\n");
        return 1;
    }
    std::printf("armoured text: %zu bytes\n", std::strlen(result));
    FreeResult(result);
    return 0;
}
