// Replays saved inputs through a fuzz target, so that every build, whatever its compiler or platform,
// runs the seed corpus and every input that once broke the library. Arguments are folders (every
// regular file in them, in name order) or single files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& argument) {
    if (!fs::is_directory(argument)) return {argument};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argument))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Exactly as many bytes as the file holds, so that the target's reads past the end are caught.
bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    return in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())).good() ||
           bytes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::size_t ran = 0;
    for (int a = 1; a < argc; ++a) {
        if (!fs::exists(argv[a])) {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[a]);
            return 2;
        }
        for (const fs::path& input : InputsOf(argv[a])) {
            std::vector<std::uint8_t> bytes;
            if (!ReadFile(input, bytes)) {
                std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
                return 2;
            }
            // Named before it runs, so that a crash points at its input.
            std::printf("%s (%zu bytes)\n", input.string().c_str(), bytes.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++ran;
        }
    }
    std::printf("%zu inputs replayed\n", ran);
    // A corpus that lost its files must not pass as replayed.
    return ran == 0 ? 1 : 0;
}
