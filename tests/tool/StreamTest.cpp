// The input converted in pieces gives what the whole input gives in one call: the same bytes, the same
// refusals. Pieces are made tiny here so that every kind of damage lands on a cut somewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "VantrelCodec.h"
#include "tests/support/Random.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/Stream.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {
namespace {

// The key passed to every decrypt call in this file.
const std::string Key = "mole52KWD";

// What a run gave: its output, and the message it failed with (empty when it succeeded).
struct Outcome {
    // What the writer received, even when the run later failed.
    std::string output;
    // The BadData message, or empty when the run succeeded.
    std::string failure;
};

// How the input reaches the tool (parts of `readSize` bytes) and how it is cut.
struct Cutting {
    // The most bytes a single read hands over.
    std::size_t readSize;
    // The piece size passed to StreamSettings. The expectations below round it down to whole cut
    // units: 32 characters when decrypting, 24 bytes when encrypting.
    std::size_t pieceBytes;
    // Worker threads passed to StreamSettings.
    unsigned threads;
};

// Read sizes that are smaller, equal to or larger than the pieces, with 1 to 3 threads, so that
// cuts and read ends fall at many different offsets.
const Cutting Cuttings[] = {
    {1, 32, 1},  // a part per byte: every pair, symbol and UTF-8 character is split somewhere
    {3, 32, 3},  // the smallest pieces, on several threads
    {7, 64, 2},         {5, 96, 1}, {64, 33, 3},  // a piece size that is no multiple of the cut unit
    {100, 64, 2},        // parts long enough for whole blocks of 32 bytes, pieces of two cut units
    {1 << 20, 4096, 2},  // everything in one part and one piece
    {1000, 1024, 2},     // parts that end inside pieces of many vector blocks
};

// Runs convert over a reader that hands out the input in parts of at most readSize bytes, then 0
// at the end, and a writer that appends to the outcome. Only BadData is caught and recorded; any
// other exception fails the test.
template <class Convert>
Outcome Streamed(std::string_view input, const Cutting& cutting, Convert convert,
                 std::size_t longLineBytes = DefaultLongLineBytes) {
    Outcome outcome;
    std::size_t at = 0;
    const ReadInput read = [&](char* buffer, std::size_t size) {
        // Once the input is used up, n is 0, which tells the stream the input has ended.
        const std::size_t n = std::min({size, cutting.readSize, input.size() - at});
        std::copy_n(input.data() + at, n, buffer);
        at += n;
        return n;
    };
    const WriteOutput write = [&](std::string_view bytes) { outcome.output.append(bytes); };
    try {
        // The long-line bound is passed as the third setting; only the --lines tests change it
        // from the default.
        convert(read, write, StreamSettings{cutting.threads, cutting.pieceBytes, longLineBytes});
    } catch (const BadData& error) {
        outcome.failure = error.what();
    }
    return outcome;
}

// The one-call reference drops a single trailing line end first, so "\n\n" leaves a "\n" that the
// decryption then meets.
Outcome WholeDecrypted(std::string_view input, CipherForm form) {
    try {
        return {DecryptText(WithoutLineEnd(input), form, Key), {}};
    } catch (const BadData& error) {
        return {{}, error.what()};
    }
}

// The streamed result against the one-call result. On a failure, only the message must agree: the
// pieces before the problem may already be written.
void ExpectSameDecryption(std::string_view input, CipherForm form, const std::string& why) {
    // The one-call result is computed once and compared with every cutting.
    const Outcome whole = WholeDecrypted(input, form);
    for (const Cutting& cutting : Cuttings) {
        const Outcome streamed = Streamed(input, cutting, [&](auto& read, auto& write, const StreamSettings& s) {
            DecryptWhole(read, write, form, Key, s);
        });
        const std::string where = why + " (parts of " + std::to_string(cutting.readSize) + ", pieces of " +
                                  std::to_string(cutting.pieceBytes) + ")";
        // Messages must agree exactly, and the streamed run must fail on every input the one call
        // fails on.
        EXPECT_EQ(streamed.failure, whole.failure) << where;
        if (whole.failure.empty()) {
            // On success the bytes must be identical. After a failure, earlier pieces may already
            // be written, so the output is not compared.
            EXPECT_EQ(streamed.output, whole.output) << where;
        }
    }
}

// The three symbols written as their UTF-8 characters and every other byte copied, so that stray
// bytes of damage stay as they are.
std::string Utf8Spelled(std::string_view armoured) {
    // The armoured two-byte form of each symbol, paired with its UTF-8 spelling.
    static const std::pair<std::string_view, std::string_view> spellings[] = {
        {"\xEB\xAD", "\xE6\xB0\x95"}, {"\xEB\xAE", "\xE6\xB0\x98"}, {"\xEB\xB0", "\xE6\xB0\x9A"}};
    std::string utf8;
    for (std::size_t i = 0; i < armoured.size(); ++i) {
        // At each offset, the rest of the text is checked against each armoured symbol in turn.
        const auto symbol = std::find_if(std::begin(spellings), std::end(spellings),
                                         [&](const auto& s) { return armoured.substr(i).starts_with(s.first); });
        if (symbol == std::end(spellings)) {
            utf8 += armoured[i];
        } else {
            utf8 += symbol->second;
            // Skips the symbol's second byte, which the UTF-8 spelling has replaced.
            ++i;
        }
    }
    return utf8;
}

std::string Armoured(const std::string& plain) {
    // The text goes through c_str, so its callers keep zero bytes out of it.
    char* cipher = Encrypt(plain.c_str(), nullptr);
    std::string armoured(cipher);
    FreeResult(cipher);
    return armoured;
}

// 200 bytes: 25 blocks, 272 Base64 characters, some 9 pieces of 32.
std::string LongPlain() {
    std::string plain;
    // Whole numbered lines, each holding "+/=" and a high byte pair, are added until there are at
    // least 200 bytes; resize then trims the last line to exactly 200.
    for (int i = 0; plain.size() < 200; ++i) plain += "line " + std::to_string(i) + " +/= \xC4\xE3\n";
    plain.resize(200);
    return plain;
}

// Concatenates times copies of bytes, for the case with thousands of pairs that stand for nothing.
std::string Repeated(const std::string& bytes, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += bytes;
    return repeated;
}

struct DamageCase {
    std::string input;
    const char* why;
};

std::vector<DamageCase> DamageCases() {
    // Every damage case starts from the cipher of the same 200-byte text.
    const std::string cipher = Armoured(LongPlain());
    // Splitting at the midpoint puts each insertion deep inside the text, away from the first
    // piece.
    const std::string half = cipher.substr(0, cipher.size() / 2);
    const std::string rest = cipher.substr(cipher.size() / 2);
    // Each two-byte symbol for + or / becomes its plain character, and every other byte, the =
    // symbol included, is copied as it is. Near the end, compare clips the two bytes to what is
    // left, so it never reads past the text.
    std::string plainSigns;
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        if (cipher.compare(i, 2, "\xEB\xAD") == 0) plainSigns += '+', ++i;
        else if (cipher.compare(i, 2, "\xEB\xAE") == 0) plainSigns += '/', ++i;
        else plainSigns += cipher[i];
    }
    std::string everyOther;  // a pair that stands for nothing after every character
    // Every character is followed by the pair C4 E3, so the text roughly triples in length.
    for (char c : plainSigns) everyOther += std::string(1, c) + "\xC4\xE3";
    // Zero bytes in the text itself: the library's byte-string export enciphers them, and Decrypt's
    // result ends at the first one, whichever piece holds it.
    const std::string zeroInside = _Encrypt(std::string(100, 'z') + std::string(1, '\0') + std::string(99, 'y'), "");
    const std::string zeroFirst = _Encrypt(std::string(1, '\0') + std::string(63, 'y'), "");
    // The cases cover line ends after the text, stops, stray and lone high bytes, lengths that are
    // not whole blocks, zero bytes in the cipher text or deciphered from it, cuts right at 32
    // characters, and empty input.
    return {
        {cipher, "a clean cipher text"},
        {cipher + "\n", "one line end after it"},
        {cipher + "\r\n", "a CRLF after it"},
        {cipher + "\n\n", "two line ends: the first one stops the reading"},
        {plainSigns, "plain + and / in place of the symbols"},
        {everyOther, "pairs that stand for nothing, all through"},
        {half + "\xC4\xE3" + rest, "one such pair in the middle"},
        {half + "\xC4" + rest, "a lone high byte takes the next character with it"},
        {half + "\xC4\xEB\xAD" + rest, "a high byte before a symbol shifts the pairing"},
        {half + "=" + rest, "a stop in the middle: the rest is ignored"},
        {half + "\xEB\xB0" + rest, "the = symbol as a stop in the middle"},
        {half + " " + rest, "a space as a stop"},
        {cipher.substr(0, 32) + "=" + rest, "a stop right at a cut"},
        {cipher + "\xC4", "a high byte as the very last byte"},
        {cipher + "QUJD", "four more characters: not whole blocks"},
        {cipher + "QU", "a final group of two"},
        {cipher.substr(0, cipher.size() - 3), "cut short: not whole blocks"},
        {cipher.substr(0, 32), "exactly one cut's worth"},
        {cipher.substr(0, 32) + "A", "one character after a cut decodes to nothing"},
        {zeroInside, "a zero byte deciphered in a later piece ends the output there"},
        {zeroFirst, "a zero byte first: it deciphers to nothing"},
        {"", "empty"},
        {"\n", "a lone line end"},
        {"\r\n", "a lone CRLF"},
        {"\xC4\xE3\xC4\xE3", "only pairs that stand for nothing"},
        {"=" + cipher, "a stop first"},
        {cipher + std::string(1, '\0') + "x", "a zero byte after the cipher text"},
        {half + std::string(1, '\0') + rest, "a zero byte in the middle"},
        {half + Repeated("\xC4\xE3", 3000) + rest, "more pairs that stand for nothing than a piece has room for"},
    };
}

