#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "programs/vantrel-codec/CipherCutter.h"
#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/OrderedWork.h"
#include "programs/vantrel-codec/Stream.h"
#include "programs/vantrel-codec/StreamForms.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t ReadBytes = std::size_t{1} << 18;

struct DecipheredPiece {
    LibraryText plain;
    std::uint64_t cipherBytes;  // what the piece decodes to; more than `plain` where a zero byte cut it
};

BadData DeciphersToNothing() { return BadData("the cipher text deciphers to nothing"); }

// The armoured bytes of the input in `form`, as they arrive, with the input's own checks: zero bytes and
// bad hexadecimal. A problem found is kept, not thrown at once, so that the pieces before it are still
// written, and the first one in the order of the whole-text checks wins.
class ArmouredInput {
public:
    explicit ArmouredInput(CipherForm form) : form_(form) {}

    // The armoured bytes that `raw` completes; nothing once a problem is known. In the armoured form
    // they are the start of `raw` itself, so that the input can be read straight into its piece.
    std::string_view Read(std::string_view raw) {
        if (problem_) return {};
        RememberStart(raw);
        const std::uint64_t offset = rawBytes_;
        rawBytes_ += raw.size();
        armoured_.clear();
        switch (form_) {
            case CipherForm::Armoured:
            case CipherForm::Utf8: {
                const std::size_t zero = raw.find('\0');
                if (zero != std::string_view::npos) {
                    problem_ = ZeroByteError("the cipher text", offset + zero);
                    raw = raw.substr(0, zero);
                }
                if (form_ == CipherForm::Armoured) return raw;
                armoured_ = utf8_.Read(raw);
                return armoured_;
            }
            case CipherForm::Hex:
                try {
                    hex_.Read(raw, offset, armoured_);
                } catch (const BadData& error) {
                    problem_ = error;
                }
                return HexBytesBeforeZero();
        }
        return {};
    }

    // The bytes held back to the end of the input; then throws the problem found, if any.
    std::string Finish() {
        if (form_ == CipherForm::Hex && !problem_) {
            hex_.Finish();
            if (zeroInHex_) throw *zeroInHex_;
        }
        if (problem_) throw *problem_;
        return form_ == CipherForm::Utf8 ? utf8_.Finish() : std::string();
    }

    // Whether the cipher text is empty once one line end after it is ignored: it then deciphers to an
    // empty output rather than to an error.
    bool Empty() const {
        if (form_ == CipherForm::Hex) return hexBytes_ == 0;
        return rawBytes_ == 0 || start_ == "\n" || start_ == "\r\n";
    }

private:
    void RememberStart(std::string_view raw) {
        if (rawBytes_ < 3) start_.append(raw.substr(0, 3 - static_cast<std::size_t>(rawBytes_)));
    }

    // A zero byte spelled in hexadecimal ends the cipher text here, but later bad hexadecimal is
    // reported before it, as reading the whole text would.
    std::string_view HexBytesBeforeZero() {
        if (zeroInHex_) return {};
        const std::uint64_t offset = hexBytes_;
        hexBytes_ += armoured_.size();
        const std::size_t zero = armoured_.find('\0');
        if (zero == std::string::npos) return armoured_;
        zeroInHex_ = ZeroByteError("the decoded cipher text", offset + zero);
        return std::string_view(armoured_).substr(0, zero);
    }

    const CipherForm form_;
    std::uint64_t rawBytes_ = 0;
    std::uint64_t hexBytes_ = 0;
    std::string start_;  // the first three bytes of the input
    std::string armoured_;
    HexReader hex_;
    Utf8SymbolReader utf8_;
    std::optional<BadData> problem_;
    std::optional<BadData> zeroInHex_;
};

}  // namespace

void DecryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const std::string& key,
                  const StreamSettings& settings) {
    // The message ends at the first zero byte deciphered: the piece that holds it is the last written.
    bool ended = false;
    std::uint64_t written = 0;
    OrderedWork<DecipheredPiece> work(settings.threads, PiecesInFlight(settings.threads), [&](DecipheredPiece&& piece) {
        if (ended) return;
        const std::string_view plain = piece.plain.View();
        write(plain);
        written += plain.size();
        ended = plain.size() < piece.cipherBytes;
    });
    const auto submit = [&](ArmouredPiece&& armoured, std::uint64_t cipherBytes) {
        work.Submit([armoured = std::move(armoured), cipherBytes, &key] {
            return DecipheredPiece{LibraryDecrypt(armoured.text.get(), key), cipherBytes};
        });
    };
    CipherCutter cutter(settings.pieceBytes);
    const std::uint64_t pieceCipherBytes = DecodedBytes(cutter.PieceCharacters());
    const auto fullPiece = [&](ArmouredPiece&& armoured) { submit(std::move(armoured), pieceCipherBytes); };

    ArmouredInput input(form);
    std::vector<char> buffer(ReadBytes);
    for (;;) {
        // Armoured input goes straight into its piece; after a stop, and in the other forms, through
        // `buffer`.
        const std::span<char> room = form == CipherForm::Armoured ? cutter.Room() : std::span<char>();
        const std::span<char> into = room.empty() ? std::span<char>(buffer) : room;
        const std::size_t got = read(into.data(), into.size());
        if (got == 0) break;
        const std::string_view armoured = input.Read({into.data(), got});
        if (room.empty()) cutter.Feed(armoured, fullPiece);
        else cutter.Commit(armoured.size(), fullPiece);
    }
    std::string held;
    try {
        held = input.Finish();
    } catch (const BadData&) {
        work.Finish();
        throw;
    }
    cutter.Feed(held, fullPiece);
    if (input.Empty()) return;
    const std::uint64_t restBytes = DecodedBytes(cutter.RestCharacters());
    ArmouredPiece rest = cutter.TakeRest();
    // The library deciphers nothing at all unless the whole text decodes to whole blocks.
    if (restBytes % 8 != 0 || (cutter.PiecedCharacters() == 0 && restBytes == 0)) {
        work.Finish();
        throw DeciphersToNothing();
    }
    if (restBytes > 0) submit(std::move(rest), restBytes);
    work.Finish();
    if (written == 0) throw DeciphersToNothing();
}

}  // namespace vantrel::cli
