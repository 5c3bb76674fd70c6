#include "interface/Inspect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "armour/Alphabet.h"
#include "armour/ArmourCodec.h"
#include "armour/LenientReader.h"
#include "cipher/BlockRun.h"
#include "interface/Batch.h"
#include "interface/Message.h"
#include "interface/ResultHeap.h"

namespace vantrel {
namespace {

// A lost symbol waits in the mended text as this byte, which reads as a stop, until a choice fills it.
constexpr char kLostMark = '?';

// Lost symbols are resolved by trying every choice: 3^6 = 729 decipherings at the most.
constexpr std::size_t kMostLostSymbols = 6;

bool Matches(std::string_view text, std::size_t at, std::initializer_list<unsigned char> bytes) {
    if (text.size() - at < bytes.size()) return false;
    for (const unsigned char b : bytes)
        if (static_cast<unsigned char>(text[at++]) != b) return false;
    return true;
}

// The symbol whose second byte is `second`, or null.
const Symbol* SymbolWithSecond(unsigned char second) {
    for (const Symbol& s : Symbols)
        if (s.second == second) return &s;
    return nullptr;
}

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text with the damage of other character sets undone, blank bytes left out and lost symbols
// marked, each byte with its place in the original.
struct Mended {
    std::string bytes;
    std::vector<std::size_t> origin;
    void Put(char c, std::size_t from) {
        bytes.push_back(c);
        origin.push_back(from);
    }
};

class Inspector {
public:
    Inspector(std::string_view text, std::optional<std::string_view> key) : text_(text), key_(key) {}

    TextInspection Run() {
        const Mended mended = UndoCharacterSets();
        const std::string kept = ReadElements(mended);
        if (!damaged_) ResolveAndCheck(kept);
        std::stable_sort(result_.problems.begin(), result_.problems.end(),
                         [](const TextProblem& a, const TextProblem& b) { return a.offset < b.offset; });
        result_.status = result_.problems.empty() ? TextStatus::Clean
                         : damaged_               ? TextStatus::Damaged
                                                  : TextStatus::Repairable;
        if (result_.status == TextStatus::Repairable) {
            result_.changes = Dearmoured(result_.repaired) != Dearmoured(text_);
        } else {
            result_.repaired.clear();
        }
        return std::move(result_);
    }

private:
    void Add(const char* kind, std::size_t offset, std::size_t length) {
        result_.problems.push_back({kind, offset, length, {}});
    }

    // A run of stray bytes joins the one just before it when they touch.
    void AddStray(std::size_t offset, std::size_t length) {
        if (!result_.problems.empty()) {
            TextProblem& last = result_.problems.back();
            if (std::strcmp(last.kind, "stray-bytes") == 0 && last.offset + last.length == offset) {
                last.length += length;
                return;
            }
        }
        Add("stray-bytes", offset, length);
    }

    Mended UndoCharacterSets() {
        Mended m;
        m.bytes.reserve(text_.size());
        m.origin.reserve(text_.size());
        for (std::size_t i = 0; i < text_.size();) {
            const auto b = static_cast<unsigned char>(text_[i]);
            const Symbol* symbol = nullptr;
            if (b == 0xE6 && i + 2 < text_.size() && text_[i + 1] == '\xB0') {
                for (const Symbol& s : Symbols)
                    if (Matches(text_, i, {0xE6, 0xB0, static_cast<unsigned char>(0x80 | (s.codePoint & 0x3F))}))
                        symbol = &s;
            }
            if (symbol) {
                Add("utf8-symbols", i, 3);
                m.Put(static_cast<char>(symbol->first), i);
                m.Put(static_cast<char>(symbol->second), i);
                i += 3;
            } else if (Matches(text_, i, {0xC3, 0xAB, 0xC2}) && i + 3 < text_.size() &&
                       (symbol = SymbolWithSecond(static_cast<unsigned char>(text_[i + 3])))) {
                // The symbol's bytes read as Windows-1252 or Latin-1 and written out as UTF-8.
                Add("latin1-symbols", i, 4);
                m.Put(static_cast<char>(symbol->first), i);
                m.Put(static_cast<char>(symbol->second), i);
                i += 4;
            } else if (Matches(text_, i, {0xEF, 0xBF, 0xBD}) || b == kLostMark) {
                const std::size_t size = b == kLostMark ? 1 : 3;
                Add("lost-symbols", i, size);
                lost_ += 1;
                m.Put(kLostMark, i);
                i += size;
            } else if (IsLineSpace(static_cast<char>(b))) {
                AddStray(i, 1);
                i += 1;
            } else {
                m.Put(static_cast<char>(b), i);
                i += 1;
            }
        }
        return m;
    }

