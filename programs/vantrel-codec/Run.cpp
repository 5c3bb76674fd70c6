#include "programs/vantrel-codec/Run.h"

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Inspection.h"
#include "programs/vantrel-codec/StreamForms.h"
#include "programs/vantrel-codec/Terminal.h"

namespace vantrel::cli {

int Run(const Options& options, const std::string& key, const ReadInput& read, const WriteOutput& write,
        const StreamSettings& settings) {
    if (options.command == Command::Inspect) return InspectTexts(read, write, options, key, settings);
    if (options.command == Command::Repair) return RepairTexts(read, write, options, key, settings, Report);
    // A pasted cipher text is often UTF-8 by the time it arrives; without --utf8 it deciphers to other
    // bytes without any error, so say why, once, as soon as it shows.
    Utf8SymbolWatch watch;
    bool warned = options.command != Command::Decrypt || options.form == CipherForm::Utf8;
    const ReadInput watchedRead = [&](char* buffer, std::size_t size) {
        const std::size_t got = read(buffer, size);
        if (!warned && watch.Seen({buffer, got})) {
            Report("warning: the cipher text holds U+6C15, U+6C18 or U+6C1A as UTF-8; use --utf8 to read it so");
            warned = true;
        }
        return got;
    };

    if (options.lines)
        return TransformLineStream(watchedRead, write, options, key, settings, Report) ? ExitSuccess : ExitBadData;
    if (options.command == Command::Encrypt) EncryptWhole(watchedRead, write, options.form, settings);
    else DecryptWhole(watchedRead, write, options.form, key, settings);
    return ExitSuccess;
}

}  // namespace vantrel::cli