TEST(DecryptWholeTest, DamagedTextsGiveWhatTheWholeTextGives) {
    // Each case is decrypted in the armoured form, against the one-call result for every cutting.
    for (const DamageCase& c : DamageCases()) ExpectSameDecryption(c.input, CipherForm::Armoured, c.why);
}

TEST(DecryptWholeTest, Utf8FormSplitAnywhere) {
    // The same cases in the UTF-8 form. The stray bytes of damage stay as they are, so they now
    // sit between three-byte characters.
    for (const DamageCase& c : DamageCases()) ExpectSameDecryption(Utf8Spelled(c.input), CipherForm::Utf8, c.why);
    const std::string utf8 = Utf8Spelled(Armoured(LongPlain()));
    // A UTF-8 character cut short at the very end must fail the streamed run just as it fails the
    // one call.
    ExpectSameDecryption(utf8 + "\xE6", CipherForm::Utf8, "the first byte of a character at the end");
    ExpectSameDecryption(utf8 + "\xE6\xB0", CipherForm::Utf8, "two bytes of a character at the end");
}

TEST(DecryptWholeTest, HexFormWithItsOwnProblems) {
    for (const DamageCase& c : DamageCases()) {
        // Wrapped as dumps are.
        std::string hex;
        // A line end goes after every 40 digits. After 40 digits the size is 40, and 40 % 41 ==
        // 40, so "\n" is added; the next 40 digits bring the size to 81, and 81 % 41 is again 40.
        for (char digit : ToHex(c.input)) {
            hex.push_back(digit);
            if (hex.size() % 41 == 40) hex.push_back('\n');
        }
        ExpectSameDecryption(hex, CipherForm::Hex, c.why);
    }
    // Hexadecimal problems: an odd digit, a non-digit, problems after an encoded zero byte, and
    // white space only.
    const std::string hex = ToHex(Armoured(LongPlain()));
    const struct {
        std::string input;
        const char* why;
    } cases[] = {
        {hex + "4", "an odd digit at the end"},
        {hex.substr(0, 100) + "x" + hex.substr(100), "bad hexadecimal in the middle"},
        {hex.substr(0, 100) + "00" + hex.substr(100) + "x", "bad hexadecimal after a zero byte is named first"},
        {hex.substr(0, 100) + "00" + hex.substr(100) + "4", "so is an odd digit after a zero byte"},
        {" \t\n", "white space only: an empty cipher text"},
    };
    for (const auto& c : cases) ExpectSameDecryption(c.input, CipherForm::Hex, c.why);
}

