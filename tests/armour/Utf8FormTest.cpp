// The UTF-8 form of cipher texts, in both directions, whole and in pieces split anywhere: one table of
// cases, which the hosts' own tests share (tests/armour/utf8-form-cases.tsv).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "armour/Utf8Form.h"
#include "tests/support/Hex.h"
#include "tests/support/Random.h"

namespace vantrel {
namespace {

using test::FromHex;
using test::RandomBytes;
using test::ToHex;

using Direction = std::size_t (*)(Utf8FormCarry&, const unsigned char*, std::size_t, bool, char*);

// `direction` over `text` cut into pieces at `cuts`, each from and into exact-size heap buffers.
std::string Convert(Direction direction, const std::string& text, const std::vector<std::size_t>& cuts = {}) {
    Utf8FormCarry carry;
    std::string joined;
    std::size_t from = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(text.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::size_t length = ends[i] - from;
        const auto in = std::make_unique<unsigned char[]>(length);
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(ends[i]),
                  in.get());
        const auto out = std::make_unique<char[]>(Utf8FormRoom(length));
        const std::size_t written = direction(carry, in.get(), length, i + 1 == ends.size(), out.get());
        EXPECT_LE(written, Utf8FormRoom(length));
        joined.append(out.get(), written);
        from = ends[i];
    }
    EXPECT_EQ(carry.count, 0u) << "the last piece left bytes unconverted";
    return joined;
}

struct FormCase {
    std::string why;
    std::string utf8;    // hexadecimal
    std::string stored;  // hexadecimal: what the UTF-8 form reads as
    bool backToSame;     // whether StoredToUtf8(stored) gives `utf8` again
};

// The shared table: why<TAB>UTF-8 hex<TAB>stored hex<TAB>same both ways (yes/no). Built into the test
// program, so that it runs wherever the program does (under Wine too).
std::vector<FormCase> SharedCases() {
    std::istringstream file(
#include "utf8-form-cases.inc"
    );
    std::vector<FormCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FormCase c;
        std::string same;
        std::getline(fields, c.why, '\t');
        std::getline(fields, c.utf8, '\t');
        std::getline(fields, c.stored, '\t');
        std::getline(fields, same, '\t');
        c.backToSame = same == "yes";
        cases.push_back(c);
    }
    EXPECT_GT(cases.size(), 5u);
    return cases;
}

TEST(Utf8Form, SharedCasesWholeAndCutEverywhere) {
    for (const FormCase& c : SharedCases()) {
        const std::string utf8 = FromHex(c.utf8);
        const std::string stored = FromHex(c.stored);
        EXPECT_EQ(ToHex(Convert(Utf8ToStored, utf8)), ToHex(stored)) << c.why;
        if (c.backToSame) {
            EXPECT_EQ(ToHex(Convert(StoredToUtf8, stored)), ToHex(utf8)) << c.why;
        }
        for (std::size_t a = 0; a <= utf8.size(); ++a)
            for (std::size_t b = a; b <= utf8.size(); ++b)
                ASSERT_EQ(ToHex(Convert(Utf8ToStored, utf8, {a, b})), ToHex(stored))
                    << c.why << " cut " << a << "," << b;
        for (std::size_t a = 0; a <= stored.size(); ++a)
            ASSERT_EQ(ToHex(Convert(StoredToUtf8, stored, {a})), ToHex(Convert(StoredToUtf8, stored)))
                << c.why << " cut " << a;
    }
}

TEST(Utf8Form, RandomBytesConvertTheSameInPiecesAndSettleAfterOneRoundTrip) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 500; ++trial) {
        const std::string bytes = RandomBytes(rng, rng() % 200);
        std::vector<std::size_t> cuts;
        for (std::size_t at = rng() % 4; at < bytes.size(); at += 1 + rng() % 5) cuts.push_back(at);
        const std::string stored = Convert(Utf8ToStored, bytes);
        ASSERT_EQ(ToHex(Convert(Utf8ToStored, bytes, cuts)), ToHex(stored)) << trial;
        const std::string utf8 = Convert(StoredToUtf8, bytes);
        ASSERT_EQ(ToHex(Convert(StoredToUtf8, bytes, cuts)), ToHex(utf8)) << trial;
        // Written as UTF-8, any stored text reads back to one that the lenient reading takes alike:
        // symbols and ASCII exactly, every other pair as a pair that stands for nothing.
        const std::string again = Convert(Utf8ToStored, utf8);
        EXPECT_EQ(ToHex(Convert(Utf8ToStored, Convert(StoredToUtf8, again))), ToHex(again)) << trial;
    }
}

}  // namespace
}  // namespace vantrel
