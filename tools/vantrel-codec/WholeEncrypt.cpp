/*
 * EncryptWhole reads the input straight into pieces whose size is a multiple of 24 bytes and hands
 * each full piece to OrderedWork to be enciphered. Each piece's cipher text then goes to the write
 * callback. Because every piece except the last is a multiple of 24, only the last piece's armour
 * can end in padding. A zero byte anywhere stops the work and is reported with its offset in the
 * whole input.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "tools/vantrel-codec/Errors.h"
#include "tools/vantrel-codec/Messages.h"
#include "tools/vantrel-codec/OrderedWork.h"
#include "tools/vantrel-codec/Stream.h"

namespace vantrel::cli {

namespace {

// Three blocks, four Base64 groups: a piece of a multiple of this enciphers to armour without padding.
constexpr std::size_t JoinableBytes = 24;

}  // namespace

// This allows two pieces in flight per thread, capped at 16: for example, 4 threads give 8 and 12
// threads give 16.
std::size_t PiecesInFlight(unsigned threads) { return std::min<std::size_t>(2 * std::size_t{threads}, 16); }

void EncryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const StreamSettings& settings) {
    // The piece size is rounded down to a multiple of 24, with 24 as the minimum: 1000 becomes
    // 984, and 10 becomes 24.
    const std::size_t pieceBytes = std::max(JoinableBytes, settings.pieceBytes / JoinableBytes * JoinableBytes);
    bool wroteAny = false;
    OrderedWork<std::string> work(settings.threads, PiecesInFlight(settings.threads), [&](std::string&& cipher) {
        write(cipher);
        wroteAny = wroteAny || !cipher.empty();
    });
    const auto submit = [&](std::string&& text) {
        work.Submit([text = std::move(text), form] { return EncryptText(text, form); });
    };
    // The input is read straight into the piece it belongs to.
    std::string piece(pieceBytes, '\0');
    std::size_t filled = 0;
    std::uint64_t offset = 0;
    // Reading resumes at `filled`, so short reads add up until the piece is full; a read of 0 ends
    // the loop.
    while (const std::size_t got = read(piece.data() + filled, pieceBytes - filled)) {
        const std::string_view bytes(piece.data() + filled, got);
        // Only the newly read bytes are scanned. The offset is counted over the whole input, so a
        // zero at index 3 after 100 bytes is reported at 103.
        if (const std::size_t zero = bytes.find('\0'); zero != std::string_view::npos) {
            work.Finish();
            throw ZeroByteError("the text", offset + zero);
        }
        filled += got;
        offset += got;
        if (filled < pieceBytes) continue;
        // std::exchange hands the full buffer to the worker and puts a fresh one of the same size
        // in its place for the next reads.
        submit(std::exchange(piece, std::string(pieceBytes, '\0')));
        filled = 0;
    }
    // The trailing short piece is the only one whose length may not be a multiple of 24.
    if (filled > 0) {
        piece.resize(filled);
        submit(std::move(piece));
    }
    work.Finish();
    // As in RunWhole, the line end is added only after non-empty cipher text, so empty input
    // writes nothing.
    if (wroteAny) write("\n");
}

}  // namespace vantrel::cli