// The library reads whole vector blocks faster than single bytes: each awkward sequence at every offset
// of 40 in a row, within a block and across its ends.
TEST(DecryptWholeTest, AwkwardBytesAtEveryOffsetOfABlock) {
    const std::string cipher = Armoured(LongPlain());
    const struct {
        std::string bytes;
        const char* why;
    } awkward[] = {
        {"\xEB", "a symbol's first byte, whose pair takes the next character"},
        {"\xAD", "a symbol's second byte alone, which takes the next character"},
        {"\xEB\xEB\xAD", "a first byte pairing with another"},
        {"\xEB\xB0", "the = symbol: a stop"},
        {"\xC4\xE3", "a pair that stands for nothing"},
        {"\xEB\xAE\xAE", "a symbol, then a second byte alone"},
    };
    for (const auto& a : awkward) {
        // The insertion is tried at 40 consecutive offsets, 90 to 129, so it lands at every
        // position within a vector block and across its ends.
        for (std::size_t at = 90; at < 90 + 40; ++at) {
            const std::string input = cipher.substr(0, at) + a.bytes + cipher.substr(at);
            ExpectSameDecryption(input, CipherForm::Armoured, std::string(a.why) + " at " + std::to_string(at));
        }
    }
}

TEST(DecryptWholeTest, RandomDamage) {
    std::mt19937 rng(7);
    const std::string cipher = Armoured(LongPlain());
    for (int round = 0; round < 200; ++round) {
        // Random damage drawn from symbol bytes, stops, a high byte, +, /, A and a line end.
        const std::string damaged = test::Damaged(cipher, rng, "\xEB\xAD\xAE\xB0\xC4=+/A\n", 4);
        ExpectSameDecryption(damaged, CipherForm::Armoured, "random damage, round " + std::to_string(round));
    }
}

