/*
 * Reads the cipher-text forms of TextForms.h when the input comes in parts. HexReader keeps a lone
 * first digit in `high_` between calls, so a byte split across two parts still pairs up, and
 * Finish reports a digit left alone at the end. Utf8SymbolWatch keeps the last two bytes of
 * earlier parts in `tail_`, so a three-byte symbol split across parts is still found.
 */
#include "programs/vantrel-codec/StreamForms.h"

#include <algorithm>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

// The first byte that all three UTF-8 forms share.
constexpr char Utf8Lead = static_cast<char>(Utf8SymbolForms[0][0]);

}  // namespace

void HexReader::Read(std::string_view hex, std::uint64_t offset, std::string& bytes) {
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int value = HexValue(c);
        if (value < 0) throw BadData("not hexadecimal at offset " + std::to_string(offset + i));
        // A first digit waits in `high_`, possibly until the next call, for its partner.
        if (high_ < 0) {
            high_ = value;
        } else {
            bytes.push_back(static_cast<char>(high_ * 16 + value));
            high_ = -1;
        }
    }
}

void HexReader::Finish() const {
    if (high_ >= 0) throw BadData("odd number of hexadecimal digits");
}

bool Utf8SymbolWatch::Seen(std::string_view text) {
    // Once found, the answer stays true and later text is not scanned.
    if (seen_) return true;
    // Earlier tail plus this part's first two bytes catches a symbol that straddles the boundary,
    // e.g. tail 0xE6 0xB0 followed by a part that starts 0x95.
    const std::string joined = tail_ + std::string(text.substr(0, 2));
    seen_ = HoldsUtf8Symbols(joined);
    // Only where the shared lead byte occurs is the full test worth making.
    for (std::size_t at = text.find(Utf8Lead); !seen_ && at != std::string_view::npos; at = text.find(Utf8Lead, at + 1))
        seen_ = HoldsUtf8Symbols(text.substr(at, 3));
    // A part shorter than two bytes cannot supply the new tail alone, so it is taken from the
    // joined text, which still holds the earlier bytes.
    const std::string_view last = text.size() >= 2 ? text : std::string_view(joined);
    tail_ = std::string(last.substr(last.size() - std::min<std::size_t>(2, last.size())));
    return seen_;
}

}  // namespace vantrel::cli
