#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/InputBatches.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/Stream.h"
#include "programs/vantrel-codec/StreamForms.h"

namespace vantrel::cli {

namespace {

// Base64 characters in whole groups that decode to whole blocks: four groups of three bytes make 12,
// eight make three blocks.
constexpr std::size_t BlockGroupCharacters = 32;

BadData DeciphersToNothing() { return BadData("the cipher text deciphers to nothing"); }

// The stored bytes of the input in `form`, as they arrive, with the input's own checks: zero bytes and
// bad hexadecimal. A problem found is kept, not thrown at once, so that the pieces before it are still
// written, and the first one in the order of the whole-text checks wins.
class CipherInput {
public:
    explicit CipherInput(CipherForm form) : form_(form) {
        if (form == CipherForm::Utf8) utf8_.emplace(StreamKind::Utf8ToStored);
    }

    // The stored bytes that `raw` completes, whose first zero byte is at `zero` (or npos); nothing once
    // a problem is known. In the armoured form they are the start of `raw` itself.
    std::string_view Read(std::string_view raw, std::size_t zero) {
        if (problem_) return {};
        RememberStart(raw);
        const std::uint64_t offset = rawBytes_;
        rawBytes_ += raw.size();
        switch (form_) {
            case CipherForm::Armoured:
            case CipherForm::Utf8: {
                if (zero != std::string_view::npos) {
                    problem_ = ZeroByteError("the cipher text", offset + zero);
                    raw = raw.substr(0, zero);
                }
                return form_ == CipherForm::Armoured ? raw : utf8_->Update(raw);
            }
            case CipherForm::Hex:
                hex_.clear();
                try {
                    hexReader_.Read(raw, offset, hex_);
                } catch (const BadData& error) {
                    problem_ = error;
                }
                return HexBytesBeforeZero();
        }
        return {};
    }

    // The bytes held back to the end of the input; first throws the problem found, if any.
    std::string_view Finish() {
        if (form_ == CipherForm::Hex && !problem_) {
            hexReader_.Finish();
            if (zeroInHex_) throw *zeroInHex_;
        }
        if (problem_) throw *problem_;
        return utf8_ ? utf8_->Finish().output : std::string_view();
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
        hexBytes_ += hex_.size();
        const std::size_t zero = hex_.find('\0');
        if (zero == std::string::npos) return hex_;
        zeroInHex_ = ZeroByteError("the decoded cipher text", offset + zero);
        return std::string_view(hex_).substr(0, zero);
    }

    const CipherForm form_;
    std::uint64_t rawBytes_ = 0;
    std::uint64_t hexBytes_ = 0;
    std::string start_;  // the first three bytes of the input
    std::string hex_;    // the bytes of the last part, in hexadecimal
    HexReader hexReader_;
    std::optional<LibraryStream> utf8_;
    std::optional<BadData> problem_;
    std::optional<BadData> zeroInHex_;
};

// The deciphered bytes to the output as Decrypt gives them, cut at the first zero byte, and written a
// piece at a time: what a problem found later leaves written is the same whatever the calls' sizes.
class PlainWriter {
public:
    PlainWriter(const WriteOutput& write, std::uint64_t pieceBytes) : write_(write), pieceBytes_(pieceBytes) {}

    void Write(std::string_view deciphered) {
        const std::uint64_t start = deciphered_;
        deciphered_ += deciphered.size();
        std::string_view kept = ended_ ? std::string_view() : deciphered;
        if (const std::size_t zero = kept.find('\0'); zero != std::string_view::npos) {
            kept = kept.substr(0, zero);
            ended_ = true;
        }
        const std::uint64_t pieceEnd = deciphered_ / pieceBytes_ * pieceBytes_;
        if (pieceEnd <= start) {
            held_.append(kept);
            return;
        }
        const std::size_t final = static_cast<std::size_t>(std::min<std::uint64_t>(kept.size(), pieceEnd - start));
        Put(held_);
        Put(kept.substr(0, final));
        held_.assign(kept.substr(final));
    }

    // At the end of a text that deciphers: writes what is held. Returns the bytes written in all.
    std::uint64_t Finish() {
        Put(held_);
        held_.clear();
        return written_;
    }

private:
    void Put(std::string_view bytes) {
        if (bytes.empty()) return;
        write_(bytes);
        written_ += bytes.size();
    }

    const WriteOutput& write_;
    const std::uint64_t pieceBytes_;
    std::uint64_t deciphered_ = 0;
    std::uint64_t written_ = 0;
    bool ended_ = false;
    std::string held_;  // kept bytes after the last whole piece
};

}  // namespace

void DecryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const std::string& key,
                  const StreamSettings& settings) {
    const std::size_t pieceCharacters =
        std::max(BlockGroupCharacters, settings.pieceBytes / BlockGroupCharacters * BlockGroupCharacters);
    LibraryStream plain(StreamKind::Decrypt, key);
    plain.SetWorkers(settings.threads);
    PlainWriter out(write, pieceCharacters / 4 * 3);
    CipherInput cipher(form);
    InputBatches input(read, settings.pieceBytes, PiecesPerCall(settings.threads), BatchesAhead(settings.threads));
    // After a problem the input is still read to its end, where the problem is reported.
    for (std::string_view raw = input.Next(); !raw.empty(); raw = input.Next())
        out.Write(plain.Update(cipher.Read(raw, input.FirstZero())));
    out.Write(plain.Update(cipher.Finish()));
    if (cipher.Empty()) return;
    const LibraryStream::Ending ending = plain.Finish();
    if (!ending.wholeBlocks) throw DeciphersToNothing();
    out.Write(ending.output);
    if (out.Finish() == 0) throw DeciphersToNothing();
}

}  // namespace vantrel::cli
