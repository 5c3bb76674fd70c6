#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/OrderedWork.h"
#include "programs/vantrel-codec/Stream.h"

namespace vantrel::cli {

namespace {

// Three blocks, four Base64 groups: a piece of a multiple of this enciphers to armour without padding.
constexpr std::size_t JoinableBytes = 24;

}  // namespace

std::size_t PiecesInFlight(unsigned threads) { return std::min<std::size_t>(2 * std::size_t{threads}, 16); }

void EncryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const StreamSettings& settings) {
    const std::size_t pieceBytes = std::max(JoinableBytes, settings.pieceBytes / JoinableBytes * JoinableBytes);
    bool wroteAny = false;
    OrderedWork<EncipheredText> work(settings.threads, PiecesInFlight(settings.threads), [&](EncipheredText&& piece) {
        const std::string_view cipher = piece.View();
        write(cipher);
        wroteAny = wroteAny || !cipher.empty();
    });
    const auto submit = [&](std::shared_ptr<char[]>&& text) {
        work.Submit([text = std::move(text), form] { return EncipherText(text.get(), form); });
    };
    // The input is read straight into the piece it belongs to, which keeps a byte for the zero after it.
    const auto newPiece = [&] { return std::shared_ptr<char[]>(new char[pieceBytes + 1]); };
    std::shared_ptr<char[]> piece = newPiece();
    std::size_t filled = 0;
    std::uint64_t offset = 0;
    while (const std::size_t got = read(piece.get() + filled, pieceBytes - filled)) {
        const std::string_view bytes(piece.get() + filled, got);
        if (const std::size_t zero = bytes.find('\0'); zero != std::string_view::npos) {
            work.Finish();
            throw ZeroByteError("the text", offset + zero);
        }
        filled += got;
        offset += got;
        if (filled < pieceBytes) continue;
        piece.get()[filled] = '\0';
        submit(std::exchange(piece, newPiece()));
        filled = 0;
    }
    if (filled > 0) {
        piece.get()[filled] = '\0';
        submit(std::move(piece));
    }
    work.Finish();
    if (wroteAny) write("\n");
}

}  // namespace vantrel::cli
