/*
 * Reads the library's inspection JSON by plain string search, not a full parser, into a status
 * index, a bit set of damage kinds and an ambiguity flag. It then tallies these by line into a
 * text summary. Each status and kind keeps a count plus the first LinesListed line numbers. An
 * unknown name or a value cut short raises std::logic_error.
 */
#include "programs/vantrel-codec/InspectionSummary.h"

#include <stdexcept>

namespace vantrel::cli {

namespace {

// The quoted value that follows `label` at `from` or later, and where it ends; npos when none does.
std::string_view QuotedAfter(std::string_view json, std::string_view label, std::size_t& from) {
    // When there is no further match, from becomes npos, which ReadFindings' loop takes as its
    // end.
    const std::size_t at = json.find(label, from);
    if (at == std::string_view::npos) {
        from = at;
        return {};
    }
    const std::size_t start = at + label.size();
    const std::size_t end = json.find('"', start);
    if (end == std::string_view::npos) throw std::logic_error("the library's inspection is cut short");
    // from moves past the closing quote, so the next search starts after this value.
    from = end + 1;
    return json.substr(start, end - start);
}

template <std::size_t N>
std::size_t IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    throw std::logic_error("the library's inspection names '" + std::string(name) + "', which this tool does not know");
}

std::string Plural(std::uint64_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

}  // namespace

TextFindings ReadFindings(std::string_view json) {
    TextFindings findings;
    std::size_t from = 0;
    // The status is searched for first, and the kinds are then searched for from where it ended.
    findings.status = IndexOf(StatusNames, QuotedAfter(json, "\"status\":\"", from));
    // The library lists the choices only where a key left more than one.
    findings.ambiguous = json.find("\"candidates\":") != std::string_view::npos;
    while (true) {
        const std::string_view kind = QuotedAfter(json, "\"kind\":\"", from);
        if (from == std::string_view::npos) break;
        // Kind i sets bit i, so the kinds of a text form a set: a kind named twice counts once.
        findings.kinds |= 1u << IndexOf(KindNames, kind);
    }
    return findings;
}

std::string KindList(unsigned kinds) {
    std::string list;
    for (std::size_t i = 0; i < KindNames.size(); ++i) {
        if (!(kinds & (1u << i))) continue;
        if (!list.empty()) list += ", ";
        list += KindNames[i];
    }
    return list;
}

void InspectionSummary::Tally::Add(std::uint64_t line) {
    ++count;
    // count grows for every line, but only the first LinesListed lines are kept.
    if (lines.size() < LinesListed) lines.push_back(line);
}

std::string InspectionSummary::Tally::Lines() const {
    std::string text = count == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
    if (count > lines.size()) text += " and " + std::to_string(count - lines.size()) + " more";
    return text;
}

void InspectionSummary::Add(std::uint64_t line, const TextFindings& findings) {
    ++texts_;
    statuses_[findings.status].Add(line);
    for (std::size_t i = 0; i < KindNames.size(); ++i)
        if (findings.kinds & (1u << i)) kinds_[i].Add(line);
}

std::string InspectionSummary::Text() const {
    std::string text = Plural(texts_, "text") + ":";
    for (std::size_t i = 0; i < StatusNames.size(); ++i)
        text += (i ? ", " : " ") + std::to_string(statuses_[i].count) + " " + std::string(StatusNames[i]);
    text += '\n';
    for (std::size_t i = 0; i < StatusNames.size(); ++i)
        if (statuses_[i].count) text += std::string(StatusNames[i]) + ": " + statuses_[i].Lines() + "\n";
    for (std::size_t i = 0; i < KindNames.size(); ++i)
        if (kinds_[i].count)
            text +=
                std::string(KindNames[i]) + ": " + Plural(kinds_[i].count, "text") + ", " + kinds_[i].Lines() + "\n";
    return text;
}

}  // namespace vantrel::cli
