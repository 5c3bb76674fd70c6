#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/InputBatches.h"
#include "programs/vantrel-codec/Messages.h"
#include "programs/vantrel-codec/Stream.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

// Three blocks, four Base64 groups: a piece of a multiple of this enciphers to armour without padding.
constexpr std::size_t JoinableBytes = 24;

constexpr std::size_t FormSliceBytes = std::size_t{1} << 18;

// The library's armoured output written in `form`, as it arrives.
class CipherWriter {
public:
    CipherWriter(const WriteOutput& write, CipherForm form) : write_(write), form_(form) {
        if (form == CipherForm::Utf8) utf8_.emplace(StreamKind::StoredToUtf8);
    }

    void Write(std::string_view armoured) {
        if (armoured.empty()) return;
        wroteAny_ = true;
        if (form_ == CipherForm::Armoured) return write_(armoured);
        // In slices, so that the other form of a call's output is never held whole.
        for (std::size_t at = 0; at < armoured.size(); at += FormSliceBytes) {
            const std::string_view slice = armoured.substr(at, FormSliceBytes);
            write_(form_ == CipherForm::Utf8 ? utf8_->Update(slice) : ToHex(slice));
        }
    }

    // The line end after a cipher text; none for an empty one.
    void Finish() {
        if (utf8_) write_(utf8_->Finish().output);
        if (wroteAny_) write_("\n");
    }

private:
    const WriteOutput& write_;
    const CipherForm form_;
    std::optional<LibraryStream> utf8_;
    bool wroteAny_ = false;
};

}  // namespace

void EncryptWhole(const ReadInput& read, const WriteOutput& write, CipherForm form, const StreamSettings& settings) {
    const std::size_t pieceBytes = std::max(JoinableBytes, settings.pieceBytes / JoinableBytes * JoinableBytes);
    LibraryStream cipher(StreamKind::Encrypt);
    cipher.SetWorkers(settings.threads);
    CipherWriter out(write, form);
    InputBatches input(read, pieceBytes, PiecesPerCall(settings.threads), BatchesAhead(settings.threads));
    for (std::string_view text = input.Next(); !text.empty(); text = input.Next()) {
        // Batches begin at a piece, so the whole pieces before a zero byte are whole pieces of the batch.
        if (const std::size_t zero = input.FirstZero(); zero != std::string_view::npos) {
            out.Write(cipher.Update(text.substr(0, zero / pieceBytes * pieceBytes)));
            throw ZeroByteError("the text", input.Offset() + zero);
        }
        out.Write(cipher.Update(text));
    }
    out.Write(cipher.Finish().output);
    out.Finish();
}

}  // namespace vantrel::cli
