#include "programs/vantrel-codec/StreamForms.h"

#include <algorithm>
#include <utility>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

// All three characters share their first two UTF-8 bytes.
constexpr auto Utf8Lead = Utf8Of(ArmourCharacters[0].codePoint);

// How many bytes at the end of `text` could begin the UTF-8 form of an armour character.
std::size_t OpenCharacterBytes(std::string_view text) {
    const auto is = [&](std::size_t fromEnd, std::size_t lead) {
        return text.size() >= fromEnd && static_cast<unsigned char>(text[text.size() - fromEnd]) == Utf8Lead[lead];
    };
    if (is(2, 0) && is(1, 1)) return 2;
    return is(1, 0) ? 1 : 0;
}

}  // namespace

void HexReader::Read(std::string_view hex, std::uint64_t offset, std::string& bytes) {
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int value = HexValue(c);
        if (value < 0) throw BadData("not hexadecimal at offset " + std::to_string(offset + i));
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

std::string Utf8SymbolReader::Read(std::string_view text) {
    held_.append(text);
    const std::size_t open = OpenCharacterBytes(held_);
    std::string armoured = Utf8ToSymbols(std::string_view(held_).substr(0, held_.size() - open));
    held_.erase(0, held_.size() - open);
    return armoured;
}

std::string Utf8SymbolReader::Finish() { return std::exchange(held_, std::string()); }

bool Utf8SymbolWatch::Seen(std::string_view text) {
    if (seen_) return true;
    const std::string joined = tail_ + std::string(text.substr(0, 2));
    seen_ = HoldsUtf8Symbols(joined);
    // Only where the shared lead byte occurs is the full test worth making.
    for (std::size_t at = text.find(static_cast<char>(Utf8Lead[0])); !seen_ && at != std::string_view::npos;
         at = text.find(static_cast<char>(Utf8Lead[0]), at + 1))
        seen_ = HoldsUtf8Symbols(text.substr(at, 3));
    const std::string_view last = text.size() >= 2 ? text : std::string_view(joined);
    tail_ = std::string(last.substr(last.size() - std::min<std::size_t>(2, last.size())));
    return seen_;
}

}  // namespace vantrel::cli
