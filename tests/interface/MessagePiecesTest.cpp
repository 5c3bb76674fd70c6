// A long text is read and deciphered a piece at a time, its blocks deciphered between pieces. Whatever
// the engine, it must give the bytes of the whole text read in one pass and deciphered in one run:
// at every length around the pieces' ends, and on damage placed where a piece ends (symbols whose two
// bytes fall in two pieces, stray high bytes, a stop), including lengths that are not whole blocks.
#include "interface/Message.h"
#include "interface/ResultHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "armour/FastArmour.h"
#include "cipher/word/WordEngine.h"
#include "tests/support/ForcedEngine.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::EngineChoice;
using test::ForcedEngine;
using test::ToHex;

// The whole text read in one pass and deciphered by the word engine in one run.
std::string OnePassDecrypt(const std::string& text, const std::string& key) {
    if (text.empty() || key.empty()) return {};
    std::string bytes(ReadArmouredBound(text.size()), '\0');
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    const std::size_t length = ReadArmoured(text.data(), text.size(), data);
    if (length % 8 != 0) return {};
    TransformBlocks(DecipheringSchedule(key), data, data, length / 8);
    bytes.resize(length);
    return bytes;
}

// Characters of text read in a full piece: 12 KiB of bytes, less the characters that a piece leaves
// for the next.
constexpr std::size_t kPieceText = 12288 / 3 * 4 - 4;

struct PiecesCase {
    std::string text;
    std::string why;
};

std::string As(std::size_t count) { return std::string(count, 'A'); }

std::vector<PiecesCase> Cases() {
    std::vector<PiecesCase> cases;
    std::mt19937 rng(211);
    // Enciphered texts whose bytes end at every length around the end of one, two and three pieces,
    // and around the length from which a text is read in pieces at all.
    for (std::size_t pieces = 1; pieces <= 3; ++pieces)
        for (std::size_t length = pieces * 12285 - 20; length <= pieces * 12285 + 20; ++length)
            cases.push_back({EncryptMessage(test::RandomBytes(rng, length), ""),
                             "enciphered text of " + std::to_string(length) + " bytes"});
    // Every element placed at each position around the end of the first and second piece.
    const std::pair<std::string, std::string> elements[] = {
        {"\xEB\xAD", "a symbol"},         {"\xEB\xB0", "the symbol of a stop"}, {"=", "a stop"},
        {"\x80", "a stray high byte"},    {"\xEB", "a lone first byte"},       {"\xC4\xEB", "a stray byte then a pair"},
        {"\n", "a line break"},           {"\xEB\xAD\xEB\xAE", "two symbols"},
    };
    for (const auto& [element, name] : elements)
        for (const std::size_t end : {kPieceText, 2 * kPieceText})
            for (std::size_t at = end - 5; at <= end + 4; ++at)
                for (const std::size_t total : {3 * kPieceText, 3 * kPieceText + 1, 3 * kPieceText + 3})
                    cases.push_back({As(at) + element + As(total - at),
                                     name + " at " + std::to_string(at) + " of " + std::to_string(total)});
    // Text ends that leave no whole number of blocks, or a lone byte of a pair.
    for (std::size_t tail = 0; tail < 12; ++tail) cases.push_back({As(2 * kPieceText + tail), "letters only"});
    cases.push_back({As(2 * kPieceText) + "\xEB", "a lone high byte at the end"});
    cases.push_back({"=" + As(2 * kPieceText), "a stop at the start"});
    cases.push_back({std::string(3 * kPieceText, '\x80') + As(32), "a long run of bytes that read to nothing"});
    // Random damage to long texts.
    const std::string special = "\xEB\xAD\xAE\xB0\x80=+/\nA";
    for (int trial = 0; trial < 30; ++trial) {
        const std::size_t length = 12000 + rng() % 30000;
        cases.push_back({test::Damaged(EncryptMessage(test::RandomBytes(rng, length), ""), rng, special, 6),
                         "damaged text, trial " + std::to_string(trial)});
    }
    return cases;
}

class MessagePieces : public ::testing::TestWithParam<EngineChoice> {};

INSTANTIATE_TEST_SUITE_P(Supported, MessagePieces, ::testing::ValuesIn(test::SupportedEngineChoices()),
                         [](const auto& choiceInfo) { return choiceInfo.param.Name(); });

// Under the built-in key, whose bitsliced form is built in, and under another key, whose form is spread
// for the message.
TEST_P(MessagePieces, DeciphersAsOnePass) {
    for (const PiecesCase& c : Cases()) {
        for (const std::string key : {"mole52KWD", "another key"}) {
            const std::string expected = OnePassDecrypt(c.text, key);
            std::string got;
            char* buffer = nullptr;
            {
                const ForcedEngine forced(GetParam());
                got = DecryptMessage(c.text, key);
                buffer = DecryptToNewBuffer(c.text, key);
            }
            ASSERT_NE(buffer, nullptr);
            const std::string shown(buffer);
            ReleaseResult(buffer);
            ASSERT_EQ(ToHex(got), ToHex(expected)) << c.why << ", key " << key;
            ASSERT_EQ(ToHex(shown), ToHex(expected.substr(0, expected.find('\0')))) << c.why << ", key " << key;
        }
    }
}

}  // namespace
}  // namespace vantrel
