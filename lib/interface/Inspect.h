// What is wrong with a stored cipher text that other systems damaged, and how to mend it: a UTF-8 page,
// a CSV export in Windows-1252, a lossy conversion, an e-mail wrapped at 76 columns. The lenient
// reading gets past some of that without a word; the inspection names each kind of damage, where it
// is, and whether a repair is certain. It reads the text by the lenient rules of the armour
// (armour/LenientReader.h) and never repairs what it cannot repair exactly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class TextStatus { Clean, Repairable, Damaged };

struct TextProblem {
    // "utf8-symbols", "latin1-symbols", "lost-symbols", "stray-bytes", "early-stop", "partial-block"
    // or "bad-padding".
    const char* kind;
    std::size_t offset;  // in the text; for bad-padding, in the deciphered bytes
    std::size_t length;  // bytes concerned (for partial-block: bytes missing); 0 where it does not apply
    std::vector<std::string> candidates;  // lost-symbols that a key leaves ambiguous: the symbols, in order
};

struct TextInspection {
    TextStatus status = TextStatus::Clean;
    std::vector<TextProblem> problems;
    // The text mended: for Repairable texts only; the others are left as they are.
    std::string repaired;
    // Whether the repair changes what the text de-armours to (and so deciphers to): mending symbols,
    // restoring lost ones, and joining lines do; leaving out bytes the reading drops anyway does not.
    bool changes = false;
};

// Inspects the stored bytes of one cipher text. With a key, also restores lost symbols where exactly
// one choice deciphers to text, and checks the padding of what the text deciphers to.
TextInspection InspectText(std::string_view text, std::optional<std::string_view> key);

// The inspection as one line of JSON: {"status":…,"changes":…,"problems":[{"kind":…,"offset":…,…}]}.
std::string InspectionJson(const TextInspection& inspection);

const char* TextStatusName(TextStatus status);

// InspectionJson(InspectText(text i, key)) for each text of a column (Batch.h). Clean texts, which
// are most of any column, are found by a quick scan, and under a key deciphered together, as
// DecryptColumn does; only the others are inspected one by one.
struct Column;
Column InspectColumn(const char* data, const std::size_t* offsets, std::size_t count,
                     std::optional<std::string_view> key);

}  // namespace vantrel
