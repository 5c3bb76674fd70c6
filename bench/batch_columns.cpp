// Columns of many short texts: VantrelEncryptMany and VantrelDecryptMany against a loop of single
// calls of the library, and against a loop of an OpenSSL 3 host doing the same job per text (DES-ECB,
// then EVP_EncodeBlock; OpenSslHost.h), side by side in one run. Rounds alternate the methods, and each
// figure is the median of the rounds, so that a change in the machine's load touches every column
// alike. Where OpenSSL is not built in (the Windows build, run under Wine against VantrelCodec.dll),
// the library's rows alone.
//
//   batch_columns [--texts N] [--sizes 16,100] [--rounds R]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VantrelCodec.h"
#if VANTREL_BENCH_OPENSSL
#include "bench/OpenSslHost.h"
#endif

namespace {

struct Column {
    std::string data;
    std::vector<std::size_t> offsets{0};
    std::vector<std::string> items;  // the same texts, each on its own, zero-terminated by std::string
    void Add(std::string item) {
        data += item;
        offsets.push_back(data.size());
        items.push_back(std::move(item));
    }
};

// Printable text without zero bytes, as stored texts are.
Column Texts(std::size_t count, std::size_t size) {
    std::mt19937 rng(static_cast<unsigned>(size));
    Column column;
    column.data.reserve(count * size);
    for (std::size_t i = 0; i < count; ++i) {
        std::string text(size, ' ');
        for (auto& c : text) c = static_cast<char>(' ' + rng() % 95);
        column.Add(std::move(text));
    }
    return column;
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Method {
    const char* name;
    std::function<void()> run;
    std::vector<double> seconds;
};

void Report(const char* direction, std::size_t size, std::size_t count, std::vector<Method>& methods) {
    const double base = Median(methods.back().seconds);
    for (Method& m : methods) {
        const double s = Median(m.seconds);
        std::printf("%-8s %4zu B  %-26s %8.1f ns/text  %8.1f MB/s  %7.2fx of %s\n", direction, size, m.name,
                    s * 1e9 / static_cast<double>(count), static_cast<double>(count * size) / s / 1e6, base / s,
                    methods.back().name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 1000000;
    std::vector<std::size_t> sizes = {16, 100};
    int rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--texts") count = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--rounds") rounds = std::atoi(argv[i + 1]);
        else if (option == "--sizes") {
            sizes.clear();
            for (const char* p = argv[i + 1]; *p;) {
                char* end = nullptr;
                sizes.push_back(std::strtoull(p, &end, 10));
                p = *end ? end + 1 : end;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--texts N] [--sizes 16,100] [--rounds R]\n", argv[0]);
            return 2;
        }
    }
#if VANTREL_BENCH_OPENSSL
    const vantrel::bench::OpenSslHost openssl;
#endif
    const std::string key = "mole52KWD";
    for (const std::size_t size : sizes) {
        const Column plain = Texts(count, size);
        // The library's cipher texts, as a column, for the deciphering rows.
        char* cipherData = nullptr;
        std::size_t* cipherOffsets = nullptr;
        if (VantrelEncryptMany(plain.data.data(), plain.offsets.data(), count, &cipherData, &cipherOffsets) != 0)
            return 1;
        Column cipher;
        for (std::size_t i = 0; i < count; ++i)
            cipher.Add(std::string(cipherData + cipherOffsets[i], cipherOffsets[i + 1] - cipherOffsets[i]));
        FreeResult(cipherData);
        FreeResult(reinterpret_cast<char*>(cipherOffsets));
#if VANTREL_BENCH_OPENSSL
        std::vector<std::string> base64;
        for (const std::string& text : plain.items) {
            char* c = openssl.Encrypt(text.c_str());
            base64.emplace_back(c);
            delete[] c;
        }
#endif
        std::vector<Method> encrypt = {
            {"VantrelEncryptMany",
             [&] {
                 char* data = nullptr;
                 std::size_t* offsets = nullptr;
                 VantrelEncryptMany(plain.data.data(), plain.offsets.data(), count, &data, &offsets);
                 FreeResult(data);
                 FreeResult(reinterpret_cast<char*>(offsets));
             },
             {}},
            {"Encrypt per text",
             [&] {
                 for (const std::string& text : plain.items) FreeResult(Encrypt(text.c_str(), nullptr));
             },
             {}},
#if VANTREL_BENCH_OPENSSL
            {"OpenSSL per text",
             [&] {
                 for (const std::string& text : plain.items) delete[] openssl.Encrypt(text.c_str());
             },
             {}},
#endif
        };
        std::vector<Method> decrypt = {
            {"VantrelDecryptMany",
             [&] {
                 char* data = nullptr;
                 std::size_t* offsets = nullptr;
                 VantrelDecryptMany(cipher.data.data(), cipher.offsets.data(), count, key.data(), key.size(), &data,
                                    &offsets);
                 FreeResult(data);
                 FreeResult(reinterpret_cast<char*>(offsets));
             },
             {}},
            {"Decrypt per text",
             [&] {
                 for (const std::string& text : cipher.items) FreeResult(Decrypt(text.c_str(), key.c_str()));
             },
             {}},
#if VANTREL_BENCH_OPENSSL
            {"OpenSSL per text",
             [&] {
                 for (const std::string& text : base64) delete[] openssl.Decrypt(text.c_str());
             },
             {}},
#endif
        };
        for (int r = 0; r < rounds; ++r) {
            for (Method& m : encrypt) m.seconds.push_back(Seconds(m.run));
            for (Method& m : decrypt) m.seconds.push_back(Seconds(m.run));
        }
        Report("encrypt", size, count, encrypt);
        Report("decrypt", size, count, decrypt);
    }
    return 0;
}
