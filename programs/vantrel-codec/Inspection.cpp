#include "programs/vantrel-codec/Inspection.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/InspectionSummary.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/OrderedWork.h"

namespace vantrel::cli {

namespace {

// Each read asks for up to 256 KiB (1 << 18 bytes).
constexpr std::size_t ReadBytes = std::size_t{1} << 18;

// Hands `take` the input in pieces that end after a line end (the last piece: at the end of the input)
// of about `pieceBytes` each, with the number of the first line of each. A line is never split, however
// long: an inspection needs the whole text.
void ForEachLinePiece(const ReadInput& read, std::size_t pieceBytes,
                      const std::function<void(std::string&&, std::uint64_t)>& take) {
    std::uint64_t nextLine = 1;
    const auto give = [&](std::string&& text) {
        const auto lines = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
        take(std::move(text), nextLine);
        nextLine += lines;
    };
    std::string pending;
    std::size_t pieceEnd = 0;  // after the last line end in `pending`, or 0
    std::vector<char> buffer(ReadBytes);
    while (const std::size_t got = read(buffer.data(), buffer.size())) {
        const std::string_view bytes(buffer.data(), got);
        // Only the last line end of a read matters: everything up to it can close a piece, and
        // whatever follows it waits for more input.
        if (const std::size_t newline = bytes.rfind('\n'); newline != std::string_view::npos)
            pieceEnd = pending.size() + newline + 1;
        pending.append(bytes);
        // A piece closes only once pending holds at least pieceBytes and some line end, so a long
        // line with no line end keeps growing. With pieceBytes 1000 and reads of 600, the second
        // read brings pending to 1200 bytes and cuts it at that read's last line end.
        if (pending.size() < pieceBytes || pieceEnd == 0) continue;
        std::string rest = pending.substr(pieceEnd);
        pending.resize(pieceEnd);
        give(std::exchange(pending, std::move(rest)));
        pieceEnd = 0;
    }
    // The tail that has no final line end becomes the last piece; an empty input gives no piece at
    // all.
    if (!pending.empty()) give(std::move(pending));
}

std::string ReadAll(const ReadInput& read) {
    std::string input;
    std::vector<char> buffer(ReadBytes);
    while (const std::size_t got = read(buffer.data(), buffer.size())) input.append(buffer.data(), got);
    return input;
}

TextColumn ColumnOf(const std::vector<std::string_view>& texts) {
    std::size_t bytes = 0;
    for (const std::string_view text : texts) bytes += text.size();
    TextColumn column;
    column.Reserve(bytes, texts.size());
    for (const std::string_view text : texts) column.Add(text);
    return column;
}

// What inspect found in a batch of texts: their JSON lines (with --json), and what the summary counts.
struct InspectedBatch {
    std::uint64_t firstLine = 1;
    std::string json;
    std::vector<TextFindings> findings;
};

InspectedBatch InspectBatch(const std::vector<std::string_view>& texts, std::uint64_t firstLine, bool json,
                            const std::string& key) {
    const LibraryColumn inspections = InspectMany(ColumnOf(texts), key);
    InspectedBatch batch{firstLine, {}, {}};
    batch.findings.reserve(inspections.Count());
    // Each JSON line adds a line-number prefix and a newline to the library's object, and 16 bytes
    // per text is the room set aside for them.
    if (json) batch.json.reserve(inspections.Joined().size() + texts.size() * 16);
    for (std::size_t i = 0; i < inspections.Count(); ++i) {
        batch.findings.push_back(ReadFindings(inspections[i]));
        if (!json) continue;
        // The library's object with the line number in front of its fields.
        batch.json += "{\"line\":" + std::to_string(firstLine + i) + ",";
        // substr(1) drops the object's opening brace, which the prefix has already written, so
        // "line" becomes the object's first field.
        batch.json += inspections[i].substr(1);
        batch.json += '\n';
    }
    return batch;
}

struct RepairedBatch {
    std::string output;
    std::vector<std::string> problems;  // "line N: why", in line order
};

// `texts` repaired, each followed by `ending(i)`.
template <class Ending>
RepairedBatch RepairBatch(const std::vector<std::string_view>& texts, std::uint64_t firstLine, const Options& options,
                          const std::string& key, Ending ending) {
    const LibraryColumn repaired = RepairMany(ColumnOf(texts), key);
    RepairedBatch batch;
    batch.output.reserve(repaired.Joined().size() + texts.size());
    for (std::size_t i = 0; i < repaired.Count(); ++i) {
        // In the UTF-8 form, each repaired text is converted from its stored bytes before its
        // ending is added.
        if (options.form == CipherForm::Utf8) batch.output += StoredToUtf8(repaired[i]).View();
        else batch.output += repaired[i];
        batch.output += ending(i);
        // Only status 2, damaged, produces a problem; clean and repairable texts add nothing to
        // problems.
        if (repaired.Status(i) != 2) continue;
        // Damaged texts are few: inspecting them again, one by one, names the damage.
        const TextFindings findings = ReadFindings(InspectOne(texts[i], key).View());
        batch.problems.push_back("line " + std::to_string(firstLine + i) +
                                 ": left as it was: " + KindList(findings.kinds) +
                                 (findings.ambiguous ? " (more than one choice for a lost symbol)" : ""));
    }
    return batch;
}

}  // namespace

int InspectTexts(const ReadInput& read, const WriteOutput& write, const Options& options, const std::string& key,
                 const StreamSettings& settings) {
    InspectionSummary summary;
    // Batches are delivered in input order, so the JSON lines and the summary's line lists come
    // out ascending.
    const auto deliver = [&](InspectedBatch&& batch) {
        if (options.json) write(batch.json);
        for (std::size_t i = 0; i < batch.findings.size(); ++i) summary.Add(batch.firstLine + i, batch.findings[i]);
    };
    if (options.lines) {
        OrderedWork<InspectedBatch> work(settings.threads, PiecesInFlight(settings.threads), deliver);
        ForEachLinePiece(read, settings.pieceBytes, [&](std::string&& text, std::uint64_t firstLine) {
            // Each task owns its piece's text because the views from SplitLines point into it;
            // options and key are only borrowed.
            work.Submit([text = std::move(text), firstLine, &options, &key] {
                return InspectBatch(SplitLines(text), firstLine, options.json, key);
            });
        });
        work.Finish();
    } else {
        const std::string input = ReadAll(read);
        // WithoutLineEnd drops the final line end, so an input ending in a newline is still
        // inspected as one text.
        deliver(InspectBatch({WithoutLineEnd(input)}, 1, options.json, key));
    }
    if (!options.json) write(summary.Text());
    // A single damaged text anywhere makes the exit status ExitBadData, even though every text is
    // still reported.
    return summary.AnyDamaged() ? ExitBadData : ExitSuccess;
}

int RepairTexts(const ReadInput& read, const WriteOutput& write, const Options& options, const std::string& key,
                const StreamSettings& settings, const std::function<void(const std::string&)>& report) {
    bool allWell = true;
    const auto deliver = [&](RepairedBatch&& batch) {
        for (const std::string& problem : batch.problems) report(problem);
        allWell = allWell && batch.problems.empty();
        write(batch.output);
    };
    if (options.lines) {
        OrderedWork<RepairedBatch> work(settings.threads, PiecesInFlight(settings.threads), deliver);
        ForEachLinePiece(read, settings.pieceBytes, [&](std::string&& text, std::uint64_t firstLine) {
            work.Submit([text = std::move(text), firstLine, &options, &key] {
                return RepairBatch(SplitLines(text), firstLine, options, key, [](std::size_t) { return "\n"; });
            });
        });
        work.Finish();
    } else {
        const std::string input = ReadAll(read);
        const std::string_view text = WithoutLineEnd(input);
        // The line end dropped from the text is whatever follows it in the input, empty when there
        // was none, and it is written back after the repaired text.
        const std::string_view lineEnd = std::string_view(input).substr(text.size());
        deliver(RepairBatch({text}, 1, options, key, [lineEnd](std::size_t) { return lineEnd; }));
    }
    return allWell ? ExitSuccess : ExitBadData;
}

}  // namespace vantrel::cli
