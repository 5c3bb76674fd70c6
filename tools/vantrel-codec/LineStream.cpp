/*
 * Transforms a line-oriented stream piece by piece. Bytes arrive in 256 KiB reads and gather until
 * a piece reaches pieceBytes and ends on a line end. The piece then goes to OrderedWork, whose
 * callback reports each batch's problems and writes its output. Each piece carries the number of
 * its first line, so problems read "line N".
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "tools/vantrel-codec/Errors.h"
#include "tools/vantrel-codec/Lines.h"
#include "tools/vantrel-codec/Messages.h"
#include "tools/vantrel-codec/OrderedWork.h"
#include "tools/vantrel-codec/Stream.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t ReadBytes = std::size_t{1} << 18;

struct LineBatch {
    std::string output;
    std::vector<std::string> problems;  // "line N: why", in line order
};

// One line's output, or why it has none.
std::string TransformLine(const Options& options, const std::string& key, std::string_view line) {
    if (options.command == Command::Encrypt) return EncryptText(line, options.form);
    std::string plain = DecryptText(line, options.form, key);
    // Written as it is, it would shift every later line of the output.
    if (plain.find('\n') != std::string::npos) throw BadData("deciphers to a text holding a line break");
    return plain;
}

LineBatch TransformBatch(const Options& options, const std::string& key, std::string_view text,
                         std::uint64_t firstLine) {
    LineBatch batch;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            batch.output += TransformLine(options, key, lines[i]);
        } catch (const BadData& error) {
            batch.problems.push_back("line " + std::to_string(firstLine + i) + ": " + error.what());
        }
        // The line end is appended even when the line failed, so a failed line leaves an empty
        // output line and later lines keep their places.
        batch.output += '\n';
    }
    return batch;
}

}  // namespace

bool TransformLineStream(const ReadInput& read, const WriteOutput& write, const Options& options,
                         const std::string& key, const StreamSettings& settings,
                         const std::function<void(const std::string&)>& report) {
    bool allWell = true;
    OrderedWork<LineBatch> work(settings.threads, PiecesInFlight(settings.threads), [&](LineBatch&& batch) {
        for (const std::string& problem : batch.problems) report(problem);
        allWell = allWell && batch.problems.empty();
        write(batch.output);
    });
    std::uint64_t nextLine = 1;
    const auto submit = [&](std::string&& text) {
        // Counted before `text` is moved into the task; a final piece with no trailing line end
        // adds no line.
        const auto lines = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
        work.Submit([text = std::move(text), firstLine = nextLine, &options, &key] {
            return TransformBatch(options, key, text, firstLine);
        });
        nextLine += lines;
    };

    // Pieces end after a line end, so no line is split between two of them.
    std::string pending;
    std::size_t pieceEnd = 0;  // after the last line end in `pending`, or 0
    std::vector<char> buffer(ReadBytes);
    while (const std::size_t got = read(buffer.data(), buffer.size())) {
        const std::string_view bytes(buffer.data(), got);
        // Only the last line end in the new bytes matters. For example, with 100 bytes pending and
        // a line end at offset 9 of this read, pieceEnd becomes 110.
        if (const std::size_t newline = bytes.rfind('\n'); newline != std::string_view::npos)
            pieceEnd = pending.size() + newline + 1;
        pending.append(bytes);
        // Reading continues while the piece is short or holds no whole line, so one very long line
        // grows `pending` until its line end arrives.
        if (pending.size() < settings.pieceBytes || pieceEnd == 0) continue;
        std::string rest = pending.substr(pieceEnd);
        pending.resize(pieceEnd);
        submit(std::exchange(pending, std::move(rest)));
        pieceEnd = 0;
    }
    // The tail after the last line end may be a line without its line end, and it is sent as the
    // final piece.
    if (!pending.empty()) submit(std::move(pending));
    work.Finish();
    return allWell;
}

}  // namespace vantrel::cli
