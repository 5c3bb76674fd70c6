// Splitting --lines input, and the batch that keeps results in input order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/vantrel-codec/Batch.h"
#include "tools/vantrel-codec/Lines.h"

namespace vantrel::cli {
namespace {

struct SplitCase {
    std::string_view input;
    std::vector<std::string_view> lines;
    const char* why;
};

TEST(SplitLinesTest, Cases) {
    const SplitCase cases[] = {
        {"", {}, "empty input has no lines"},
        {"\n", {""}, "one empty line"},
        {"a\nb\n", {"a", "b"}, "a final line end makes no extra line"},
        {"a\nb", {"a", "b"}, "a last line without its line end still counts"},
        {"a\r\nb\r\n", {"a", "b"}, "CRLF files read like LF files"},
        {"a\rb\n", {"a\rb"}, "a carriage return inside a line is data"},
        {"a\r", {"a\r"}, "a last carriage return without \\n is data too"},
        {"\n\nx\n\n", {"", "", "x", ""}, "empty lines keep their places"},
        {std::string_view("a\0b\n", 4), {std::string_view("a\0b", 3)}, "a zero byte stays in its line"},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitLines(c.input), c.lines) << c.why;
}

TEST(WithoutLineEndTest, DropsOneLineEndOnly) {
    EXPECT_EQ(WithoutLineEnd("abc\r\n"), "abc");
    EXPECT_EQ(WithoutLineEnd("abc\n\n"), "abc\n");
    EXPECT_EQ(WithoutLineEnd("abc\r"), "abc\r");
    EXPECT_EQ(WithoutLineEnd(""), "");
}

std::vector<std::string_view> Numbered(std::vector<std::string>& storage, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) storage.push_back(std::to_string(i));
    return {storage.begin(), storage.end()};
}

// The first lines take longest, so with several threads the later ones finish first.
TEST(TransformLinesTest, KeepsInputOrderWhenLaterLinesFinishFirst) {
    std::vector<std::string> storage;
    const auto lines = Numbered(storage, 1000);
    std::mutex mutex;
    std::set<std::thread::id> threadsSeen;
    const auto results = TransformLines(lines, 4, [&](std::string_view line) {
        if (std::stoi(std::string(line)) < 64) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::lock_guard lock(mutex);
        threadsSeen.insert(std::this_thread::get_id());
        // Appended, not "<" + std::string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
        return LineResult{std::string("<").append(line).append(">"), {}};
    });
    ASSERT_EQ(results.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(results[i].output, "<" + storage[i] + ">");
    EXPECT_GT(threadsSeen.size(), 1u) << "the work was not shared";
}

TEST(TransformLinesTest, PassesAnExceptionOnAfterTheThreadsStop) {
    std::vector<std::string> storage;
    const auto lines = Numbered(storage, 500);
    EXPECT_THROW(TransformLines(lines, 3,
                                [](std::string_view line) {
                                    if (line == "321") throw std::length_error("too long");
                                    return LineResult{};
                                }),
                 std::length_error);
}

TEST(TransformLinesTest, ReportsProgressOnTheCallingThreadAndEndsWithTheTotal) {
    std::vector<std::string> storage;
    const auto lines = Numbered(storage, 300);
    std::vector<std::size_t> reports;
    const auto caller = std::this_thread::get_id();
    TransformLines(
        lines, 2, [](std::string_view) { return LineResult{}; },
        [&](std::size_t done) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            reports.push_back(done);
        });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 300u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

TEST(TransformLinesTest, NoLinesNoWork) {
    EXPECT_TRUE(TransformLines({}, 4, [](std::string_view) -> LineResult { throw std::logic_error("called"); }).empty());
}

}  // namespace
}  // namespace vantrel::cli
