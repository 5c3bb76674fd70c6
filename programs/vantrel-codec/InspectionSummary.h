// What inspect tells a person: how many texts are clean, repairable and damaged, how many show each
// kind of damage, and where the first of each are. It reads the library's JSON, never the armour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// The library's statuses, by their numbers (0 clean, 1 repairable, 2 damaged).
inline constexpr std::array<std::string_view, 3> StatusNames = {"clean", "repairable", "damaged"};

// The library's kinds of damage, in the order the summary lists them.
inline constexpr std::array<std::string_view, 7> KindNames = {
    "utf8-symbols", "latin1-symbols", "lost-symbols", "stray-bytes", "early-stop", "partial-block", "bad-padding"};

// Lines listed for each status and kind; the rest are only counted.
inline constexpr std::size_t LinesListed = 10;

// One text's inspection as the summary counts it.
struct TextFindings {
    std::size_t status = 0;  // index in StatusNames
    unsigned kinds = 0;      // bit i set: the text shows KindNames[i]
    bool ambiguous = false;  // a lost symbol that more than one choice would restore as text
};

// Reads the status, the kinds and whether a lost symbol is ambiguous out of one line of the library's
// inspection JSON. Throws std::logic_error on a status or kind it does not know, which only a newer
// library could give.
TextFindings ReadFindings(std::string_view json);

// The kinds set in `kinds`, in KindNames' order, joined by ", ".
std::string KindList(unsigned kinds);

class InspectionSummary {
public:
    // Counts the text on line `line`; lines come in ascending order.
    void Add(std::uint64_t line, const TextFindings& findings);

    bool AnyDamaged() const { return statuses_[2].count > 0; }

    // The summary, a few lines of text:
    //   3 texts: 1 clean, 1 repairable, 1 damaged
    //   clean: line 1
    //   repairable: line 2
    //   damaged: line 3
    //   utf8-symbols: 1 text, line 2
    // Lines of a status or kind that no text shows are left out; past LinesListed lines, "and N more".
    std::string Text() const;

private:
    struct Tally {
        std::uint64_t count = 0;
        std::vector<std::uint64_t> lines;  // the first LinesListed
        void Add(std::uint64_t line);
        std::string Lines() const;
    };
    std::uint64_t texts_ = 0;
    std::array<Tally, StatusNames.size()> statuses_;
    std::array<Tally, KindNames.size()> kinds_;
};

}  // namespace vantrel::cli
