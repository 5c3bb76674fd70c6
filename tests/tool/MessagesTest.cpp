// The lines of a batch through the library's column calls give, line by line, what the one-shot calls
// give each line on its own: the same output, and the same problems at the same indices, in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Lines.h"
#include "programs/vantrel-codec/Messages.h"

namespace vantrel::cli {
namespace {

const std::string Key = "mole52KWD";

using Problems = std::vector<std::pair<std::size_t, std::string>>;

// The batch's result built one line at a time through EncryptText or DecryptText, and the line-break
// rule of --lines.
template <class ConvertOne>
MessageLines OneByOne(std::string_view text, ConvertOne convertOne) {
    MessageLines expected;
    const std::vector<std::string_view> lines = SplitLines(text);
    expected.count = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            const std::string output = convertOne(lines[i]);
            if (output.find('\n') != std::string::npos) expected.problems.emplace_back(i, HoldsLineBreak);
            else expected.output += output;
        } catch (const BadData& error) {
            expected.problems.emplace_back(i, error.what());
        }
        expected.output += '\n';
    }
    return expected;
}

void ExpectSame(const MessageLines& got, const MessageLines& expected, const std::string& why) {
    EXPECT_EQ(got.count, expected.count) << why;
    EXPECT_EQ(got.output, expected.output) << why;
    EXPECT_EQ(got.problems, expected.problems) << why;
}

TEST(EncryptLinesTest, EachLineAsOnItsOwn) {
    const std::string withZero("mid\0dle", 7);
    const std::string texts[] = {
        "one\ntwo\r\n\nthree",
        "first\n" + withZero + "\nlast\n",  // a zero byte in one line of many fails that line only
        std::string(5000, 'x') + "\n\n\n" + std::string(7, 'y'),
        "",
    };
    for (const CipherForm form : {CipherForm::Armoured, CipherForm::Utf8, CipherForm::Hex})
        for (const std::string& text : texts)
            ExpectSame(EncryptLines(text, form),
                       OneByOne(text, [form](std::string_view line) { return EncryptText(line, form); }),
                       "form " + std::to_string(static_cast<int>(form)) + ": " + text.substr(0, 20));
}

TEST(DecryptLinesTest, EachLineAsOnItsOwnWithProblemsInLineOrder) {
    const std::string some = EncryptText("some text", CipherForm::Armoured);
    const std::string twoLines = EncryptText("two\nlines", CipherForm::Armoured);
    const std::string ab = EncryptText("ab", CipherForm::Armoured);
    // Refused lines (a zero byte) and lines found wrong after deciphering (nothing, a line break)
    // alternate, so that both kinds of problem must come back merged in line order.
    const std::string text = some + "\n" + std::string("QU\0JD", 5) + "\n" + twoLines + "\r\n" + "QUJD\n\n" +
                             std::string("\0", 1) + "\n" + ab + "\n" + twoLines + "\n" + some;
    const MessageLines got = DecryptLines(text, CipherForm::Armoured, Key);
    ExpectSame(got, OneByOne(text, [](std::string_view line) { return DecryptText(line, CipherForm::Armoured, Key); }),
               "armoured");
    EXPECT_EQ(got.output, "some text\n\n\n\n\n\nab\n\nsome text\n");
    std::vector<std::size_t> failed;
    for (const auto& [index, why] : got.problems) failed.push_back(index);
    EXPECT_EQ(failed, (std::vector<std::size_t>{1, 2, 3, 5, 7}));

    // "zz" is no hexadecimal, and in the UTF-8 form two characters that decipher to nothing.
    for (const CipherForm form : {CipherForm::Utf8, CipherForm::Hex}) {
        const std::string lines = EncryptText("x", form) + "\n" + "zz\n\n" + EncryptText("y", form) + "\r\n";
        ExpectSame(DecryptLines(lines, form, Key),
                   OneByOne(lines, [form](std::string_view line) { return DecryptText(line, form, Key); }),
                   "form " + std::to_string(static_cast<int>(form)));
    }
}

}  // namespace
}  // namespace vantrel::cli