// Texts long enough for many vector blocks in a piece, read in parts that end anywhere.
TEST(DecryptWholeTest, RandomDamageToLongTexts) {
    std::mt19937 rng(13);
    // 3000 random bytes. Their zero bytes become 'x', because Armoured passes the text through
    // c_str.
    std::string plain = test::RandomBytes(rng, 3000);
    std::replace(plain.begin(), plain.end(), '\0', 'x');
    const std::string cipher = Armoured(plain);
    for (int round = 0; round < 40; ++round) {
        const std::string damaged = test::Damaged(cipher, rng, "\xEB\xAD\xAE\xB0\xC4=+/A\n", 6);
        ExpectSameDecryption(damaged, CipherForm::Armoured, "long text, round " + std::to_string(round));
    }
}

// Base64 characters that the library keeps of a clean cipher text: a symbol is one.
std::size_t KeptCharacters(std::string_view armoured) {
    std::size_t kept = 0;
    // A byte of 0x80 or more starts a two-byte symbol, which counts as one character. For example,
    // "QU\xEB\xADJD" gives 5.
    for (std::size_t i = 0; i < armoured.size(); i += static_cast<unsigned char>(armoured[i]) >= 0x80 ? 2 : 1) ++kept;
    return kept;
}

// Stopped by a problem, a run has written what the whole pieces before it decipher to, whatever the
// parts read and the threads: pieces of whole groups of 32 characters, each three quarters as many bytes.
TEST(DecryptWholeTest, AProblemLeavesWhatTheWholePiecesBeforeItDecipherTo) {
    // 192 + 9 + 15 = 216 bytes, or 27 blocks of 8. 216 is a multiple of 3, so the Base64 has 288
    // characters and no padding.
    const std::string plain = LongPlain().substr(0, 192) + "tail ends" + std::string(15, '.');  // 27 blocks
    const std::string cipher = Armoured(plain);
    // The check must hold before the cases below are built, as they append more characters after
    // the cipher text.
    ASSERT_EQ(cipher.find("\xEB\xB0"), std::string::npos) << "no padding, so that more may follow";
    std::string zeroAt100 = plain;
    // The zero byte at offset 100 goes through _Encrypt, so it is enciphered. Decrypting then cuts
    // the output at 100 bytes, which is why the last case caps plainBefore at 100.
    zeroAt100[100] = '\0';
    const std::string cipherOfZero = _Encrypt(zeroAt100, "");
    const struct {
        std::string input;
        CipherForm form;
        std::size_t keptBefore;   // characters kept before the problem
        std::size_t plainBefore;  // bytes of the output that may be written, at most
        const char* why;
    } cases[] = {
        {cipher + "QU", CipherForm::Armoured, KeptCharacters(cipher) + 2, plain.size(), "not whole blocks at the end"},
        {cipher.substr(0, 150) + std::string(1, '\0') + cipher.substr(150), CipherForm::Armoured,
         KeptCharacters(cipher.substr(0, 150)), plain.size(), "a zero byte in the cipher text"},
        {cipher.substr(0, 301) + std::string(1, '\0'), CipherForm::Armoured, KeptCharacters(cipher.substr(0, 301)),
         plain.size(), "a zero byte after most of it"},
        {ToHex(cipher.substr(0, 200)) + "x" + ToHex(cipher.substr(200)), CipherForm::Hex,
         KeptCharacters(cipher.substr(0, 200)), plain.size(), "bad hexadecimal"},
        {ToHex(cipher.substr(0, 250)) + "00" + ToHex(cipher.substr(250)), CipherForm::Hex,
         KeptCharacters(cipher.substr(0, 250)), plain.size(), "a zero byte in hexadecimal"},
        {Utf8Spelled(cipher.substr(0, 180)) + std::string(1, '\0'), CipherForm::Utf8,
         KeptCharacters(cipher.substr(0, 180)), plain.size(), "a zero byte in the UTF-8 form"},
        {cipherOfZero + "QU", CipherForm::Armoured, KeptCharacters(cipherOfZero) + 2, 100,
         "a zero byte deciphered before the problem cuts the output there"},
    };
    for (const auto& c : cases) {
        for (const Cutting& cutting : Cuttings) {
            // The piece's characters are pieceBytes rounded down to a multiple of 32, and at least
            // 32. Pieces of 33 give 32, 96 gives 96 and 1024 gives 1024.
            const std::size_t pieceCharacters = std::max<std::size_t>(32, cutting.pieceBytes / 32 * 32);
            // Only the pieces that end before the problem are whole, and each of them deciphers to
            // three quarters as many bytes.
            const std::size_t pieces = c.keptBefore / pieceCharacters;
            // For example, 150 characters kept before the problem, in pieces of 96, leave one
            // whole piece, so 96 / 4 * 3 = 72 bytes may be written.
            const std::size_t written = std::min(pieces * pieceCharacters / 4 * 3, c.plainBefore);
            const Outcome streamed = Streamed(c.input, cutting, [&](auto& read, auto& write, const StreamSettings& s) {
                DecryptWhole(read, write, c.form, Key, s);
            });
            // Every case must fail, whatever the cutting.
            EXPECT_FALSE(streamed.failure.empty()) << c.why;
            // The output must be exactly the plain text of the whole pieces before the problem.
            EXPECT_EQ(streamed.output, plain.substr(0, written))
                << c.why << " (parts of " << cutting.readSize << ", pieces of " << cutting.pieceBytes << ")";
        }
    }
}

