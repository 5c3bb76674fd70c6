// vantrel-codec: enciphers, deciphers, inspects and repairs texts from a shell through libVantrelCodec's C interface.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/FileInput.h"
#include "programs/vantrel-codec/Options.h"
#include "programs/vantrel-codec/Output.h"
#include "programs/vantrel-codec/OutputFile.h"
#include "programs/vantrel-codec/Progress.h"
#include "programs/vantrel-codec/Run.h"
#include "programs/vantrel-codec/Terminal.h"

namespace {

using namespace vantrel::cli;

int Fail(int status, const std::string& message) {
    Report(message);
    return status;
}

// Tests cut the input into tiny pieces (VANTREL_CODEC_PIECE_BYTES), and stream short lines
// (VANTREL_CODEC_LONG_LINE_BYTES), through these variables, to cross many boundaries on small inputs;
// they are not meant for users.
std::size_t BytesFromEnvironment(const char* name, std::size_t otherwise) {
    const char* text = std::getenv(name);
    std::size_t bytes = 0;
    if (!text || std::from_chars(text, text + std::strlen(text), bytes).ec != std::errc() || bytes == 0)
        return otherwise;
    return bytes;
}

int Convert(const Options& options) {
    const char* environmentKey = std::getenv("VANTREL_KEY");
    const std::string key = options.command == Command::Decrypt   ? ResolveKey(options, environmentKey)
                            : options.command == Command::Encrypt ? ""
                                                                  : OptionalKey(options, environmentKey);
    InputFile input(options.inputPath);
    ProgressMeter progress(StandardErrorIsTerminal(), input.Size());
    const ReadInput read = [&](char* buffer, std::size_t size) {
        const std::size_t got = input.Read(buffer, size);
        progress.Read(got);
        return got;
    };
    const StreamSettings settings{options.jobs, BytesFromEnvironment("VANTREL_CODEC_PIECE_BYTES", DefaultPieceBytes),
                                  BytesFromEnvironment("VANTREL_CODEC_LONG_LINE_BYTES", DefaultLongLineBytes)};
    if (!options.outputPath || *options.outputPath == "-") {
        const int status = Run(options, key, read, WriteStandardOutput, settings);
        FlushStandardOutput();
        return status;
    }
    // A --lines run whose bad lines are reported still writes its whole output, which replaces the file.
    OutputFile output(*options.outputPath);
    const int status = Run(
        options, key, read, [&](std::string_view bytes) { output.Write(bytes); }, settings);
    output.Commit();
    return status;
}

// Pieces of a MiB or so come and go all through a run. Served from mmap and handed back at each free,
// every one of them would cost a page fault per page; kept in the heap, they are reused.
void KeepPieceMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

int Main(const std::vector<std::string>& arguments) {
    KeepPieceMemory();
    UseBinaryStandardStreams();
    IgnoreBrokenPipeSignal();
    WidenStandardPipes();
    try {
        const Options options = ParseArguments(std::vector<std::string_view>(arguments.begin(), arguments.end()));
        if (options.help || options.version) {
            const std::string text = options.help ? std::string(HelpText())
                                                  : "vantrel-codec " VANTREL_CODEC_VERSION "\n";
            std::fputs(text.c_str(), stdout);
            return std::fflush(stdout) == 0 ? ExitSuccess : ExitBadData;
        }
        return Convert(options);
    } catch (const UsageError& error) {
        return Fail(ExitUsage, std::string(error.what()) + " (see vantrel-codec --help)");
    } catch (const OutputClosed&) {
        return ExitBadData;
    } catch (const BadData& error) {
        return Fail(ExitBadData, error.what());
    } catch (const std::bad_alloc&) {
        return Fail(ExitBadData, "out of memory");
    } catch (const std::exception& error) {
        return Fail(ExitBadData, error.what());
    }
}

}  // namespace

#if defined(_WIN32)
// The wide-character entry point sees every file name as it is; main's char strings would hold only
// what the ANSI code page can spell.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
    return Main(arguments);
}
#else
int main(int argc, char** argv) { return Main(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
