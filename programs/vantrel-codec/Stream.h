// The input converted as it arrives, so that memory stays bounded whatever its size: a whole input
// through the library's streams, --lines in batches of lines spread over threads and written in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "programs/vantrel-codec/Options.h"

namespace vantrel::cli {

// Reads up to `size` bytes into `buffer`; 0 at the end of the input. Throws on a read error.
using ReadInput = std::function<std::size_t(char* buffer, std::size_t size)>;

// Writes bytes to the output. Throws on a write error.
using WriteOutput = std::function<void(std::string_view bytes)>;

// The unit in which output is written before a problem found part way: the output of the whole
// pieces of this many input bytes before it, in every form and at every -j. About a MiB.
inline constexpr std::size_t DefaultPieceBytes = std::size_t{1} << 20;

// Whole input goes to the library's streams this many pieces at a time, for `threads` threads: a few MiB,
// large enough for the library's workers (-j) to pay for themselves, about a MiB each up to eight of
// them, and small enough that memory stays within some tens of MiB.
constexpr std::size_t PiecesPerCall(unsigned threads) { return threads < 4 ? 4 : threads > 8 ? 8 : threads; }

// How many batches the reading thread may read ahead of the one being converted. With one worker, one:
// reading is the faster. With more, the reading thread competes with the workers for processors and
// is the slower to get one; two batches in hand let it catch up when it does.
constexpr std::size_t BatchesAhead(unsigned threads) { return threads < 2 ? 1 : 2; }

// With --lines, a line longer than this is not held but streamed through a temporary file: a text
// written by `base64 -w0` is one line however large it is. Held, a line costs about twice its length
// as its buffer grows; at this length a long line's peak stays near a whole input's.
inline constexpr std::size_t DefaultLongLineBytes = std::size_t{4} << 20;

struct StreamSettings {
    unsigned threads = 1;
    std::size_t pieceBytes = DefaultPieceBytes;        // tests make it tiny to cut often
    std::size_t longLineBytes = DefaultLongLineBytes;  // and this, to stream short lines
};

// --lines: pieces held at once, running or waiting to be written, for `threads` threads.
std::size_t PiecesInFlight(unsigned threads);

// encrypt on the whole input, through the library's enciphering stream on `settings.threads` workers:
// the cipher text in `form` and a line end, nothing for empty input. Throws BadData, naming the offset,
// at a zero byte, after writing the cipher text of the whole pieces before it (pieces of
// `settings.pieceBytes` rounded down to whole groups of 24 bytes).
void EncryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const StreamSettings& settings);

// decrypt on the whole input, through the library's deciphering stream on `settings.threads` workers:
// writes exactly what the library's Decrypt gives for the whole cipher text (written in `form`, one
// line end after it ignored). Throws BadData as DecryptText does, after writing what the whole pieces
// before the problem decipher to: pieces of `settings.pieceBytes` Base64 characters that the library
// keeps, rounded down to whole groups of 32, each worth three quarters as many bytes.
void DecryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const std::string& key,
                  const StreamSettings& settings);

// --lines: one output line for each input line, in input order; `report` gets "line N: why" for each
// line that fails. Returns whether every line succeeded. A line longer than `settings.longLineBytes` is
// converted as a whole input is, its output kept in a temporary file until the line is known to
// succeed, so memory stays bounded whatever the lines' lengths.
bool TransformLineStream(const ReadInput& read, const WriteOutput& write, const Options& options,
                         const std::string& key, const StreamSettings& settings,
                         const std::function<void(const std::string&)>& report);

}  // namespace vantrel::cli