// The one-call reference for encryption adds a line end after a non-empty cipher text, and nothing
// at all after an empty one.
Outcome WholeEncrypted(std::string_view input, CipherForm form) {
    try {
        const std::string cipher = EncryptText(input, form);
        return {cipher.empty() ? cipher : cipher + "\n", {}};
    } catch (const BadData& error) {
        return {{}, error.what()};
    }
}

TEST(EncryptWholeTest, PiecesJoinIntoTheWholeCipherText) {
    std::mt19937 rng(11);
    std::string random = test::RandomBytes(rng, 1000);
    std::replace(random.begin(), random.end(), '\0', 'x');
    const struct {
        std::string input;
        const char* why;
    } cases[] = {
        {"", "empty: no output, not even a line end"},
        {"a", "shorter than any piece"},
        {std::string(24, 'b'), "exactly one cut unit"},
        {std::string(25, 'c'), "one byte over it"},
        {random, "many pieces and every symbol"},
        {random.substr(0, 500) + std::string(1, '\0') + "tail", "a zero byte part way"},
        {std::string(1, '\0'), "a zero byte first"},
    };
    for (const auto& c : cases) {
        for (CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex}) {
            const Outcome whole = WholeEncrypted(c.input, form);
            for (const Cutting& cutting : Cuttings) {
                const auto encrypt = [&](auto& read, auto& write, const StreamSettings& s) {
                    EncryptWhole(read, write, form, s);
                };
                const Outcome streamed = Streamed(c.input, cutting, encrypt);
                EXPECT_EQ(streamed.failure, whole.failure) << c.why;
                if (whole.failure.empty()) {
                    EXPECT_EQ(streamed.output, whole.output) << c.why;
                }
            }
        }
    }
}

TEST(EncryptWholeTest, AZeroByteLeavesTheCipherTextOfTheWholePiecesBeforeIt) {
    std::mt19937 rng(17);
    std::string text = test::RandomBytes(rng, 1000);
    std::replace(text.begin(), text.end(), '\0', 'x');
    for (const std::size_t zero : {0, 23, 24, 500, 999}) {
        std::string withZero = text;
        withZero[zero] = '\0';
        for (CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex}) {
            for (const Cutting& cutting : Cuttings) {
                // The piece's bytes are pieceBytes rounded down to a multiple of 24, and at least
                // 24: 32 gives 24, 64 gives 48, 96 gives 96 and 4096 gives 4080.
                const std::size_t pieceBytes = std::max<std::size_t>(24, cutting.pieceBytes / 24 * 24);
                const auto encrypt = [&](auto& read, auto& write, const StreamSettings& s) {
                    EncryptWhole(read, write, form, s);
                };
                const Outcome streamed = Streamed(withZero, cutting, encrypt);
                EXPECT_EQ(streamed.failure, WholeEncrypted(withZero, form).failure);
                // Only the whole pieces before the zero byte are written, with no line end after
                // them. For a zero at 500 in pieces of 48, the first 480 bytes are enciphered. For
                // a zero at 23 or 0 in pieces of 24, nothing is written.
                EXPECT_EQ(streamed.output, EncryptText(text.substr(0, zero / pieceBytes * pieceBytes), form))
                    << "a zero byte at " << zero << ", pieces of " << cutting.pieceBytes;
            }
        }
    }
}

