// Inspecting and repairing damaged cipher texts, through the public header: one fixture per kind of
// damage, built from a known answer, with the status, the kinds and offsets reported, and the repair,
// which must give back the original stored bytes exactly; a clean text is never changed; columns give
// what the single calls give.
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace {

using vantrel::test::FromHex;
using vantrel::test::RandomBytes;
using vantrel::test::ToHex;

// Used where a repair may try candidates for lost symbols; without it such symbols stay lost.
const std::string kKey = "mole52KWD";
// "some text" as stored: pPp/Mv+n+nIj/O6G3tLu/A== with its symbols.
const std::string kStored = FromHex("705070EBAE4D76EBAD6EEBAD6E496AEBAE4F364733744C75EBAE41EBB0EBB0");

// The length is passed explicitly, so texts with zero bytes go in whole, and the report's length
// comes back through the out parameter. A missing key is sent as a null pointer with size zero.
std::string Inspect(const std::string& text, const std::string* key) {
    std::size_t length = 0;
    char* r = VantrelInspect(text.data(), text.size(), key ? key->data() : nullptr, key ? key->size() : 0, &length);
    std::string s(r, length);
    FreeResult(r);
    return s;
}

// As Inspect, plus the status written through the pointer, which the tests read as 0 clean, 1
// repairable, 2 damaged.
std::string Repair(const std::string& text, const std::string* key, int* status) {
    std::size_t length = 0;
    char* r =
        VantrelRepair(text.data(), text.size(), key ? key->data() : nullptr, key ? key->size() : 0, &length, status);
    std::string s(r, length);
    FreeResult(r);
    return s;
}

// `text` with the bytes at `at` (length `n`) replaced by `with`.
std::string Replaced(std::string text, std::size_t at, std::size_t n, const std::string& with) {
    // A replacement of another length shifts everything after it; Replaced(kStored, 7, 2, "?") is
    // one byte shorter, so offsets reported past 7 refer to the damaged text.
    return text.replace(at, n, with);
}

// The report is compared byte for byte, so field order, spacing and problem order all matter;
// withKey picks kKey or no key at all.
struct Fixture {
    std::string why;
    std::string text;
    bool withKey;
    std::string json;      // the whole report
    std::string repaired;  // what a repair gives
};

TEST(Inspect, OneFixtureForEachKind) {
    std::string withZero;
    {
        // The explicit length 5 enciphers the zero too, so the text deciphers to "ab", a zero and
        // "cd", and the zero at offset 2 is reported as bad padding.
        std::size_t length = 0;
        char* r = VantrelEncryptBytes("ab\0cd", 5, &length);
        withZero.assign(r, length);
        FreeResult(r);
    }
    const std::string utf8 = FromHex("705070E6B0984D76E6B0956EE6B0956E496AE6B0984F364733744C75E6B09841E6B09AE6B09A");
    // For every damaged case the repair must give back the input unchanged.
    const std::vector<Fixture> fixtures = {
        {"clean", kStored, true, R"({"status":"clean","changes":false,"problems":[]})", kStored},
        {"utf8-symbols: copied through a UTF-8 page", utf8, false,
         R"({"status":"repairable","changes":true,"problems":[{"kind":"utf8-symbols","offset":3,"length":3},)"
         R"({"kind":"utf8-symbols","offset":8,"length":3},{"kind":"utf8-symbols","offset":12,"length":3},)"
         R"({"kind":"utf8-symbols","offset":18,"length":3},{"kind":"utf8-symbols","offset":28,"length":3},)"
         R"({"kind":"utf8-symbols","offset":32,"length":3},{"kind":"utf8-symbols","offset":35,"length":3}]})",
         kStored},
        {"latin1-symbols: 0xEB 0xAD read as Windows-1252 and written as UTF-8",
         Replaced(kStored, 7, 2, FromHex("C3ABC2AD")), false,
         R"({"status":"repairable","changes":true,"problems":[{"kind":"latin1-symbols","offset":7,"length":4}]})",
         kStored},
        {"lost-symbols: a symbol became '?', restored with the key", Replaced(kStored, 7, 2, "?"), true,
         R"({"status":"repairable","changes":true,"problems":[{"kind":"lost-symbols","offset":7,"length":1}]})",
         kStored},
        {"lost-symbols: a symbol became U+FFFD, restored with the key", Replaced(kStored, 3, 2, FromHex("EFBFBD")),
         true, R"({"status":"repairable","changes":true,"problems":[{"kind":"lost-symbols","offset":3,"length":3}]})",
         kStored},
        {"lost-symbols: without a key, no repair", Replaced(kStored, 7, 2, "?"), false,
         R"({"status":"damaged","changes":false,"problems":[{"kind":"lost-symbols","offset":7,"length":1}]})",
         Replaced(kStored, 7, 2, "?")},
        {"stray-bytes: a pair that stands for nothing and a line end",
         "pPp" + FromHex("C4E3") + kStored.substr(3) + "\r\n", false,
         R"({"status":"repairable","changes":false,"problems":[{"kind":"stray-bytes","offset":3,"length":2},)"
         R"({"kind":"stray-bytes","offset":33,"length":2}]})",
         kStored},
        {"stray-bytes: lines wrapped, which the repair joins", kStored.substr(0, 12) + "\n" + kStored.substr(12), false,
         R"({"status":"repairable","changes":true,"problems":[{"kind":"stray-bytes","offset":12,"length":1}]})",
         kStored},
        {"early-stop: a second text after the pads", kStored + "QUJD", false,
         R"({"status":"damaged","changes":false,"problems":[{"kind":"early-stop","offset":27,"length":8}]})",
         kStored + "QUJD"},
        {"partial-block: cut short", kStored.substr(0, 20), false,
         R"({"status":"damaged","changes":false,"problems":[{"kind":"partial-block","offset":20,"length":4}]})",
         kStored.substr(0, 20)},
        {"bad-padding: a zero followed by other bytes", withZero, true,
         R"({"status":"damaged","changes":false,"problems":[{"kind":"bad-padding","offset":2}]})", withZero},
    };
    for (const Fixture& f : fixtures) {
        const std::string* key = f.withKey ? &kKey : nullptr;
        EXPECT_EQ(Inspect(f.text, key), f.json) << f.why;
        // Starting at -1 makes a call that never writes the status fail the check.
        int status = -1;
        // Compared as hex so that a mismatch shows the raw bytes.
        EXPECT_EQ(ToHex(Repair(f.text, key, &status)), ToHex(f.repaired)) << f.why;
        // The prefix {"status":" is 11 characters long, so the word starts at 11 and ends at the
        // next quote, e.g. "clean".
        const std::string statusWord = f.json.substr(11, f.json.find('"', 11) - 11);
        EXPECT_EQ(status, statusWord == "clean" ? 0 : statusWord == "repairable" ? 1 : 2) << f.why;
    }
}

TEST(Inspect, AmbiguousLostSymbolsListTheCandidatesAndAreNotRepaired) {
    // Without a key nothing can be tried; with a wrong key no choice deciphers to text.
    const std::string lost = Replaced(Replaced(kStored, 29, 2, "?"), 27, 2, "?");
    const std::string other = "another key";
    const std::string report = Inspect(lost, &other);
    EXPECT_NE(report.find(R"("status":"damaged")"), std::string::npos) << report;
    int status = -1;
    // An ambiguous text must come back unchanged, with the damaged status.
    EXPECT_EQ(ToHex(Repair(lost, &other, &status)), ToHex(lost));
    EXPECT_EQ(status, 2);
}

TEST(Inspect, CleanTextsAreNeverChangedAndRepairsSettle) {
    // A fixed seed makes a failing trial reproducible by its number.
    std::mt19937 rng(25);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string plain = RandomBytes(rng, 1 + rng() % 60);
        std::size_t length = 0;
        char* r = VantrelEncryptBytes(plain.data(), plain.size(), &length);
        const std::string cipher(r, length);
        FreeResult(r);
        // A text with a zero byte deciphers to bad padding, as it should; the others are clean.
        const bool zero = plain.find('\0') != std::string::npos;
        int status = -1;
        EXPECT_EQ(ToHex(Repair(cipher, &kKey, &status)), ToHex(cipher)) << trial;
        EXPECT_EQ(status, zero ? 2 : 0) << trial << ": " << Inspect(cipher, &kKey);
        // Without a key the same text must count as clean even when it holds a zero byte, so the
        // padding is judged only when a key is given.
        EXPECT_EQ(ToHex(Repair(cipher, nullptr, &status)), ToHex(cipher)) << trial;
        EXPECT_EQ(status, 0) << trial;
        // Its UTF-8 form repairs to it, and the repair is clean.
        char* u = VantrelStoredToUtf8(cipher.data(), cipher.size(), &length);
        const std::string utf8(u, length);
        FreeResult(u);
        EXPECT_EQ(ToHex(Repair(utf8, nullptr, &status)), ToHex(cipher)) << trial;
        // A cipher with no symbols has a UTF-8 form equal to itself, so only that case is clean;
        // every other must be repairable.
        EXPECT_EQ(status, cipher == utf8 ? 0 : 1) << trial;
    }
}

