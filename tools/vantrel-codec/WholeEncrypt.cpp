#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/vantrel-codec/Errors.h"
#include "tools/vantrel-codec/Messages.h"
#include "tools/vantrel-codec/OrderedWork.h"
#include "tools/vantrel-codec/Stream.h"

namespace vantrel::cli {

namespace {

// Three blocks, four Base64 groups: a piece of a multiple of this enciphers to armour without padding.
constexpr std::size_t JoinableBytes = 24;

constexpr std::size_t ReadBytes = std::size_t{1} << 18;

}  // namespace

std::size_t PiecesInFlight(unsigned threads) { return std::min<std::size_t>(2 * std::size_t{threads}, 16); }

void EncryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const StreamSettings& settings) {
    const std::size_t pieceBytes = std::max(JoinableBytes, settings.pieceBytes / JoinableBytes * JoinableBytes);
    bool wroteAny = false;
    OrderedWork<std::string> work(settings.threads, PiecesInFlight(settings.threads), [&](std::string&& cipher) {
        write(cipher);
        wroteAny = wroteAny || !cipher.empty();
    });
    std::string piece;
    piece.reserve(pieceBytes);
    const auto take = [&](std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t part = std::min(bytes.size(), pieceBytes - piece.size());
            piece.append(bytes.substr(0, part));
            bytes.remove_prefix(part);
            if (piece.size() < pieceBytes) continue;
            work.Submit([text = std::move(piece), form] { return EncryptText(text, form); });
            piece = std::string();
            piece.reserve(pieceBytes);
        }
    };

    std::vector<char> buffer(ReadBytes);
    std::uint64_t offset = 0;
    while (const std::size_t got = read(buffer.data(), buffer.size())) {
        const std::string_view bytes(buffer.data(), got);
        if (const std::size_t zero = bytes.find('\0'); zero != std::string_view::npos) {
            take(bytes.substr(0, zero));
            work.Finish();
            throw ZeroByteError("the text", offset + zero);
        }
        take(bytes);
        offset += got;
    }
    if (!piece.empty()) work.Submit([text = std::move(piece), form] { return EncryptText(text, form); });
    work.Finish();
    if (wroteAny) write("\n");
}

}  // namespace vantrel::cli