// Several MiB in calls of 1.5 MiB, so that the library shares each call among its workers: the same
// bytes, and the same output before a problem, at every thread count.
TEST(WholeInputTest, WorkersChangeNoByte) {
    std::mt19937 rng(19);
    // 4 MiB of input, so that each run spans several calls of the piece size set below.
    std::string text = test::RandomBytes(rng, 4 << 20);
    std::replace(text.begin(), text.end(), '\0', 'x');
    std::string zeroLate = text;
    // The zero byte sits at 3 MiB, past the first pieces.
    zeroLate[3 << 20] = '\0';
    const std::string cipher = Armoured(text);
    const std::string middle = cipher.substr(0, cipher.size() / 2);
    const std::string rest = cipher.substr(cipher.size() / 2);
    std::string pairs = cipher;  // a pair that stands for nothing every 1000 bytes, never inside a symbol
    // Pairs are inserted from the end backwards, so each insertion leaves the positions still to
    // visit unshifted.
    for (std::size_t at = pairs.size() / 1000 * 1000; at >= 1000; at -= 1000) {
        // A position is skipped when the byte before it is 0x80 or more, so a pair never splits a
        // symbol.
        if (static_cast<unsigned char>(pairs[at - 1]) < 0x80) pairs.insert(at, "\xC4\xE3");
    }
    const struct {
        std::string input;
        CipherForm form;
        const char* why;
    } decryptions[] = {
        {cipher, CipherForm::Armoured, "clean"},
        {pairs, CipherForm::Armoured, "pairs that stand for nothing"},
        {middle + "\xC4" + rest, CipherForm::Armoured, "a lone high byte shifts the pairing"},
        {middle + "=" + rest, CipherForm::Armoured, "a stop in the middle"},
        {cipher + "QU", CipherForm::Armoured, "not whole blocks"},
        {middle + std::string(1, '\0') + rest, CipherForm::Armoured, "a zero byte in the middle"},
        {_Encrypt(zeroLate, ""), CipherForm::Armoured, "a zero byte deciphered late"},
        {Utf8Spelled(pairs), CipherForm::Utf8, "the UTF-8 form"},
        {ToHex(middle) + "x", CipherForm::Hex, "hexadecimal, then bad"},
    };
    // 3 << 17 is 393,216 bytes, a multiple of both 24 and 32, so the pieces hold whole cut units
    // in both directions.
    constexpr std::size_t pieceBytes = std::size_t{3} << 17;
    const Cutting one{1 << 20, pieceBytes, 1};
    // Reads of 1 MiB + 3 end at offsets that differ from the single-thread run.
    const Cutting four{(1 << 20) + 3, pieceBytes, 4};
    for (const auto& c : decryptions) {
        const auto decrypt = [&](auto& read, auto& write, const StreamSettings& s) {
            DecryptWhole(read, write, c.form, Key, s);
        };
        const Outcome single = Streamed(c.input, one, decrypt);
        const Outcome shared = Streamed(c.input, four, decrypt);
        // Four threads must give the same failure message as one.
        EXPECT_EQ(shared.failure, single.failure) << c.why;
        // EXPECT_TRUE on == reports a mismatch without printing the megabyte-long strings, as
        // EXPECT_EQ would.
        EXPECT_TRUE(shared.output == single.output) << c.why;
        // Only the clean input has a known plain text to check against.
        if (c.input == cipher) {
            EXPECT_TRUE(single.output == text);
        }
    }
    // Encryption is checked the same way, for the clean text and for the text with a late zero
    // byte, in all three forms.
    for (const std::string* input : {&text, &zeroLate}) {
        for (CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex}) {
            const auto encrypt = [&](auto& read, auto& write, const StreamSettings& s) {
                EncryptWhole(read, write, form, s);
            };
            const Outcome single = Streamed(*input, one, encrypt);
            const Outcome shared = Streamed(*input, four, encrypt);
            EXPECT_EQ(shared.failure, single.failure);
            EXPECT_TRUE(shared.output == single.output) << "encrypt, " << (input == &text ? "clean" : "a zero byte");
        }
    }
}

TEST(TransformLineStreamTest, LinesKeepTheirNumbersAcrossPieces) {
    const std::string cipherOfA = Armoured("a");
    std::string input;
    for (int i = 1; i <= 60; ++i) {
        if (i == 17) input += "not a cipher text\n";
        else if (i == 40) input += std::string(300, 'Q').replace(0, 12, cipherOfA.substr(0, 12)) + "\r\n";
        else if (i == 41) input += "\n";
        else input += cipherOfA + "\n";
    }
    input += cipherOfA;  // a last line without its line end
    std::string expected;
    // Lines that decipher to nothing, like the empty line, give an empty output line, so line
    // numbers stay aligned.
    for (int i = 1; i <= 61; ++i) expected += (i == 17 || i == 40 || i == 41) ? "\n" : "a\n";
    Options options;
    // Only the command is set; the form stays at its default.
    options.command = Command::Decrypt;
    for (const Cutting& cutting : Cuttings) {
        std::vector<std::string> reports;
        bool allWell = true;
        const Outcome streamed = Streamed(input, cutting, [&](auto& read, auto& write, const StreamSettings& s) {
            const auto report = [&](const std::string& r) { reports.push_back(r); };
            allWell = TransformLineStream(read, write, options, Key, s, report);
        });
        EXPECT_EQ(streamed.output, expected) << "pieces of " << cutting.pieceBytes;
        // Any reported line makes the run's result false.
        EXPECT_FALSE(allWell);
        EXPECT_EQ(reports, (std::vector<std::string>{"line 17: the cipher text deciphers to nothing",
                                                     "line 40: the cipher text deciphers to nothing"}))
            << "a line longer than a piece is held whole; pieces of " << cutting.pieceBytes;
    }
}