TEST(Inspect, ColumnsGiveWhatTheSingleCallsGive) {
    // A clean text, one with a line end, a cut one, one with a lost symbol, and an empty one at
    // the end.
    const std::vector<std::string> texts = {kStored, kStored + "\r\n", kStored.substr(0, 20),
                                            Replaced(kStored, 7, 2, "?"), ""};
    std::string data;
    // Holds one more entry than there are texts: text i spans offsets[i] to offsets[i + 1]. Here
    // that gives 0, 31, 64, 84, 114, 114, the last pair bounding the empty text.
    std::vector<std::size_t> offsets = {0};
    for (const std::string& t : texts) {
        data += t;
        offsets.push_back(data.size());
    }
    char* json = nullptr;
    std::size_t* jsonOffsets = nullptr;
    // Zero means success. The reports come back concatenated, with offsets laid out like the
    // input's.
    ASSERT_EQ(
        VantrelInspectMany(data.data(), offsets.data(), texts.size(), kKey.data(), kKey.size(), &json, &jsonOffsets),
        0);
    char* repaired = nullptr;
    std::size_t* repairedOffsets = nullptr;
    unsigned char* statuses = nullptr;
    ASSERT_EQ(VantrelRepairMany(data.data(), offsets.data(), texts.size(), kKey.data(), kKey.size(), &repaired,
                                &repairedOffsets, &statuses),
              0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(std::string(json + jsonOffsets[i], jsonOffsets[i + 1] - jsonOffsets[i]), Inspect(texts[i], &kKey))
            << i;
        int status = -1;
        EXPECT_EQ(std::string(repaired + repairedOffsets[i], repairedOffsets[i + 1] - repairedOffsets[i]),
                  Repair(texts[i], &kKey, &status))
            << i;
        // The column's status is an unsigned char per text and must equal what the single Repair
        // reported.
        EXPECT_EQ(statuses[i], status) << i;
    }
    // Each of the five buffers the column calls allocated goes back through FreeResult.
    for (void* p : {static_cast<void*>(json), static_cast<void*>(jsonOffsets), static_cast<void*>(repaired),
                    static_cast<void*>(repairedOffsets), static_cast<void*>(statuses)})
        FreeResult(static_cast<char*>(p));
}

}  // namespace
