// inspect's summary: reading the library's JSON, and the counts and lines it writes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "programs/vantrel-codec/InspectionSummary.h"

namespace vantrel::cli {
namespace {

TEST(ReadFindingsTest, StatusAndEveryKindOnce) {
    // "stray-bytes" appears twice in the JSON, but kinds is a set of bits, so it is listed once.
    const TextFindings findings =
        ReadFindings(R"({"status":"damaged","changes":false,"problems":[{"kind":"stray-bytes","offset":6,"length":2},)"
                     R"({"kind":"lost-symbols","offset":7,"length":1,"candidates":["+/","/+"]},)"
                     R"({"kind":"stray-bytes","offset":33,"length":1},{"kind":"bad-padding","offset":1}]})");
    EXPECT_EQ(StatusNames[findings.status], "damaged");
    // KindList follows a fixed order of its own, not the order of the problems in the JSON.
    EXPECT_EQ(KindList(findings.kinds), "lost-symbols, stray-bytes, bad-padding") << "in the summary's order";
    // Here the lost-symbols problem is the only one with more than one candidate.
    EXPECT_TRUE(findings.ambiguous);
    const TextFindings clean = ReadFindings(R"({"status":"clean","changes":false,"problems":[]})");
    EXPECT_EQ(clean.kinds, 0u);
    EXPECT_FALSE(clean.ambiguous);
}

TEST(ReadFindingsTest, RefusesWhatItDoesNotKnow) {
    // An unknown status, an unknown kind and cut-off JSON are each refused with logic_error rather
    // than read partly.
    EXPECT_THROW(ReadFindings(R"({"status":"mended","changes":false,"problems":[]})"), std::logic_error);
    EXPECT_THROW(ReadFindings(R"({"status":"damaged","problems":[{"kind":"new-kind","offset":0}]})"), std::logic_error);
    EXPECT_THROW(ReadFindings(R"({"status":"damaged","problems":[{"kind":"early-st)"), std::logic_error);
}

TEST(InspectionSummaryTest, CountsAllAndListsTheFirstLines) {
    InspectionSummary summary;
    // Add takes a status index (0 clean, 1 repairable, 2 damaged, as the text below shows) and a
    // set of kind bits (bit 0 is utf8-symbols, bit 4 is early-stop).
    for (std::uint64_t line = 1; line <= 25; ++line) {
        // Every third line is damaged by an early stop, the others hold UTF-8 symbols on even lines.
        if (line % 3 == 0) summary.Add(line, {2, 1u << 4});
        else if (line % 2 == 0) summary.Add(line, {1, 1u << 0});
        else summary.Add(line, {0, 0});
    }
    EXPECT_TRUE(summary.AnyDamaged());
    // Of 25 lines, the 8 multiples of 3 are damaged. The even lines that are not multiples of 6
    // number 12 - 4 = 8 and are repairable, which leaves 9 clean.
    EXPECT_EQ(summary.Text(), "25 texts: 9 clean, 8 repairable, 8 damaged\n"
                              "clean: lines 1, 5, 7, 11, 13, 17, 19, 23, 25\n"
                              "repairable: lines 2, 4, 8, 10, 14, 16, 20, 22\n"
                              "damaged: lines 3, 6, 9, 12, 15, 18, 21, 24\n"
                              "utf8-symbols: 8 texts, lines 2, 4, 8, 10, 14, 16, 20, 22\n"
                              "early-stop: 8 texts, lines 3, 6, 9, 12, 15, 18, 21, 24\n");
}

TEST(InspectionSummaryTest, PastTheListedLinesOnlyCounts) {
    InspectionSummary summary;
    // Bit 3 is stray-bytes, as the expected text shows.
    for (std::uint64_t line = 1; line <= 12; ++line) summary.Add(line, {1, 1u << 3});
    EXPECT_FALSE(summary.AnyDamaged());
    // Only the first ten line numbers are listed; the remaining two are counted as "and 2 more".
    EXPECT_EQ(summary.Text(), "12 texts: 0 clean, 12 repairable, 0 damaged\n"
                              "repairable: lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more\n"
                              "stray-bytes: 12 texts, lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more\n");
    // An empty summary writes only its count line, with no per-status or per-kind lines.
    EXPECT_EQ(InspectionSummary().Text(), "0 texts: 0 clean, 0 repairable, 0 damaged\n");
}

}  // namespace
}  // namespace vantrel::cli
