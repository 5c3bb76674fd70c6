// The message layer with each engine forced: the word engine alone, and at every CPU level this machine
// runs, both the measured split and the bitsliced engine throughout. Every choice must give the word
// engine's bytes, for messages of every block count up to past two batches of the widest kernel (so
// that every length of a last short batch occurs, on either side of the break-even), and the
// bit-string reference's bytes on a sample of them.
#include "interface/Message.h"
#include "interface/ResultHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cipher/bitslice/BitsliceEngine.h"
#include "tests/support/ForcedEngine.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"
#include "tests/support/ReferenceMessage.h"

namespace vantrel {
namespace {

using test::EngineChoice;
using test::ForcedEngine;
using test::kWordOnly;
using test::RandomBytes;
using test::ToHex;

std::size_t WidestBatch() { return BitsliceBatchBlocks(BitsliceKernelAt(SupportedCpuLevels().back())); }

// Block counts 0 to a batch and one of the widest kernel, then counts past one and two batches with a
// spread of tails: every tail length after no whole batch, and a sample after whole batches.
std::vector<std::size_t> BlockCounts() {
    const std::size_t batch = WidestBatch();
    std::vector<std::size_t> counts;
    for (std::size_t blocks = 0; blocks <= batch + 1; ++blocks) counts.push_back(blocks);
    for (std::size_t tail = 0; tail < batch; tail += 13) counts.push_back(batch + tail);
    for (std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{27}, std::size_t{28}, std::size_t{33},
                             std::size_t{34}, batch / 2, batch - 1})
        counts.push_back(2 * batch + tail);
    return counts;
}

// A text of `blocks` blocks whose last block is cut short by a count that varies with `blocks`, so
// that the zero-filled last block appears at many lengths too.
std::string Text(std::mt19937& rng, std::size_t blocks) {
    return RandomBytes(rng, blocks == 0 ? 0 : 8 * blocks - blocks % 8);
}

class MessageEngines : public ::testing::TestWithParam<EngineChoice> {
protected:
    static std::string EncryptWith(const EngineChoice& choice, const std::string& plain) {
        const ForcedEngine forced(choice);
        return EncryptMessage(plain, "");
    }
    static std::string DecryptWith(const EngineChoice& choice, const std::string& text, const std::string& key) {
        const ForcedEngine forced(choice);
        return DecryptMessage(text, key);
    }
};

INSTANTIATE_TEST_SUITE_P(Supported, MessageEngines, ::testing::ValuesIn(test::SupportedEngineChoices()),
                         [](const auto& choiceInfo) { return choiceInfo.param.Name(); });

TEST_P(MessageEngines, EnciphersEveryBlockCountAsTheWordEngine) {
    std::mt19937 rng(101);
    for (const std::size_t blocks : BlockCounts()) {
        const std::string plain = Text(rng, blocks);
        ASSERT_EQ(EncryptWith(GetParam(), plain), EncryptWith(kWordOnly, plain)) << blocks << " blocks";
    }
}

// The pointer exports' path enciphers a long text in pieces of 12 KiB, each a run of its own: whole
// pieces, and a last piece with every kind of tail, at each engine choice.
TEST_P(MessageEngines, EnciphersIntoABufferPieceByPieceAsTheWordEngine) {
    std::mt19937 rng(103);
    const std::size_t batch = WidestBatch();
    for (const std::size_t length : {std::size_t{1025}, std::size_t{12288} + 8 * 33 + 3, std::size_t{2 * 12288},
                                     2 * std::size_t{12288} + 8 * (batch - 1) + 5, std::size_t{12288} + 8 * 27}) {
        const std::string plain = RandomBytes(rng, length);
        const std::string expected = EncryptWith(kWordOnly, plain);
        char* buffer = nullptr;
        {
            const ForcedEngine forced(GetParam());
            buffer = EncryptToNewBuffer(plain);
        }
        ASSERT_NE(buffer, nullptr);
        const std::string text(buffer);
        ReleaseResult(buffer);
        ASSERT_EQ(text, expected) << length << " bytes";
    }
}

// Under the built-in key the compiler's bitsliced key serves; under any other key it is spread for
// the message, and a key with the built-in schedule must take the built-in form.
TEST_P(MessageEngines, DeciphersEveryBlockCountAsTheWordEngine) {
    std::mt19937 rng(102);
    const std::string keys[] = {"mole52KWD", "\xED\xEF\xEC\xE5\xB5\xB2\xCB\xD7", "another key", RandomBytes(rng, 5)};
    for (const std::size_t blocks : BlockCounts()) {
        const std::string text = EncryptWith(kWordOnly, Text(rng, blocks));
        const std::string& key = keys[blocks % std::size(keys)];
        ASSERT_EQ(ToHex(DecryptWith(GetParam(), text, key)), ToHex(DecryptWith(kWordOnly, text, key)))
            << blocks << " blocks, key " << ToHex(key);
    }
}

// Damage that changes the number of blocks read, or cuts a text to no whole block, must be read the
// same way whichever engine then deciphers it.
TEST_P(MessageEngines, DeciphersDamagedLongTextsAsTheWordEngine) {
    std::mt19937 rng(103);
    const std::string special = "\xEB\xAD\xAE\xB0\x80=+/\nA";
    for (int trial = 0; trial < 40; ++trial) {
        const std::size_t blocks = rng() % (2 * WidestBatch() + 40);
        const std::string text = test::Damaged(EncryptWith(kWordOnly, Text(rng, blocks)), rng, special, 3);
        ASSERT_EQ(ToHex(DecryptWith(GetParam(), text, "mole52KWD")), ToHex(DecryptWith(kWordOnly, text, "mole52KWD")))
            << "trial " << trial << ", " << blocks << " blocks before damage";
    }
}

// The word engine is itself held to the reference elsewhere; this checks each choice against the
// reference directly on a few lengths, at a short batch, around the break-even and past a batch.
TEST_P(MessageEngines, MatchesTheReferenceOnASample) {
    std::mt19937 rng(104);
    for (const std::size_t blocks : {std::size_t{1}, std::size_t{33}, std::size_t{64}, WidestBatch() + 35}) {
        const std::string plain = Text(rng, blocks);
        const std::string text = EncryptWith(GetParam(), plain);
        ASSERT_EQ(text, test::ReferenceEncryptMessage(plain)) << blocks << " blocks";
        for (const std::string key : {"mole52KWD", "other"})
            ASSERT_EQ(ToHex(DecryptWith(GetParam(), text, key)), ToHex(test::ReferenceDecryptMessage(text, key)))
                << blocks << " blocks, key " << key;
    }
}

// A cipher text of up to 1 KiB is read on the stack and deciphered from there straight into the
// result: the engines must take apart input and output buffers too. Texts of random bytes may hold a
// zero byte, so the result is compared as the C string it is.
TEST_P(MessageEngines, DeciphersShortTextsIntoTheirResultAsTheReference) {
    std::mt19937 rng(105);
    for (const std::size_t blocks :
         {std::size_t{1}, std::size_t{2}, std::size_t{33}, std::size_t{64}, std::size_t{90}}) {
        const std::string text = EncryptWith(kWordOnly, Text(rng, blocks));
        ASSERT_LE(text.size(), 1024u) << "a short text";
        for (const std::string key : {"mole52KWD", "other"}) {
            const std::string expected = test::ReferenceDecryptMessage(text, key);
            const ForcedEngine forced(GetParam());
            char* result = DecryptToNewBuffer(text, key);
            ASSERT_NE(result, nullptr);
            const std::string got(result);
            ReleaseResult(result);
            ASSERT_EQ(ToHex(got), ToHex(expected.substr(0, expected.find('\0')))) << blocks << " blocks, key " << key;
        }
    }
}

}  // namespace
}  // namespace vantrel
