// The byte and streaming functions through the public header: the one-shot results against the
// message layer's, and the promise of the streams: for any input and any split of it, the joined
// output equals the one-shot result. Every piece goes in and out of exact-size heap buffers, so that
// AddressSanitizer sees any access past them.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/interface/KnownAnswers.h"
#include "tests/support/Armoured.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace {

using vantrel::test::Armoured;
using vantrel::test::Damaged;
using vantrel::test::FromHex;
using vantrel::test::RandomBytes;
using vantrel::test::ToHex;

const std::string kKey = "mole52KWD";

// A result of a one-shot function as a string, released; "<null>" for a NULL result. Takes the length
// by pointer, so that it is read after the call that sets it.
std::string Take(char* result, const std::size_t* lengthOf) {
    const std::size_t length = *lengthOf;
    if (!result) return "<null>";
    EXPECT_EQ(result[length], '\0') << "a result ends with a zero byte";
    std::string s(result, length);
    FreeResult(result);
    return s;
}

std::string EncryptBytes(const std::string& text) {
    std::size_t length = 0;
    char* r = VantrelEncryptBytes(text.data(), text.size(), &length);
    return Take(r, &length);
}

std::string DecryptBytes(const std::string& cipher, const std::string& key) {
    std::size_t length = 0;
    char* r = VantrelDecryptBytes(cipher.data(), cipher.size(), key.data(), key.size(), &length);
    return Take(r, &length);
}

struct Streamed {
    std::string output;
    int finish = 0;  // what Finish returned
};

// `stream` over `input` cut at `cuts` (ascending), each call given exactly the room it asks for.
Streamed RunStream(VantrelStream* stream, const std::string& input, const std::vector<std::size_t>& cuts) {
    Streamed result;
    std::size_t from = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(input.size());
    for (const std::size_t end : ends) {
        const std::size_t length = end - from;
        const auto in = std::make_unique<char[]>(length);
        std::memcpy(in.get(), input.data() + from, length);
        std::size_t room = VantrelStreamBound(stream, length);
        const auto out = std::make_unique<char[]>(room);
        EXPECT_EQ(VantrelStreamUpdate(stream, in.get(), length, out.get(), &room), 0);
        result.output.append(out.get(), room);
        from = end;
    }
    std::size_t room = VantrelStreamBound(stream, 0);
    const auto out = std::make_unique<char[]>(room);
    result.finish = VantrelStreamFinish(stream, out.get(), &room);
    result.output.append(out.get(), room);
    VantrelStreamFree(stream);
    return result;
}

// Cuts of `input`: pieces around `mean` bytes long, from one byte up.
std::vector<std::size_t> RandomCuts(std::mt19937& rng, std::size_t size, std::size_t mean) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = rng() % (mean + 1); at < size; at += 1 + rng() % (2 * mean)) cuts.push_back(at);
    return cuts;
}

// Checks the promise for one input and one split, both ways.
void ExpectEncryptSplit(const std::string& text, const std::vector<std::size_t>& cuts, unsigned workers = 1) {
    VantrelStream* stream = VantrelEncryptStream();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(VantrelStreamSetWorkers(stream, workers), 0);
    const Streamed s = RunStream(stream, text, cuts);
    EXPECT_EQ(s.finish, 0);
    ASSERT_EQ(ToHex(s.output), ToHex(EncryptBytes(text))) << cuts.size() + 1 << " pieces of " << text.size();
}

void ExpectDecryptSplit(const std::string& cipher, const std::string& key, const std::vector<std::size_t>& cuts,
                        unsigned workers = 1) {
    VantrelStream* stream = VantrelDecryptStream(key.data(), key.size());
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(VantrelStreamSetWorkers(stream, workers), 0);
    const Streamed s = RunStream(stream, cipher, cuts);
    const std::string oneShot = DecryptBytes(cipher, key);
    if (s.finish == VANTREL_ERROR_PARTIAL_BLOCK) {
        EXPECT_EQ(oneShot, "") << "a stream that ends in a partial block stands for an empty result";
    } else {
        EXPECT_EQ(s.finish, 0);
        ASSERT_EQ(ToHex(s.output), ToHex(oneShot)) << cuts.size() + 1 << " pieces of " << cipher.size();
    }
}