    // Walks the mended text by the lenient rules: keeps its characters and the pads after them, leaves
    // out what the reading drops, and finds a stop with characters after it. Returns what it keeps.
    std::string ReadElements(const Mended& m) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m.bytes.data());
        const std::size_t n = m.bytes.size();
        std::string kept;
        kept.reserve(n);
        std::size_t p = 0;
        while (p < n) {
            const LenientElement e = ElementAt(bytes, n, p);
            if (e.kind == LenientElement::Character || (e.kind == LenientElement::Stop && bytes[p] == kLostMark)) {
                kept.append(m.bytes, p, e.size);
                ++characters_;
            } else if (e.kind == LenientElement::Nothing) {
                AddStray(m.origin[p], e.size);
            } else {
                ReadEnd(m, p, kept);
                break;
            }
            p += e.size;
        }
        return kept;
    }

    // At the first stop of the mended text: pads are kept; a stop with characters after it ignores
    // them, which no repair can decide about; other bytes after the last character are left out.
    void ReadEnd(const Mended& m, std::size_t p, std::string& kept) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m.bytes.data());
        const std::size_t n = m.bytes.size();
        for (std::size_t q = p; q < n;) {
            const LenientElement e = ElementAt(bytes, n, q);
            if (e.kind == LenientElement::Character || bytes[q] == kLostMark) {
                Add("early-stop", m.origin[p], text_.size() - m.origin[p]);
                damaged_ = true;
                return;
            }
            q += e.size;
        }
        for (std::size_t q = p; q < n;) {
            const LenientElement e = ElementAt(bytes, n, q);
            const bool pad = bytes[q] == '=' || (e.size == 2 && bytes[q] == Symbols[2].first &&
                                                 static_cast<unsigned char>(m.bytes[q + 1]) == Symbols[2].second);
            if (pad) {
                kept.append(m.bytes, q, e.size);
            } else {
                AddStray(m.origin[q], e.size == 2 && q + 1 < n ? m.origin[q + 1] + 1 - m.origin[q] : 1);
            }
            q += e.size;
        }
    }

    static std::string Dearmoured(std::string_view text) {
        std::string bytes(ReadArmouredBound(text.size()), '\0');
        bytes.resize(ReadArmoured(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(bytes.data())));
        return bytes;
    }

    static std::size_t DecodedLength(std::size_t characters) {
        return characters / 4 * 3 + (characters % 4 > 1 ? characters % 4 - 1 : 0);
    }

    // Where deciphered bytes hold a zero followed by a byte that is not: npos when the zeros, if any,
    // are only the padding at the end.
    static std::size_t BadPaddingAt(const std::string& plain) {
        const std::size_t zero = plain.find('\0');
        if (zero == std::string::npos) return std::string::npos;
        return plain.find_first_not_of('\0', zero) == std::string::npos ? std::string::npos : zero;
    }

    // Whether deciphered text (its padding left out) reads as text: UTF-8 or code page 936, with no
    // control characters but tabs and line ends.
    static bool ReadsAsText(std::string_view plain) {
        plain = plain.substr(0, plain.find('\0'));
        for (const char c : plain) {
            const auto b = static_cast<unsigned char>(c);
            if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) return false;
        }
        return IsUtf8(plain) || IsCodePage936(plain);
    }

    static bool IsUtf8(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            const std::size_t n = b < 0x80                 ? 1
                                  : b >= 0xC2 && b <= 0xDF ? 2
                                  : b >= 0xE0 && b <= 0xEF ? 3
                                  : b >= 0xF0 && b <= 0xF4 ? 4
                                                           : 0;
            if (n == 0 || s.size() - i < n) return false;
            for (std::size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += n;
        }
        return true;
    }

    static bool IsCodePage936(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) {
                ++i;
                continue;
            }
            if (b == 0x80 || b == 0xFF || i + 1 == s.size()) return false;
            const auto t = static_cast<unsigned char>(s[i + 1]);
            if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
            i += 2;
        }
        return true;
    }

    // With what was kept: checks whole blocks, resolves lost symbols with the key, checks the padding.
    void ResolveAndCheck(const std::string& kept) {
        if (lost_ > 0) {
            ResolveLost(kept);
            return;
        }
        const std::size_t decoded = DecodedLength(characters_);
        if (decoded % 8 != 0) {
            Add("partial-block", text_.size(), 8 - decoded % 8);
            damaged_ = true;
            return;
        }
        if (key_) {
            const std::size_t at = BadPaddingAt(DecryptMessage(kept, std::string(*key_)));
            if (at != std::string::npos) {
                Add("bad-padding", at, 0);
                damaged_ = true;
                return;
            }
        }
        result_.repaired = kept;
    }

    void ResolveLost(const std::string& kept) {
        TextProblem* first = nullptr;
        for (TextProblem& problem : result_.problems)
            if (std::strcmp(problem.kind, "lost-symbols") == 0 && !first) first = &problem;
        if (!key_ || lost_ > kMostLostSymbols) {
            damaged_ = true;
            return;
        }
        std::vector<std::size_t> marks;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i] == kLostMark) marks.push_back(i);
        std::size_t choices = 1;
        for (std::size_t i = 0; i < marks.size(); ++i) choices *= Symbols.size();
        std::vector<std::string> passing;
        std::vector<std::string> textual;
        std::string chosen;
        for (std::size_t choice = 0; choice < choices; ++choice) {
            std::string candidate;
            std::string symbols;
            candidate.reserve(kept.size() + marks.size());
            std::size_t from = 0;
            std::size_t rest = choice;
            for (const std::size_t mark : marks) {
                const Symbol& s = Symbols[rest % Symbols.size()];
                rest /= Symbols.size();
                candidate.append(kept, from, mark - from);
                candidate.push_back(static_cast<char>(s.first));
                candidate.push_back(static_cast<char>(s.second));
                symbols.push_back(s.plain);
                from = mark + 1;
            }
            candidate.append(kept, from, std::string::npos);
            // A choice must read to whole blocks with nothing left after a stop, and decipher to text
            // followed by nothing but its zero padding: Encrypt's texts hold no zero byte.
            if (Dearmoured(candidate).size() % 8 != 0 || HasCharactersAfterStop(candidate)) continue;
            const std::string plain = DecryptMessage(candidate, std::string(*key_));
            if (plain.empty() || BadPaddingAt(plain) != std::string::npos) continue;
            passing.push_back(symbols);
            if (ReadsAsText(plain)) {
                textual.push_back(symbols);
                chosen = candidate;
            }
        }
        if (textual.size() == 1) {
            result_.repaired = chosen;
            return;
        }
        damaged_ = true;
        if (first) first->candidates = textual.empty() ? passing : textual;
    }

    static bool HasCharactersAfterStop(const std::string& text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        bool stopped = false;
        for (std::size_t p = 0; p < text.size();) {
            const LenientElement e = ElementAt(bytes, text.size(), p);
            if (e.kind == LenientElement::Stop) stopped = true;
            if (e.kind == LenientElement::Character && stopped) return true;
            p += e.size;
        }
        return false;
    }

    std::string_view text_;
    std::optional<std::string_view> key_;
    TextInspection result_;
    std::size_t characters_ = 0;
    std::size_t lost_ = 0;
    bool damaged_ = false;
};

