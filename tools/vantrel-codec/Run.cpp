/*
 * Run checks decrypt input for UTF-8 symbols and warns about them, then either transforms the
 * whole input at once or, with --lines, splits it and transforms each line on its own. In line
 * mode every line is turned into a LineResult instead of an exception, so one bad line is reported
 * with its number while the others are still written. The output is built whole and written once;
 * stdout is then flushed and checked, so a failed write becomes BadData.
 */
#include "tools/vantrel-codec/Run.h"

#include <cstdio>

#include "tools/vantrel-codec/Batch.h"
#include "tools/vantrel-codec/Errors.h"
#include "tools/vantrel-codec/Lines.h"
#include "tools/vantrel-codec/Messages.h"
#include "tools/vantrel-codec/Progress.h"
#include "tools/vantrel-codec/Terminal.h"
#include "tools/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

// A short write throws BadData, so a full disk or closed pipe ends the run with the bad-data
// status instead of cutting the output short without a word.
void Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) throw BadData("cannot write the output");
}

// A pasted cipher text is often UTF-8 by the time it arrives; without --utf8 it deciphers to other bytes
// without any error, so say why.
void WarnAboutUtf8(const Options& options, std::string_view input) {
    if (options.command == Command::Decrypt && options.form != CipherForm::Utf8 && HoldsUtf8Symbols(input))
        Report("warning: the cipher text holds U+6C15, U+6C18 or U+6C1A as UTF-8; use --utf8 to read it so");
}

// Encrypt adds a line end only to non-empty cipher text, so empty input writes nothing; decrypt
// strips the line end before deciphering and writes the plain text exactly as it comes back.
int RunWhole(const Options& options, const std::string& key, const std::string& input) {
    if (options.command == Command::Encrypt) {
        const std::string cipher = EncryptText(input, options.form);
        if (!cipher.empty()) Write(cipher + "\n");
    } else {
        Write(DecryptText(WithoutLineEnd(input), options.form, key));
    }
    return ExitSuccess;
}

// Only BadData becomes a per-line error; any other exception leaves the batch and goes to main.
LineResult TransformLine(const Options& options, const std::string& key, std::string_view line) {
    try {
        if (options.command == Command::Encrypt) return {EncryptText(line, options.form), {}};
        std::string plain = DecryptText(line, options.form, key);
        // Written as it is, it would shift every later line of the output.
        if (plain.find('\n') != std::string::npos) return {{}, "deciphers to a text holding a line break"};
        return {std::move(plain), {}};
    } catch (const BadData& error) {
        return {{}, error.what()};
    }
}

int RunLines(const Options& options, const std::string& key, const std::string& input) {
    const std::vector<std::string_view> lines = SplitLines(input);
    // The progress callback stays empty unless there are at least 10000 lines and stderr is a
    // terminal; 9999 lines, or stderr sent to a file, show nothing.
    std::function<void(std::size_t)> progress;
    if (lines.size() >= LargeBatchLines && StandardErrorIsTerminal())
        progress = [total = lines.size()](std::size_t done) { ShowProgress(done, total); };
    const std::vector<LineResult> results = TransformLines(
        lines, options.jobs, [&](std::string_view line) { return TransformLine(options, key, line); }, progress);

    int status = ExitSuccess;
    std::string output;
    // A failed line still gets its '\n' with empty output, so output line i+1 always lines up with
    // input line i+1. Any failure sets ExitBadData, but the other lines are still written.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].error.empty()) {
            Report("line " + std::to_string(i + 1) + ": " + results[i].error);
            status = ExitBadData;
        }
        output += results[i].output;
        output += '\n';
    }
    Write(output);
    return status;
}

}  // namespace

int Run(const Options& options, const std::string& key, const std::string& input) {
    WarnAboutUtf8(options, input);
    const int status = options.lines ? RunLines(options, key, input) : RunWhole(options, key, input);
    // Errors on buffered output may only show when the buffer is flushed, so the flush result is
    // checked before success is returned.
    if (std::fflush(stdout) != 0) throw BadData("cannot write the output");
    return status;
}

}  // namespace vantrel::cli
