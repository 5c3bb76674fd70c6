#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/LineReader.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/OrderedWork.h"
#include "programs/vantrel-codec/Spool.h"
#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t ReadBytes = std::size_t{1} << 18;

// Writes what EncryptLines or DecryptLines would for the line `line` serves, without holding the line:
// the whole-input conversion streams it into a spool, copied to the output only if the line succeeds.
// Returns why the line failed, having written its empty line, or nothing; reads through to the line's
// end either way. A problem of the run itself (reading the input, the spool) is thrown.
std::optional<std::string> TransformLongLine(LineReader& line, const WriteOutput& write, const Options& options,
                                             const std::string& key, const StreamSettings& settings) {
    Spool spool;
    bool spoolFailed = false;
    bool lineBreak = false;
    const ReadInput read = [&](char* buffer, std::size_t size) { return line.Read(buffer, size); };
    const WriteOutput keep = [&](std::string_view bytes) {
        // Past a line break only the reason for failing is still to be found, not the output.
        lineBreak = lineBreak || (options.command == Command::Decrypt && bytes.find('\n') != std::string_view::npos);
        if (lineBreak) return;
        try {
            spool.Write(bytes);
        } catch (...) {
            spoolFailed = true;
            throw;
        }
    };
    std::optional<std::string> problem;
    try {
        if (options.command == Command::Encrypt) EncryptWhole(read, keep, options.form, settings);
        else DecryptWhole(read, keep, options.form, key, settings);
        if (lineBreak) problem = std::string(HoldsLineBreak);
    } catch (const BadData& error) {
        if (line.ReadFailed() || spoolFailed) throw;
        problem = error.what();
    }
    line.SkipRest();
    if (problem) {
        write("\n");
        return problem;
    }
    spool.CopyTo(write);
    // EncryptWhole ends a cipher text with its line end already; nothing at all stands for an empty line.
    if (options.command == Command::Decrypt || spool.Size() == 0) write("\n");
    return std::nullopt;
}

}  // namespace

std::size_t PiecesInFlight(unsigned threads) { return std::min<std::size_t>(2 * std::size_t{threads}, 16); }

bool TransformLineStream(const ReadInput& read, const WriteOutput& write, const Options& options,
                         const std::string& key, const StreamSettings& settings,
                         const std::function<void(const std::string&)>& report) {
    bool allWell = true;
    // Lines are numbered as their batches are written, in order, so that no pass counts them beforehand.
    std::uint64_t nextLine = 1;
    OrderedWork<MessageLines> work(settings.threads, PiecesInFlight(settings.threads), [&](MessageLines&& batch) {
        for (const auto& [index, problem] : batch.problems)
            report("line " + std::to_string(nextLine + index) + ": " + problem);
        allWell = allWell && batch.problems.empty();
        nextLine += batch.count;
        write(batch.output);
    });
    const auto submit = [&](std::string&& text) {
        work.Submit([text = std::move(text), &options, &key] {
            return options.command == Command::Encrypt ? EncryptLines(text, options.form)
                                                       : DecryptLines(text, options.form, key);
        });
    };

    // Pieces end after a line end, so no line is split between two of them.
    std::string pending;
    std::size_t pieceEnd = 0;  // after the last line end in `pending`, or 0
    bool inputEnded = false;
    std::vector<char> buffer(ReadBytes);
    while (!inputEnded) {
        const std::size_t got = read(buffer.data(), buffer.size());
        if (got == 0) break;
        const std::string_view bytes(buffer.data(), got);
        if (const std::size_t newline = bytes.rfind('\n'); newline != std::string_view::npos)
            pieceEnd = pending.size() + newline + 1;
        pending.append(bytes);
        if (pending.size() - pieceEnd > settings.longLineBytes) {
            // The lines before it are written first; the long line then has the output to itself.
            if (pieceEnd > 0) submit(pending.substr(0, pieceEnd));
            work.Finish();
            LineReader line(read, std::exchange(pending, {}), pieceEnd);
            if (const auto problem = TransformLongLine(line, write, options, key, settings)) {
                report("line " + std::to_string(nextLine) + ": " + *problem);
                allWell = false;
            }
            ++nextLine;
            inputEnded = line.InputEnded();
            pending = line.TakeAfter();
            const std::size_t newline = pending.rfind('\n');
            pieceEnd = newline == std::string::npos ? 0 : newline + 1;
            continue;
        }
        if (pending.size() < settings.pieceBytes || pieceEnd == 0) continue;
        std::string rest = pending.substr(pieceEnd);
        pending.resize(pieceEnd);
        submit(std::exchange(pending, std::move(rest)));
        pieceEnd = 0;
    }
    if (!pending.empty()) submit(std::move(pending));
    work.Finish();
    return allWell;
}

}  // namespace vantrel::cli