TEST(ByteFunctions, AgreeWithTheStringExportsAndCarryZeroBytes) {
    for (const auto& ka : vantrel::test::kKnownAnswers) {
        EXPECT_EQ(ToHex(EncryptBytes(ka.plain)), ToHex(Armoured(ka.base64))) << ka.why;
        const std::string padded = _Decrypt(Armoured(ka.base64), kKey);
        EXPECT_EQ(ToHex(DecryptBytes(Armoured(ka.base64), kKey)), ToHex(padded)) << ka.why;
    }
    const std::string withZeros("a\0b\0\0c", 6);
    const std::string cipher = EncryptBytes(withZeros);
    EXPECT_EQ(ToHex(cipher), ToHex(_Encrypt(withZeros, "")));
    EXPECT_EQ(ToHex(DecryptBytes(cipher, kKey)), ToHex(withZeros + std::string(2, '\0')));
    // Decrypt is the same result cut at its first zero byte.
    char* shown = Decrypt(cipher.c_str(), kKey.c_str());
    EXPECT_STREQ(shown, "a");
    FreeResult(shown);
    // A key is bytes too: a zero byte inside it is a key byte, not its end.
    const std::string zeroKey("mo\0e52KW", 8);
    EXPECT_EQ(ToHex(DecryptBytes(cipher, zeroKey)), ToHex(_Decrypt(cipher, zeroKey)));
}

TEST(ByteFunctions, EmptyAndNullInputsGiveEmptyResults) {
    std::size_t length = 99;
    EXPECT_EQ(Take(VantrelEncryptBytes(nullptr, 0, &length), &length), "");
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(Take(VantrelEncryptBytes(nullptr, 5, &length), &length), "");
    const std::string cipher = EncryptBytes("text");
    EXPECT_EQ(Take(VantrelDecryptBytes(cipher.data(), cipher.size(), nullptr, 0, &length), &length), "");
    EXPECT_EQ(Take(VantrelDecryptBytes(nullptr, 0, kKey.data(), kKey.size(), &length), &length), "");
    // A text that is no whole number of blocks gives nothing, one-shot.
    EXPECT_EQ(DecryptBytes(cipher.substr(0, 8), kKey), "");
    char* noLength = VantrelEncryptBytes("x", 1, nullptr);
    EXPECT_NE(noLength, nullptr);
    FreeResult(noLength);
}

TEST(Streams, EveryCutOfShortTextsGivesTheOneShotResult) {
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "12345678",
                                            "0123456789abcdef",
                                            std::string(23, 'x'),
                                            std::string(24, 'y'),
                                            std::string("zero\0inside", 11) + std::string(30, 'z')};
    for (const std::string& text : texts) {
        ExpectEncryptSplit(text, {});
        for (std::size_t a = 0; a <= text.size(); ++a)
            for (std::size_t b = a; b <= text.size(); ++b) ExpectEncryptSplit(text, {a, b});
        // Deciphering: every cut of the cipher text, inside its symbols too, and of a damaged one
        // with a stray pair, a lone high byte, a stop with text after it and a lead byte at the end.
        const std::string cipher = EncryptBytes(text);
        for (const std::string& c : {cipher, "QU" + FromHex("C4 E3") + cipher, FromHex("C4") + cipher,
                                     cipher + "\r\n" + cipher, cipher + FromHex("EB")}) {
            for (std::size_t a = 0; a <= c.size(); ++a)
                for (std::size_t b = a; b <= c.size(); b += 1 + b / 8) ExpectDecryptSplit(c, kKey, {a, b});
        }
    }
}

TEST(Streams, RandomSplitsOfRandomAndDamagedTexts) {
    std::mt19937 rng(22);
    const std::string special = FromHex("EB AD AE B0 C4") + "=+/\n ";
    for (int trial = 0; trial < 200; ++trial) {
        const std::string text = RandomBytes(rng, rng() % 20000);
        const std::size_t mean = std::size_t{1} << (rng() % 15);
        ExpectEncryptSplit(text, RandomCuts(rng, text.size(), mean));
        const std::string cipher = EncryptBytes(text);
        const std::string damaged = trial % 2 ? cipher : Damaged(cipher, rng, special, 5);
        const std::string key = trial % 3 ? kKey : RandomBytes(rng, rng() % 12);
        ExpectDecryptSplit(damaged, key, RandomCuts(rng, damaged.size(), mean));
    }
}

TEST(Streams, PiecesOfSeveralMegabytesAndWorkersGiveTheSameBytes) {
    std::mt19937 rng(5);
    const std::string text = RandomBytes(rng, (std::size_t{9} << 20) + 13);
    const std::string cipher = EncryptBytes(text);
    for (const unsigned workers : {1u, 2u, 3u}) {
        ExpectEncryptSplit(text, {std::size_t{3} << 20, (std::size_t{3} << 20) + 1}, workers);
        ExpectDecryptSplit(cipher, kKey, {5, std::size_t{7} << 20}, workers);
        ExpectDecryptSplit(cipher, "other key", {std::size_t{4} << 20}, workers);
    }
}

