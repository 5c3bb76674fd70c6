// Streams with workers against the same stream on one thread, given the whole input at once: the
// deciphering stream reads a shared piece in slices while other threads decipher what is read, and
// the enciphering stream hands out runs, so damage is put where slices and runs meet, and the held
// bytes of an unfinished block are carried into shared pieces. The threads are kept by the stream
// from piece to piece, also when the count changes, and in the child of a fork.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

// ThreadSanitizer does not support starting threads in the child of a multi-threaded fork.
#if defined(__SANITIZE_THREAD__)
#define VANTREL_TEST_FORK 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VANTREL_TEST_FORK 0
#endif
#endif
#if !defined(VANTREL_TEST_FORK) && defined(__unix__)
#define VANTREL_TEST_FORK 1
#elif !defined(VANTREL_TEST_FORK)
#define VANTREL_TEST_FORK 0
#endif

#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace {

using vantrel::test::FromHex;
using vantrel::test::RandomBytes;

const std::string kKey = "mole52KWD";
constexpr std::size_t kMiB = std::size_t{1} << 20;

struct Piece {
    std::size_t length;
    unsigned workers;  // set before the piece
};

// `stream` over `input` in `pieces` (the rest in one more piece), then Finish; the output joined, with
// "<partial>" in place of Finish's when it reports a partial block: what the pieces gave before is the
// same for every split even then.
std::string RunPieces(VantrelStream* stream, const std::string& input, const std::vector<Piece>& pieces) {
    std::string output;
    std::vector<char> room;
    std::size_t at = 0;
    const auto update = [&](std::size_t length) {
        room.resize(VantrelStreamBound(stream, length));
        std::size_t written = room.size();
        EXPECT_EQ(VantrelStreamUpdate(stream, input.data() + at, length, room.data(), &written), 0);
        output.append(room.data(), written);
        at += length;
    };
    for (const Piece& piece : pieces) {
        EXPECT_EQ(VantrelStreamSetWorkers(stream, piece.workers), 0);
        update(std::min(piece.length, input.size() - at));
    }
    update(input.size() - at);
    room.resize(VantrelStreamBound(stream, 0));
    std::size_t written = room.size();
    const int finish = VantrelStreamFinish(stream, room.data(), &written);
    VantrelStreamFree(stream);
    if (finish == VANTREL_ERROR_PARTIAL_BLOCK) return output + "<partial>";
    EXPECT_EQ(finish, 0);
    return output + std::string(room.data(), written);
}

std::string Decrypted(const std::string& cipher, const std::string& key, const std::vector<Piece>& pieces) {
    return RunPieces(VantrelDecryptStream(key.data(), key.size()), cipher, pieces);
}

std::string Encrypted(const std::string& text, const std::vector<Piece>& pieces) {
    return RunPieces(VantrelEncryptStream(), text, pieces);
}

// Cipher text of `bytes` random bytes, with a byte that needs care (bytes of 0x80 and more, each of
// which starts a pair with the byte after it, or a plain character; nothing that would end the text)
// written just before, at and after every multiple of `every` bytes.
std::string DamagedAtEvery(std::mt19937& rng, std::size_t bytes, std::size_t every) {
    std::size_t length = 0;
    char* r = VantrelEncryptBytes(RandomBytes(rng, bytes).data(), bytes, &length);
    std::string cipher(r, length);
    FreeResult(r);
    const std::string awkward = FromHex("EB AD AE C4") + "+/";
    for (std::size_t at = every; at + 1 < cipher.size(); at += every)
        for (const std::size_t place : {at - 1, at, at + 1}) cipher[place] = awkward[rng() % awkward.size()];
    return cipher;
}

// Where two long outputs part: empty when they are equal.
std::string Difference(const std::string& got, const std::string& expected) {
    if (got == expected) return {};
    const auto at = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin();
    return std::to_string(got.size()) + " bytes against " + std::to_string(expected.size()) + ", first differing at " +
           std::to_string(at);
}

// Splits that share pieces among workers: whole MiB, a held unfinished block before a shared piece,
// and the worker count changing between pieces.
const std::vector<Piece> kSplits[] = {
    {{3 * kMiB, 2}, {3 * kMiB, 2}},
    {{5, 1}, {2 * kMiB + 3, 3}, {kMiB + 1, 2}},
    {{kMiB + 7, 2}, {kMiB, 3}, {kMiB, 1}, {kMiB + 5, 2}},
};

TEST(StreamWorkers, DamageWhereSlicesAndRunsMeetDecipheresAsOnOneThread) {
    std::mt19937 rng(64);
    // Slices of the armour are 64 KiB; runs of deciphered blocks 32 KiB; odd strides land everywhere else.
    for (const std::size_t every : {std::size_t{65536}, std::size_t{32768}, std::size_t{4099}}) {
        const std::string cipher = DamagedAtEvery(rng, 5 * kMiB, every);
        for (const std::string& key : {kKey, std::string("other key")}) {
            const std::string expected = Decrypted(cipher, key, {});
            ASSERT_GT(expected.size(), 4 * kMiB) << "the damage must not end the text";
            for (const auto& split : kSplits)
                ASSERT_EQ(Difference(Decrypted(cipher, key, split), expected), "")
                    << "every " << every << ", key " << key;
        }
    }
}

TEST(StreamWorkers, ATextThatStopsPartWayDecipheresAsOnOneThread) {
    std::mt19937 rng(65);
    std::string cipher = DamagedAtEvery(rng, 6 * kMiB, 1 << 30);  // undamaged
    // A stop in the second MiB: what follows is ignored, in whichever slice it lies.
    cipher.replace(kMiB + 12345, 2, FromHex("EB B0"));
    const std::string expected = Decrypted(cipher, kKey, {});
    ASSERT_LT(expected.size(), 2 * kMiB);
    for (const auto& split : kSplits) ASSERT_EQ(Difference(Decrypted(cipher, kKey, split), expected), "");
}

TEST(StreamWorkers, EncipheringSharedPiecesMatchesOneThread) {
    std::mt19937 rng(66);
    const std::string text = RandomBytes(rng, 7 * kMiB + 11);
    const std::string expected = Encrypted(text, {});
    for (const auto& split : kSplits) ASSERT_EQ(Difference(Encrypted(text, split), expected), "");
}

#if VANTREL_TEST_FORK
TEST(StreamWorkers, AStreamWithWorkersGoesOnInTheChildOfAFork) {
    std::mt19937 rng(67);
    const std::string text = RandomBytes(rng, 4 * kMiB);
    const std::string expected = Encrypted(text, {});
    VantrelStream* stream = VantrelEncryptStream();
    ASSERT_EQ(VantrelStreamSetWorkers(stream, 2), 0);
    std::vector<char> room(VantrelStreamBound(stream, 2 * kMiB));
    std::size_t first = room.size();
    ASSERT_EQ(VantrelStreamUpdate(stream, text.data(), 2 * kMiB, room.data(), &first), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The pool's threads did not come along; the stream must not wait for them.
        alarm(60);
        std::vector<char> rest(VantrelStreamBound(stream, 2 * kMiB));
        std::size_t second = rest.size();
        const bool ok = VantrelStreamUpdate(stream, text.data() + 2 * kMiB, 2 * kMiB, rest.data(), &second) == 0 &&
                        std::string(room.data(), first) + std::string(rest.data(), second) ==
                            expected.substr(0, first + second);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    VantrelStreamFree(stream);
}
#endif

}  // namespace
