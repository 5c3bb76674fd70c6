#include "programs/vantrel-codec/Messages.h"

#include "programs/vantrel-codec/Codec.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

void RefuseZeroByte(std::string_view text, std::string_view what) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) throw ZeroByteError(what, zero);
}

void AppendWrittenIn(std::string& out, std::string_view stored, CipherForm form) {
    switch (form) {
        case CipherForm::Hex: out += ToHex(stored); return;
        case CipherForm::Utf8: out += StoredToUtf8(stored).View(); return;
        case CipherForm::Armoured: break;
    }
    out += stored;
}

// The stored bytes of a cipher text written in `form`, kept in `converted` where the form differs.
// Throws BadData on bad hexadecimal and on a zero byte.
std::string_view StoredFrom(std::string_view cipher, CipherForm form, std::string& converted) {
    switch (form) {
        case CipherForm::Hex:
            converted = FromHex(cipher);
            RefuseZeroByte(converted, "the decoded cipher text");
            return converted;
        case CipherForm::Utf8:
            RefuseZeroByte(cipher, "the cipher text");
            converted = std::string(Utf8ToStored(cipher).View());
            return converted;
        case CipherForm::Armoured: break;
    }
    RefuseZeroByte(cipher, "the cipher text");
    return cipher;
}

// As Decrypt gives it: the zero padding, and whatever follows a zero byte, dropped.
std::string_view CutAtZero(std::string_view plain) { return plain.substr(0, plain.find('\0')); }

constexpr std::string_view DecipheredToNothing = "the cipher text deciphers to nothing";

}  // namespace

BadData ZeroByteError(std::string_view what, std::uint64_t offset) {
    return BadData(std::string(what) + " holds a zero byte at offset " + std::to_string(offset) +
                   ", where the library's C interface would cut it");
}

MessageLines EncryptLines(std::string_view text, CipherForm form) {
    const std::vector<std::string_view> texts = SplitLines(text);
    // Zero bytes are rare: one look at the whole text spares a look at each line.
    const bool holdsZero = text.find('\0') != std::string_view::npos;
    MessageLines lines;
    lines.count = texts.size();
    TextColumn column;
    column.Reserve(text.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            if (holdsZero) RefuseZeroByte(texts[i], "the text");
            column.Add(texts[i]);
        } catch (const BadData& error) {
            // Its place in the column stays, empty, so that item i stays line i.
            column.Add({});
            lines.problems.emplace_back(i, error.what());
        }
    }
    const LibraryColumn armoured = EncryptMany(column);
    // Each armoured text is about 4/3 of its text and the forms at most twice that again.
    lines.output.reserve((form == CipherForm::Armoured ? 1 : 2) * armoured.Joined().size() + texts.size());
    for (std::size_t i = 0; i < armoured.Count(); ++i) {
        AppendWrittenIn(lines.output, armoured[i], form);
        lines.output += '\n';
    }
    return lines;
}

MessageLines DecryptLines(std::string_view text, CipherForm form, const std::string& key) {
    const std::vector<std::string_view> ciphers = SplitLines(text);
    const bool checkEach = form != CipherForm::Armoured || text.find('\0') != std::string_view::npos;
    TextColumn column;
    column.Reserve(text.size(), ciphers.size());
    std::string converted;
    std::vector<std::pair<std::size_t, std::string>> refused;
    for (std::size_t i = 0; i < ciphers.size(); ++i) {
        try {
            column.Add(checkEach ? StoredFrom(ciphers[i], form, converted) : ciphers[i]);
        } catch (const BadData& error) {
            column.Add({});
            refused.emplace_back(i, error.what());
        }
    }
    const LibraryColumn plains = DecryptMany(column, key);
    // As with zero bytes, one look for a line break spares one for each line.
    const bool anyLineBreak = plains.Joined().find('\n') != std::string_view::npos;
    MessageLines lines;
    lines.count = ciphers.size();
    lines.output.reserve(plains.Joined().size() + ciphers.size());
    const std::size_t* offsets = column.Offsets();
    auto nextRefused = refused.begin();
    for (std::size_t i = 0; i < plains.Count(); ++i) {
        const std::string_view plain = plains[i];
        if (nextRefused != refused.end() && nextRefused->first == i) {
            lines.problems.push_back(std::move(*nextRefused++));
        } else if (plain.empty()) {
            if (offsets[i + 1] != offsets[i]) lines.problems.emplace_back(i, DecipheredToNothing);
        } else if (anyLineBreak && plain.find('\n') != std::string_view::npos) {
            lines.problems.emplace_back(i, HoldsLineBreak);
        } else {
            lines.output += plain;
        }
        lines.output += '\n';
    }
    return lines;
}

std::string EncryptText(std::string_view plain, CipherForm form) {
    RefuseZeroByte(plain, "the text");
    std::string out;
    AppendWrittenIn(out, EncryptOne(plain).View(), form);
    return out;
}

std::string DecryptText(std::string_view cipher, CipherForm form, const std::string& key) {
    std::string converted;
    const std::string_view stored = StoredFrom(cipher, form, converted);
    if (stored.empty()) return {};
    const LibraryBytes deciphered = DecryptOne(stored, key);
    const std::string_view plain = CutAtZero(deciphered.View());
    if (plain.empty()) throw BadData(std::string(DecipheredToNothing));
    return std::string(plain);
}

}  // namespace vantrel::cli
