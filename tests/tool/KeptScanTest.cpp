// The counting scan of armoured text: its vector blocks against the rules read byte by byte, on texts
// whose awkward bytes fall on and across the edges of the blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "VantrelCodec.h"
#include "tests/support/Random.h"
#include "programs/vantrel-codec/KeptScan.h"

namespace vantrel::cli {

// Found by GoogleTest through argument-dependent lookup, so that a failed comparison prints a
// KeptRun's fields instead of its raw bytes.
void PrintTo(const KeptRun& run, std::ostream* out) {
    *out << "{end " << run.end << ", characters " << run.characters << (run.stopped ? ", stopped}" : "}");
}

namespace {

// Encrypts with a null second argument, copies the result, and frees it with FreeResult.
std::string Armoured(const std::string& plain) {
    char* cipher = Encrypt(plain.c_str(), nullptr);
    std::string armoured(cipher);
    FreeResult(cipher);
    return armoured;
}

// About 1400 bytes, symbols all through: some twenty blocks.
std::string LongCipher() {
    // A fixed seed gives the same cipher text on every run, so a failure can be reproduced.
    std::mt19937 rng(3);
    std::string plain = test::RandomBytes(rng, 1000);
    // Zero bytes become 'x' because Armoured passes the text through c_str, where a zero would cut
    // it short.
    for (char& c : plain) c = c == '\0' ? 'x' : c;
    return Armoured(plain);
}

// Every reader this machine runs, and none, against the rules, for several counts wanted.
void ExpectRulesKept(const std::string& bytes, const std::string& why) {
    std::vector<CleanStartReader> readers = SupportedCleanStartReaders();
    // nullptr joins the list of readers, so the scan with no vector reader is held to the same
    // byte-by-byte result.
    readers.push_back(nullptr);
    // The counts 63, 64 and 65 end the run around a 64-byte edge, 1 ends it at once, and 1 << 20
    // lets it run to the end of the text or to a stop.
    for (const std::size_t wanted : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{200},
                                     std::size_t{1} << 20}) {
        // The byte-by-byte scan is the reference that every reader is compared against.
        const KeptRun expected = ScanKeptByteByByte(bytes, wanted);
        for (std::size_t r = 0; r < readers.size(); ++r)
            EXPECT_EQ(ScanKeptWith(readers[r], bytes, wanted), expected)
                << why << ", reader " << r << ", " << wanted << " wanted";
    }
}

TEST(KeptScanTest, RulesByByte) {
    // Each run is {end, characters, stopped}. For example, "QU\xEB\xAD\xEB\xAEJD" ends after all 8
    // bytes with 6 characters, because each two-byte symbol counts once.
    const struct {
        std::string bytes;
        std::size_t wanted;
        KeptRun run;
        const char* why;
    } cases[] = {
        {"QUJD", 100, {4, 4, false}, "plain characters, each kept"},
        {"QU\xEB\xAD\xEB\xAEJD", 100, {8, 6, false}, "a symbol counts once"},
        {"QU\xC4\xE3JD", 100, {6, 4, false}, "a pair that stands for nothing"},
        {"QU\xEB\xB0JD", 100, {2, 2, true}, "the = symbol stops at its first byte"},
        {"QU=JD", 100, {2, 2, true}, "so does a plain ="},
        {"QU\nJD", 100, {2, 2, true}, "and a line end"},
        {std::string("QU\0JD", 5), 100, {2, 2, true}, "and a zero byte"},
        {"QU\xC4=JD", 100, {6, 4, false}, "a high byte takes the = with it"},
        {"QU\xEB", 100, {2, 2, false}, "a first byte at the end waits for its partner"},
        {"QU\xEB\xEB\xAD", 100, {4, 2, false}, "two first bytes are a pair of nothing; a second byte then waits"},
        {"QUJD", 2, {2, 2, false}, "ends right after the characters wanted"},
        {"Q\xEB\xADJD", 2, {3, 2, false}, "a symbol as the last character wanted"},
        {"QU\xC4\xE3JD", 2, {2, 2, false}, "not past a pair after the last character wanted"},
        {"", 100, {0, 0, false}, "nothing"},
    };
    for (const auto& c : cases) {
        // Each case is first checked against its written answer, then every reader is checked
        // against the byte-by-byte scan for several wanted counts.
        EXPECT_EQ(ScanKeptByteByByte(c.bytes, c.wanted), c.run) << c.why;
        ExpectRulesKept(c.bytes, c.why);
    }
}

TEST(KeptScanTest, AwkwardBytesOnBlockEdges) {
    const std::string cipher = LongCipher();
    const struct {
        std::string bytes;
        const char* why;
    } awkward[] = {
        {"\xEB\xAD", "a whole symbol"},
        {"\xEB", "a lone first byte, which takes the next character"},
        {"\xAD", "a lone second byte, which does the same"},
        {"\xEB\xEB\xAD", "a first byte pairing with another"},
        {"\xC4\xE3", "a pair that stands for nothing"},
        {"\xEB\xB0", "the = symbol"},
        {"=", "a plain ="},
        {std::string(1, '\0'), "a zero byte"},
        {"\xE6\xB0\x95", "a symbol in its UTF-8 form"},
        {"`{@[:.", "the neighbours of the alphabet's ranges"},
    };
    for (const auto& a : awkward) {
        // The edges are 64, 128, 192 and 256. Each awkward sequence is inserted from 3 bytes
        // before to 2 bytes after an edge (61 to 66 for the first), so that it straddles the edge
        // of a block.
        for (std::size_t edge = 64; edge <= 256; edge += 64) {
            for (std::size_t at = edge - 3; at <= edge + 2; ++at) {
                const std::string bytes = cipher.substr(0, at) + a.bytes + cipher.substr(at);
                ExpectRulesKept(bytes, std::string(a.why) + " at " + std::to_string(at));
            }
        }
    }
}

TEST(KeptScanTest, RandomDamageAndEveryLength) {
    std::mt19937 rng(5);
    const std::string cipher = LongCipher();
    for (int round = 0; round < 300; ++round) {
        // The damage uses only the bytes that matter to the scan: symbol bytes, =, + and /, and a
        // line end.
        const std::string damaged = test::Damaged(cipher, rng, "\xEB\xAD\xAE\xB0\xC4=+/\n", 3);
        // Ends anywhere: inside a pair, in the middle of a block, right at the end of one.
        const std::string cut = damaged.substr(0, rng() % (damaged.size() + 1));
        // The cut may fall anywhere from nothing to the whole damaged text.
        ExpectRulesKept(cut, "round " + std::to_string(round));
    }
}

TEST(KeptScanTest, DropUnkeptLeavesWhatTheReadingKeeps) {
    const struct {
        std::string bytes;
        std::string kept;
        const char* why;
    } cases[] = {
        {"QU\xC4\xE3JD", "QUJD", "a pair that stands for nothing goes"},
        {"\xEB\xADQ\xEB\xAE", "\xEB\xADQ\xEB\xAE", "symbols stay whole"},
        {"\xEB\xEB\xAD\xAEQ", "Q", "first and second bytes paired out of turn go"},
        {"\xC4=Q", "Q", "a high byte's partner goes with it, whatever it is"},
    };
    for (const auto& c : cases) {
        std::string bytes = c.bytes;
        // DropUnkept compacts the kept bytes to the front in place and returns their count; resize
        // then drops the tail that is left over.
        bytes.resize(DropUnkept(bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, c.kept) << c.why;
    }
}

}  // namespace
}  // namespace vantrel::cli