void AppendNumber(std::string& out, std::size_t n) { out += std::to_string(n); }

// Byte kinds of the quick scan for clean texts.
enum QuickKind : std::uint8_t { kPlain = 0, kSymbolLeadByte = 1, kPadByte = 2, kOther = 3 };
constexpr std::array<std::uint8_t, 256> kQuickKind = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t b = 0; b < kinds.size(); ++b)
        kinds[b] = Base64Values[b] >= 0    ? kPlain
                   : b == '='              ? kPadByte
                   : b == Symbols[0].first ? kSymbolLeadByte
                                           : kOther;
    return kinds;
}();

// Whether `text` is plainly clean: characters of the alphabet (plain, or "+" and "/" as symbols), then
// nothing but pads, making whole blocks. Sets *decoded to the bytes it de-armours to. Anything else,
// even a text that turns out clean, is left to the full inspection.
bool LooksClean(std::string_view text, std::size_t* decoded) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t characters = 0;
    std::size_t p = 0;
    while (p < n) {
        if (p + 8 <= n) {
            std::uint8_t any = 0;
            for (std::size_t i = 0; i < 8; ++i) any |= kQuickKind[bytes[p + i]];
            if (any == kPlain) {
                p += 8;
                characters += 8;
                continue;
            }
        }
        const std::uint8_t kind = kQuickKind[bytes[p]];
        if (kind == kPlain) {
            ++p;
            ++characters;
        } else if (kind == kSymbolLeadByte && p + 1 < n &&
                   (bytes[p + 1] == Symbols[0].second || bytes[p + 1] == Symbols[1].second)) {
            p += 2;
            ++characters;
        } else {
            break;
        }
    }
    // Pads, plain or as symbols, to the end.
    while (p < n) {
        if (bytes[p] == '=') {
            ++p;
        } else if (p + 1 < n && bytes[p] == Symbols[2].first && bytes[p + 1] == Symbols[2].second) {
            p += 2;
        } else {
            return false;
        }
    }
    const std::size_t length = characters / 4 * 3 + (characters % 4 > 1 ? characters % 4 - 1 : 0);
    *decoded = length;
    return length % 8 == 0;
}

