// An exhaustive sweep of the reader at every CPU level this machine runs: every string of up to five of
// the bytes it treats specially, and of six and seven of the pairing bytes, at every offset across the
// boundary between the first two chunks (64 bytes is a chunk boundary of every codec), inside valid text
// long enough for whole chunks after it, and at the very end of a text; and every string of up to five
// in short texts. Each text lives in a heap buffer of exactly its size, and each output in one of
// exactly ReadArmouredBound, so that AddressSanitizer sees any access past them. Its own program,
// labelled "sweep": under valgrind it would take many minutes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "armour/ReferenceArmour.h"
#include "armour/ArmourCodec.h"
#include "tests/support/ForcedCpuLevel.h"
#include "tests/support/Hex.h"

namespace vantrel {
namespace {

using test::FromHex;
using test::ToHex;

constexpr std::size_t kBoundary = 64;

// Where a string of special bytes goes: the text is before + string + after.
struct Frame {
    std::string before;
    std::string after;
};

// Frames across the boundary at kBoundary for a string of `length` bytes: at every offset from just
// before it to just after it, inside valid text long enough for whole chunks after it, and at the
// very end of a text.
std::vector<Frame> AcrossTheBoundary(std::size_t length) {
    const std::string before(kBoundary, 'A');
    const std::string after(kBoundary + 40, 'B');
    std::vector<Frame> frames;
    for (std::size_t start = kBoundary - length - 1; start <= kBoundary + 1; ++start)
        for (const bool ends : {false, true}) frames.push_back({before.substr(0, start), ends ? "" : after});
    return frames;
}

// Frames that make a whole short text, a short message's: after zero to three characters (each a
// different place in a group), ending it or followed by one group.
std::vector<Frame> AsAShortText(std::size_t) {
    std::vector<Frame> frames;
    for (const char* before : {"", "Q", "QU", "QUJ"})
        for (const char* after : {"", "Zm9v"}) frames.push_back({before, after});
    return frames;
}

// Reads every string of `shortest` to `longest` bytes of `alphabet`, in every frame that frames(length)
// gives, at every level, against Base64Decode; returns how many reads it checked.
template <class Frames>
std::size_t Sweep(const std::string& alphabet, std::size_t shortest, std::size_t longest, Frames frames) {
    const std::vector<CpuLevel> levels = SupportedCpuLevels();
    std::string special;
    std::string text;
    std::size_t checked = 0;
    for (std::size_t length = shortest; length <= longest; ++length) {
        const std::vector<Frame> framesOfLength = frames(length);
        std::size_t count = 1;
        for (std::size_t i = 0; i < length; ++i) count *= alphabet.size();
        for (std::size_t index = 0; index < count; ++index) {
            special.clear();
            for (std::size_t i = 0, rest = index; i < length; ++i, rest /= alphabet.size())
                special += alphabet[rest % alphabet.size()];
            for (const Frame& frame : framesOfLength) {
                text = frame.before;
                text += special;
                text += frame.after;
                const std::string expected = Base64Decode(text);
                const auto in = std::make_unique<char[]>(text.size());
                std::memcpy(in.get(), text.data(), text.size());
                for (const CpuLevel level : levels) {
                    test::ForcedCpuLevel forced(level);
                    const auto out = std::make_unique<std::uint8_t[]>(ReadArmouredBound(text.size()));
                    const std::size_t read = ReadArmoured(in.get(), text.size(), out.get());
                    if (read != expected.size() || std::memcmp(out.get(), expected.data(), read) != 0) {
                        ADD_FAILURE() << CpuLevelName(level) << ": " << ToHex(special) << " after \"" << frame.before
                                      << "\", before \"" << frame.after << "\" read as "
                                      << ToHex(std::string(reinterpret_cast<const char*>(out.get()), read)) << ", not "
                                      << ToHex(expected);
                        return checked;
                    }
                    ++checked;
                }
            }
        }
    }
    return checked;
}

// "A" a character, "=" and its symbol's second byte B0 stop, "+" a plain symbol character, EB AD AE
// the parts of symbols, C4 a lead byte of no symbol, and a line break.
const std::string kSpecialBytes = std::string("A=+").append(FromHex("EB AD AE B0 C4")).append("\n");

TEST(ArmourSweep, EveryLevelReadsEveryShortStringOfSpecialBytesAcrossAChunkBoundary) {
    EXPECT_GE(Sweep(kSpecialBytes, 0, 5, AcrossTheBoundary), SupportedCpuLevels().size() * 900000);
}

// Whole short texts, a short message's, which the reader takes through steps of its own.
TEST(ArmourSweep, EveryLevelReadsEveryShortStringOfSpecialBytesInAShortText) {
    EXPECT_GE(Sweep(kSpecialBytes, 0, 5, AsAShortText), SupportedCpuLevels().size() * 500000);
}

TEST(ArmourSweep, EveryLevelReadsLongerChainsOfPairsAcrossAChunkBoundary) {
    // Six and seven bytes of the pairing bytes alone, where a lead byte that takes another shifts
    // every pair after it.
    // Appended, not "A" + a string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
    const std::string alphabet = std::string("A").append(FromHex("EB AD C4"));
    EXPECT_GE(Sweep(alphabet, 6, 7, AcrossTheBoundary), SupportedCpuLevels().size() * 300000);
}

}  // namespace
}  // namespace vantrel
