#include "tools/vantrel-codec/Progress.h"

#include <cstdio>
#include <string>

namespace vantrel::cli {

void ShowProgress(std::size_t done, std::size_t total) {
    // Built as a std::string: MinGW's printf does not read %zu everywhere.
    const std::string line = "\rvantrel-codec: " + std::to_string(done) + " of " + std::to_string(total) + " lines" +
                              (done >= total ? "\n" : "");
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace vantrel::cli