constexpr std::string_view kCleanJson = R"({"status":"clean","changes":false,"problems":[]})";

}  // namespace

TextInspection InspectText(std::string_view text, std::optional<std::string_view> key) {
    return Inspector(text, key).Run();
}

Column InspectColumn(const char* data, const std::size_t* offsets, std::size_t count,
                     std::optional<std::string_view> key) {
    const auto textAt = [&](std::size_t i) {
        return std::string_view(data ? data + offsets[i] : "", offsets[i + 1] - offsets[i]);
    };
    // First the texts that look clean; under a key, their bytes are deciphered a chunk at a time and
    // checked for bad padding, which sends a text to the full inspection after all.
    std::vector<std::uint8_t> clean(count, 0);
    constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
    std::vector<std::uint8_t> chunk;
    std::vector<std::pair<std::size_t, std::size_t>> pending;  // item, bytes in the chunk
    std::size_t filled = 0;
    const auto flush = [&] {
        CipherRun(CipherDirection::Decrypt, *key, chunk.data(), chunk.data(), filled / 8);
        std::size_t from = 0;
        for (const auto& [item, length] : pending) {
            const std::string_view plain(reinterpret_cast<const char*>(chunk.data()) + from, length);
            const std::size_t zero = plain.find('\0');
            clean[item] = zero == std::string_view::npos ||
                          plain.find_first_not_of('\0', zero) == std::string_view::npos;
            from += length;
        }
        pending.clear();
        filled = 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t decoded = 0;
        const std::string_view text = textAt(i);
        if (!LooksClean(text, &decoded)) continue;
        if (!key) {
            clean[i] = 1;
            continue;
        }
        if (chunk.size() < filled + ReadArmouredBound(text.size()))
            chunk.resize(std::max(kChunkBytes, filled + ReadArmouredBound(text.size())) * 2);
        filled += ReadArmoured(text.data(), text.size(), chunk.data() + filled);
        pending.emplace_back(i, decoded);
        if (filled >= kChunkBytes) flush();
    }
    if (key) flush();
    return MapColumn(data, offsets, count, [&, i = std::size_t{0}](std::string_view text, std::string& out) mutable {
        if (clean[i++]) {
            out += kCleanJson;
        } else {
            out += InspectionJson(InspectText(text, key));
        }
    });
}

const char* TextStatusName(TextStatus status) {
    switch (status) {
        case TextStatus::Clean: return "clean";
        case TextStatus::Repairable: return "repairable";
        case TextStatus::Damaged: return "damaged";
    }
    return "damaged";
}

std::string InspectionJson(const TextInspection& inspection) {
    std::string out = "{\"status\":\"";
    out += TextStatusName(inspection.status);
    out += "\",\"changes\":";
    out += inspection.changes ? "true" : "false";
    out += ",\"problems\":[";
    for (std::size_t i = 0; i < inspection.problems.size(); ++i) {
        const TextProblem& p = inspection.problems[i];
        if (i) out += ',';
        out += "{\"kind\":\"";
        out += p.kind;
        out += "\",\"offset\":";
        AppendNumber(out, p.offset);
        if (p.length) {
            out += ",\"length\":";
            AppendNumber(out, p.length);
        }
        if (!p.candidates.empty()) {
            out += ",\"candidates\":[";
            for (std::size_t c = 0; c < p.candidates.size(); ++c) {
                if (c) out += ',';
                out += '"' + p.candidates[c] + '"';
            }
            out += ']';
        }
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace vantrel