// A --lines run: its output, what it reported and whether it said all was well.
struct LinesOutcome {
    Outcome outcome;
    std::vector<std::string> reports;
    bool allWell = true;
};

// Like Streamed, with the reports and the returned flag collected. longLineBytes decides which
// lines are streamed rather than held whole.
LinesOutcome LinesRun(std::string_view input, const Options& options, const Cutting& cutting,
                      std::size_t longLineBytes) {
    LinesOutcome run;
    run.outcome = Streamed(
        input, cutting,
        [&](auto& read, auto& write, const StreamSettings& s) {
            const auto report = [&](const std::string& r) { run.reports.push_back(r); };
            run.allWell = TransformLineStream(read, write, options, Key, s, report);
        },
        longLineBytes);
    return run;
}

// Lines longer than the bound are streamed and spooled; each run must give what holding every line gives.
void ExpectSameLines(std::string_view input, Command command, CipherForm form, const std::string& why) {
    Options options;
    options.command = command;
    options.form = form;
    // The reference reads in 1 MiB parts with the default pieces and one thread. Its bound of 1 <<
    // 30 holds every line whole.
    const LinesOutcome held = LinesRun(input, options, {1 << 20, DefaultPieceBytes, 1}, std::size_t{1} << 30);
    ASSERT_TRUE(held.outcome.failure.empty()) << why;
    // A bound of 1 makes every non-empty line long; a bound of 40 makes only the long lines long.
    for (const std::size_t bound : {std::size_t{1}, std::size_t{40}}) {
        for (const Cutting& cutting : Cuttings) {
            const LinesOutcome streamed = LinesRun(input, options, cutting, bound);
            const std::string where = why + " (lines past " + std::to_string(bound) + ", parts of " +
                                      std::to_string(cutting.readSize) + ", pieces of " +
                                      std::to_string(cutting.pieceBytes) + ")";
            // A --lines run reports problem lines instead of failing, so no BadData may escape it.
            EXPECT_EQ(streamed.outcome.failure, "") << where;
            EXPECT_EQ(streamed.outcome.output, held.outcome.output) << where;
            EXPECT_EQ(streamed.reports, held.reports) << where;
            EXPECT_EQ(streamed.allWell, held.allWell) << where;
        }
    }
}

struct LinesCase {
    // A trailing "" in lines gives the text a final line end.
    std::vector<std::string> lines;  // joined with "\n"; the last has none unless it is ""
    const char* why;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Line ends go only between entries.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

// The text is taken by value, so the caller's string is not changed.
std::string WithZero(std::string text, std::size_t at) { return text.replace(at, 1, 1, '\0'); }

TEST(TransformLineStreamTest, LongLinesEncryptAsHeldLinesDo) {
    // 150 + 9 + 60 = 219 bytes, well past the 40-byte bound, with "+/=", a high pair and a symbol
    // in the middle. A zero byte at 190 falls in the run of q's.
    const std::string longLine = std::string(150, 'p') + "+/= \xC4\xE3 \xEB\xAD" + std::string(60, 'q');
    const LinesCase cases[] = {
        {{"short", longLine, "short", ""}, "a long line between short ones"},
        {{longLine, longLine + "x", longLine + "xy", ""}, "long lines one after another"},
        {{"a", WithZero(longLine, 190), "b", ""}, "a zero byte late in a long line"},
        {{WithZero(longLine, 0), longLine, ""}, "a zero byte first: the rest of the line is skipped"},
        {{longLine + "\r", "a\r", longLine + "\r", ""}, "CRLF endings lose their CR"},
        {{longLine + "\r\r", "in\rside" + longLine, ""}, "only the CR before the line end goes"},
        {{"a", longLine}, "a long last line without a line end"},
        {{"a", longLine + "\r"}, "a CR at the very end stays: no line end follows it"},
        {{"", longLine, "", "", longLine, ""}, "empty lines around long ones"},
    };
    for (const LinesCase& c : cases) {
        for (CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex})
            ExpectSameLines(Joined(c.lines), Command::Encrypt, form, c.why);
    }
}

// Each line written in `form`, as an encrypt --lines run would write it.
std::string LineInForm(const std::string& armoured, CipherForm form) {
    // Matches how encrypt --lines writes each line in the chosen form.
    if (form == CipherForm::Hex) return ToHex(armoured);
    if (form == CipherForm::Utf8) return Utf8Spelled(armoured);
    return armoured;
}