TEST(Streams, ErrorsConsumeNothing) {
    const std::string text(100, 'q');
    VantrelStream* stream = VantrelEncryptStream();
    ASSERT_NE(stream, nullptr);
    std::vector<char> out(VantrelStreamBound(stream, text.size()));
    std::size_t room = out.size() - 1;
    EXPECT_EQ(VantrelStreamUpdate(stream, text.data(), text.size(), out.data(), &room), VANTREL_ERROR_ROOM);
    room = out.size();
    EXPECT_EQ(VantrelStreamUpdate(stream, nullptr, 3, out.data(), &room), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelStreamUpdate(stream, text.data(), text.size(), out.data(), nullptr), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelStreamUpdate(stream, text.data(), text.size(), nullptr, &room), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelStreamUpdate(nullptr, text.data(), text.size(), out.data(), &room), VANTREL_ERROR_NULL);
    EXPECT_EQ(VantrelStreamUpdate(stream, nullptr, 0, out.data(), &room), 0) << "NULL and 0 is an empty piece";
    // After the failures, the stream still gives exactly the one-shot result.
    room = out.size();
    ASSERT_EQ(VantrelStreamUpdate(stream, text.data(), text.size(), out.data(), &room), 0);
    std::string joined(out.data(), room);
    std::vector<char> last(VantrelStreamBound(stream, 0));
    room = 0;
    EXPECT_EQ(VantrelStreamFinish(stream, last.data(), &room), VANTREL_ERROR_ROOM);
    room = last.size();
    ASSERT_EQ(VantrelStreamFinish(stream, last.data(), &room), 0);
    joined.append(last.data(), room);
    EXPECT_EQ(ToHex(joined), ToHex(EncryptBytes(text)));
    room = last.size();
    EXPECT_EQ(VantrelStreamFinish(stream, last.data(), &room), VANTREL_ERROR_FINISHED);
    room = out.size();
    EXPECT_EQ(VantrelStreamUpdate(stream, text.data(), 1, out.data(), &room), VANTREL_ERROR_FINISHED);
    VantrelStreamFree(stream);
    VantrelStreamFree(nullptr);
    EXPECT_EQ(VantrelStreamBound(nullptr, 10), 0u);
    EXPECT_EQ(VantrelStreamSetWorkers(nullptr, 2), VANTREL_ERROR_NULL);
}

TEST(Streams, AHugeBoundSaturatesAndIsRefused) {
    for (VantrelStream* stream : {VantrelEncryptStream(), VantrelDecryptStream("k", 1), VantrelUtf8ToStoredStream(),
                                  VantrelStoredToUtf8Stream()}) {
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(VantrelStreamBound(stream, SIZE_MAX), SIZE_MAX);
        char out[64];
        std::size_t room = sizeof out;
        EXPECT_EQ(VantrelStreamUpdate(stream, out, SIZE_MAX, out, &room), VANTREL_ERROR_ROOM);
        VantrelStreamFree(stream);
    }
}

TEST(Streams, APartialBlockHasACodeOfItsOwn) {
    // Eleven characters read as eight bytes and a pending group: whole blocks are written, the last
    // two characters make one byte more, which is no whole block.
    const std::string cipher = EncryptBytes("12345678") + "QU";
    const Streamed s = RunStream(VantrelDecryptStream(kKey.data(), kKey.size()), cipher.substr(0, 11) + "QUJD", {});
    EXPECT_EQ(s.finish, VANTREL_ERROR_PARTIAL_BLOCK);
    EXPECT_EQ(DecryptBytes(cipher.substr(0, 11) + "QUJD", kKey), "");
    EXPECT_STREQ(VantrelErrorName(VANTREL_ERROR_PARTIAL_BLOCK), "the cipher text does not make whole blocks");
    EXPECT_STREQ(VantrelErrorName(0), "ok");
    EXPECT_STREQ(VantrelErrorName(12345), "unknown error");
}

TEST(Utf8FormFunctions, OneShotAndStreamsAgree) {
    const std::string stored = EncryptBytes("some text");
    std::size_t length = 0;
    const std::string utf8 = Take(VantrelStoredToUtf8(stored.data(), stored.size(), &length), &length);
    EXPECT_EQ(utf8, "pPp\xE6\xB0\x98Mv\xE6\xB0\x95n\xE6\xB0\x95nIj\xE6\xB0\x98O6G3tLu\xE6\xB0\x98"
                    "A\xE6\xB0\x9A\xE6\xB0\x9A");
    EXPECT_EQ(ToHex(Take(VantrelUtf8ToStored(utf8.data(), utf8.size(), &length), &length)), ToHex(stored));
    for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
        EXPECT_EQ(ToHex(RunStream(VantrelUtf8ToStoredStream(), utf8, {cut}).output), ToHex(stored)) << cut;
    }
    for (std::size_t cut = 0; cut <= stored.size(); ++cut) {
        EXPECT_EQ(RunStream(VantrelStoredToUtf8Stream(), stored, {cut}).output, utf8) << cut;
    }
}

}  // namespace
