// One large text through the library's streams, enciphering and deciphering, with one worker and with
// more, side by side in one run: the library's own share of what `vantrel-codec -j N` does on a whole
// input. Rounds alternate the worker counts, and each figure is the median of the rounds, so that a
// change in the machine's load touches every column alike. The outputs of every worker count are checked
// first; the timed rounds drop them, as the tool does writing to /dev/null.
//
//   stream_workers [--mib 256] [--piece-mib 4] [--workers 1,2] [--rounds 7]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "VantrelCodec.h"

namespace {

constexpr char kKey[] = "mole52KWD";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The whole of `input` through `stream` in pieces of `piece` bytes, the output joined into `output`,
// or, as a tool writing to /dev/null would, dropped where that is null.
void Run(VantrelStream* stream, const std::string& input, std::size_t piece, unsigned workers, std::vector<char>& room,
         std::string* output) {
    VantrelStreamSetWorkers(stream, workers);
    for (std::size_t at = 0;; at += piece) {
        const bool last = at >= input.size();
        const std::size_t length = last ? 0 : std::min(piece, input.size() - at);
        const std::size_t bound = VantrelStreamBound(stream, length);
        if (room.size() < bound) room.resize(bound);
        std::size_t written = room.size();
        const int code = last ? VantrelStreamFinish(stream, room.data(), &written)
                              : VantrelStreamUpdate(stream, input.data() + at, length, room.data(), &written);
        if (code != 0) {
            std::fprintf(stderr, "stream failed: %s\n", VantrelErrorName(code));
            std::exit(1);
        }
        if (output) output->append(room.data(), written);
        if (last) break;
    }
    VantrelStreamFree(stream);
}

std::vector<unsigned> ParseList(const char* text) {
    std::vector<unsigned> values;
    for (const char* p = text; *p;) {
        values.push_back(static_cast<unsigned>(std::strtoul(p, const_cast<char**>(&p), 10)));
        if (*p == ',') ++p;
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t mib = 256;
    std::size_t pieceMib = 4;
    std::vector<unsigned> workers{1, 2};
    int rounds = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--mib") mib = std::strtoul(argv[i + 1], nullptr, 10);
        else if (option == "--piece-mib") pieceMib = std::strtoul(argv[i + 1], nullptr, 10);
        else if (option == "--workers") workers = ParseList(argv[i + 1]);
        else if (option == "--rounds") rounds = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: stream_workers [--mib N] [--piece-mib N] [--workers 1,2] [--rounds R]\n");
            return 2;
        }
    }
    const std::size_t piece = pieceMib << 20;

    // Printable text without zero bytes, as stored texts are.
    std::string text(mib << 20, ' ');
    std::mt19937 rng(52);
    for (char& c : text) c = static_cast<char>(' ' + rng() % 95);
    std::vector<char> room;
    std::string cipher;
    Run(VantrelEncryptStream(), text, piece, 1, room, &cipher);
    for (const unsigned count : workers) {
        std::string enciphered, deciphered;
        Run(VantrelEncryptStream(), text, piece, count, room, &enciphered);
        Run(VantrelDecryptStream(kKey, std::strlen(kKey)), cipher, piece, count, room, &deciphered);
        if (enciphered != cipher || deciphered.compare(0, text.size(), text) != 0) {
            std::fprintf(stderr, "outputs differ at %u workers\n", count);
            return 1;
        }
    }

    std::vector<std::vector<double>> encrypt(workers.size()), decrypt(workers.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t w = 0; w < workers.size(); ++w) {
            auto start = std::chrono::steady_clock::now();
            Run(VantrelEncryptStream(), text, piece, workers[w], room, nullptr);
            auto middle = std::chrono::steady_clock::now();
            Run(VantrelDecryptStream(kKey, std::strlen(kKey)), cipher, piece, workers[w], room, nullptr);
            auto end = std::chrono::steady_clock::now();
            encrypt[w].push_back(std::chrono::duration<double>(middle - start).count());
            decrypt[w].push_back(std::chrono::duration<double>(end - middle).count());
        }
    }

    std::printf("%zu MiB in pieces of %zu MiB, medians of %d rounds\n", mib, pieceMib, rounds);
    std::printf("workers   encrypt s  speed-up   decrypt s  speed-up\n");
    for (std::size_t w = 0; w < workers.size(); ++w) {
        const double e = Median(encrypt[w]), d = Median(decrypt[w]);
        std::printf("%7u   %9.3f  %7.2fx   %9.3f  %7.2fx\n", workers[w], e, Median(encrypt[0]) / e, d,
                    Median(decrypt[0]) / d);
    }
    return 0;
}