TEST(TransformLineStreamTest, LongLinesDecryptAsHeldLinesDo) {
    std::string onOneLine = LongPlain();
    // LongPlain's line ends become '|', so this cipher deciphers to one line.
    std::replace(onOneLine.begin(), onOneLine.end(), '\n', '|');
    const std::string good = Armoured(onOneLine);
    // Its deciphered text holds line breaks, so the line is reported instead of written.
    const std::string breaking = Armoured(LongPlain());  // deciphers to a text holding line breaks
    const std::string zeroInside = _Encrypt(std::string(100, 'z') + std::string(1, '\0') + std::string(99, 'y'), "");
    const std::string shortGood = Armoured("a");
    const LinesCase cases[] = {
        {{shortGood, good, shortGood, ""}, "a long line between short ones"},
        {{good, good, ""}, "long lines one after another"},
        {{shortGood, WithZero(good, 250), shortGood, ""}, "a zero byte late in a long line"},
        {{shortGood, breaking, shortGood, ""}, "one that deciphers to a line break"},
        {{shortGood, good.substr(0, good.size() - 3), shortGood, ""}, "cut short: it deciphers to nothing"},
        {{shortGood, std::string(300, 'Q'), ""}, "only the first block's worth: nothing"},
        {{zeroInside, ""}, "a zero byte deciphered ends the line's text there"},
        {{good + "\r", shortGood + "\r", good + "\r", ""}, "CRLF endings lose their CR"},
        {{shortGood, good}, "a long last line without a line end"},
        {{shortGood, good + "\r"}, "a long last line with a CR and no line end"},
        {{"", good, "", ""}, "empty lines around a long one"},
    };
    for (const LinesCase& c : cases) {
        for (CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex}) {
            std::vector<std::string> lines;
            // Empty lines stay empty in every form.
            for (const std::string& line : c.lines) lines.push_back(line.empty() ? "" : LineInForm(line, form));
            // A CR is the line ending's, not the cipher text's, and stays a CR in every form.
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                // In hexadecimal the CR would otherwise be encoded with the text, so the rest of
                // the line is encoded and a raw CR is appended.
                if (c.lines[i].ends_with('\r') && form == CipherForm::Hex)
                    lines[i] = ToHex(c.lines[i].substr(0, c.lines[i].size() - 1)) + "\r";
            }
            ExpectSameLines(Joined(lines), Command::Decrypt, form, c.why);
        }
    }
    // Hexadecimal problems inside a long line: a bad digit at 400, an odd digit at the end, and a
    // line of white space only.
    const std::string hex = ToHex(good);
    const LinesCase hexCases[] = {
        {{ToHex(shortGood), hex.substr(0, 400) + "x" + hex.substr(400), ToHex(shortGood), ""},
         "bad hexadecimal late in a long line"},
        {{hex + "4", ToHex(shortGood), ""}, "an odd digit at a long line's end"},
        {{std::string(100, ' '), ToHex(shortGood), ""}, "white space only: an empty line"},
    };
    for (const LinesCase& c : hexCases) ExpectSameLines(Joined(c.lines), Command::Decrypt, CipherForm::Hex, c.why);
}

// A read error inside a long line ends the run; it is not the line's failure.
TEST(TransformLineStreamTest, AReadErrorInALongLineEndsTheRun) {
    // A short line is followed by 500 'Q' bytes with no line end.
    const std::string input = Armoured("a") + "\n" + std::string(500, 'Q');
    std::size_t at = 0;
    const ReadInput read = [&](char* buffer, std::size_t size) -> std::size_t {
        // Reads give at most 10 bytes, and the read after 300 bytes throws, well inside the long
        // line.
        if (at >= 300) throw BadData("cannot read the input: broken");
        const std::size_t n = std::min<std::size_t>(size, 10);
        std::copy_n(input.data() + at, n, buffer);
        at += n;
        return n;
    };
    std::string output;
    std::vector<std::string> reports;
    Options options;
    options.command = Command::Decrypt;
    const auto run = [&] {
        // One thread, pieces of 64, and a long-line bound of 40, so the 500-byte line is streamed
        // rather than held.
        TransformLineStream(
            read, [&](std::string_view bytes) { output.append(bytes); }, options, Key, StreamSettings{1, 64, 40},
            [&](const std::string& r) { reports.push_back(r); });
    };
    // The read error leaves TransformLineStream as BadData instead of being reported as that
    // line's problem.
    EXPECT_THROW(run(), BadData);
    EXPECT_EQ(output, "a\n") << "the line before it is written; nothing of the long line";
    // Nothing is reported for any line, including the one the error cut off.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace vantrel::cli
