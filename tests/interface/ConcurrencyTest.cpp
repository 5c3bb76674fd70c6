// Many threads through every export at once, with different keys and texts; each result must equal
// what a single thread got for the same call. Under ThreadSanitizer this also proves that no call
// touches state another call can see.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/interface/KnownAnswers.h"
#include "tests/support/Armoured.h"

namespace {

struct Call {
    std::string plain;
    std::string key;
    std::string cipher;  // what Decrypt and _Decrypt are given, cut and foreign texts included
};

struct Results {
    std::string encrypted;
    std::string decrypted;
    std::string encryptedBytes;
    std::string decryptedBytes;
    bool operator==(const Results&) const = default;
};

std::string Owned(char* result) {
    std::string text = result ? std::string(result) : std::string("<null>");
    FreeResult(result);
    return text;
}

Results CallEveryExport(const Call& c) {
    return {Owned(Encrypt(c.plain.c_str(), c.key.c_str())), Owned(Decrypt(c.cipher.c_str(), c.key.c_str())),
            _Encrypt(c.plain, c.key), _Decrypt(c.cipher, c.key)};
}

// Texts and keys that differ per call: matching, wrong, long and high-bit keys; whole, cut and
// foreign cipher texts; plain texts with zeros and with bytes of another code page.
std::vector<Call> MakeCalls() {
    const std::string keys[] = {
        "mole52KW", "mole52KWD", "wrongkey", "\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", "a much longer key than eight bytes",
        "k"};
    std::vector<Call> calls;
    for (std::size_t i = 0; i < 24; ++i) {
        const auto& ka = vantrel::test::kKnownAnswers[i % std::size(vantrel::test::kKnownAnswers)];
        std::string plain = std::string(ka.plain) + std::string(i % 3, '\0') + "#" + std::to_string(i);
        std::string cipher = vantrel::test::Armoured(ka.base64);
        if (i % 4 == 1) cipher.resize(cipher.size() - 3);  // cut, possibly inside a symbol
        if (i % 4 == 2) cipher = "\xC4\xE3" + cipher;      // a foreign pair before the text
        calls.push_back({plain, keys[i % std::size(keys)], cipher});
    }
    return calls;
}

TEST(Concurrency, EveryExportFromEightThreadsGivesTheSingleThreadedResults) {
    const std::vector<Call> calls = MakeCalls();
    std::vector<Results> expected;
    for (const Call& c : calls) expected.push_back(CallEveryExport(c));

    constexpr std::size_t kThreads = 8;
    constexpr std::size_t kRounds = 10;
    std::atomic<bool> start{false};
    std::vector<std::size_t> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!start.load()) std::this_thread::yield();
            // Each thread walks the calls from its own offset, so that different calls overlap.
            for (std::size_t round = 0; round < kRounds; ++round)
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    const std::size_t i = (k + t * 5) % calls.size();
                    if (!(CallEveryExport(calls[i]) == expected[i])) ++mismatches[t];
                }
        });
    }
    start = true;
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0u) << "thread " << t;
    std::printf("concurrency: %zu threads x %zu calls of each of the 4 exports\n", kThreads, kRounds * calls.size());
}

}  // namespace
