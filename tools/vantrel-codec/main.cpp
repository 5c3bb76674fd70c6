// vantrel-codec: enciphers and deciphers texts from a shell through libVantrelCodec's C interface.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "tools/vantrel-codec/Errors.h"
#include "tools/vantrel-codec/FileInput.h"
#include "tools/vantrel-codec/Options.h"
#include "tools/vantrel-codec/Run.h"
#include "tools/vantrel-codec/Terminal.h"

namespace {

int Fail(int status, const std::string& message) {
    vantrel::cli::Report(message);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantrel::cli;
    // Binary mode is set before any read or write, so Windows changes no bytes on the way in or
    // out.
    UseBinaryStandardStreams();
    try {
        const Options options = ParseArguments(std::vector<std::string_view>(argv + 1, argv + argc));
        // Help and version return before any key or input is read; a failed flush of their text
        // still gives ExitBadData.
        if (options.help || options.version) {
            const std::string text = options.help ? std::string(HelpText()) : "vantrel-codec " VANTREL_CODEC_VERSION "\n";
            std::fputs(text.c_str(), stdout);
            return std::fflush(stdout) == 0 ? ExitSuccess : ExitBadData;
        }
        // Only decrypt resolves a key, from the options or the VANTREL_KEY environment variable;
        // encrypt passes an empty key.
        const std::string key = options.command == Command::Decrypt ? ResolveKey(options, std::getenv("VANTREL_KEY")) : "";
        // No path, or "-", means the input is read from standard input.
        const bool fromStandardInput = options.inputPath.empty() || options.inputPath == "-";
        const std::string input = fromStandardInput ? ReadAll(stdin) : ReadFile(options.inputPath);
        return Run(options, key, input);
    } catch (const UsageError& error) {
        return Fail(ExitUsage, std::string(error.what()) + " (see vantrel-codec --help)");
    } catch (const BadData& error) {
        return Fail(ExitBadData, error.what());
    } catch (const std::bad_alloc&) {
        return Fail(ExitBadData, "out of memory");
    } catch (const std::exception& error) {
        return Fail(ExitBadData, error.what());
    }
}
