// The armour decoder against a second, plainly written reading of its lenient rules, byte for byte,
// and the encoder against the decoder; then the armour at every CPU level this machine runs, forced in
// turn, on exact-size heap copies, against both, reading whole and in pieces, and writing as a short
// message does.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "armour/ReferenceArmour.h"
#include "armour/ArmourCodec.h"
#include "tests/support/ForcedCpuLevel.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The decoder's rules written out directly, with none of its code or tables: first the two-byte
// pairs, then six bits per character into an accumulator that gives out every whole byte. A lone
// character gives none, two give one, three give two; leftover low bits are dropped unchecked.
std::string LenientDecodeModel(std::string_view text) {
    std::string characters;
    for (std::size_t p = 0; p < text.size();) {
        const auto first = static_cast<unsigned char>(text[p]);
        if (first < 0x80) {
            characters += static_cast<char>(first);
            p += 1;
            continue;
        }
        // A high byte always takes the next byte with it, or an imagined zero at the very end.
        const auto second = p + 1 < text.size() ? static_cast<unsigned char>(text[p + 1]) : 0u;
        if (first == 0xEB && second == 0xAD) characters += '+';
        if (first == 0xEB && second == 0xAE) characters += '/';
        if (first == 0xEB && second == 0xB0) characters += '=';
        p += 2;
    }
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned accumulator = 0;
    int pendingBits = 0;
    for (const char c : characters) {
        const std::size_t value = alphabet.find(c);
        if (value == std::string_view::npos) break;  // '=' included: reading stops for good
        accumulator = (accumulator << 6) | static_cast<unsigned>(value);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes += static_cast<char>((accumulator >> pendingBits) & 0xFFu);
        }
        accumulator &= (1u << pendingBits) - 1u;
    }
    return bytes;
}

}  // namespace

using vantrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(vantrel::fuzz::Bytes(data, size));
    Check(vantrel::Base64Decode(input) == LenientDecodeModel(input), "the decoder and its model disagree");
    Check(vantrel::TextToCipher(input) == LenientDecodeModel(input), "TextToCipher and the model disagree");

    const std::string text = vantrel::Base64Encode(data, size);
    Check(vantrel::Base64Decode(text) == input, "decoding an encoded text changed it");

    const std::string model = LenientDecodeModel(input);
    const auto bytes = std::make_unique<std::uint8_t[]>(size);
    if (size) std::memcpy(bytes.get(), data, size);
    for (const vantrel::CpuLevel level : vantrel::SupportedCpuLevels()) {
        const vantrel::test::ForcedCpuLevel forced(level);
        const auto read = std::make_unique<std::uint8_t[]>(vantrel::ReadArmouredBound(size));
        const std::size_t length = vantrel::ReadArmoured(reinterpret_cast<const char*>(bytes.get()), size, read.get());
        Check(std::string_view(reinterpret_cast<const char*>(read.get()), length) == model,
              "ReadArmoured at a forced level and the model disagree");

        // In pieces of sizes that the input picks, split anywhere, each from an exact-size copy into a
        // buffer of exactly its room.
        const std::size_t step = 1 + (size ? data[size - 1] % 64 : 0);
        vantrel::ArmourStream stream;
        std::string pieces;
        for (std::size_t at = 0; at < size; at += step) {
            const std::size_t pieceLength = std::min(step, size - at);
            const auto in = std::make_unique<char[]>(pieceLength);
            std::memcpy(in.get(), bytes.get() + at, pieceLength);
            const auto piece = std::make_unique<std::uint8_t[]>(vantrel::ReadArmouredStreamRoom(pieceLength));
            pieces.append(reinterpret_cast<const char*>(piece.get()),
                          vantrel::ReadArmouredStream(stream, in.get(), pieceLength, piece.get()));
        }
        std::uint8_t last[2];
        pieces.append(reinterpret_cast<const char*>(last), vantrel::FinishArmouredStream(stream, last));
        Check(pieces == model, "ReadArmouredStream at a forced level and the model disagree");

        const std::size_t armouredLength = vantrel::ArmouredLength(bytes.get(), size);
        Check(armouredLength == text.size(), "ArmouredLength at a forced level is not the text's length");
        const auto written = std::make_unique<char[]>(armouredLength);
        vantrel::WriteArmoured(bytes.get(), size, written.get());
        Check(std::string_view(written.get(), armouredLength) == text, "WriteArmoured at a forced level differs");

        const auto shortWritten = std::make_unique<char[]>(vantrel::ShortWriteRoom(size));
        const char* shortEnd = vantrel::WriteShortArmoured(bytes.get(), size, shortWritten.get());
        Check(std::string_view(shortWritten.get(), static_cast<std::size_t>(shortEnd - shortWritten.get())) == text,
              "WriteShortArmoured at a forced level differs");
    }
    return 0;
}
