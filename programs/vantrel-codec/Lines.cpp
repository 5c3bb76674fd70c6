/*
 * Cuts input into views at each "\n", each one stripped of its "\n" or "\r\n" by WithoutLineEnd.
 */
#include "programs/vantrel-codec/Lines.h"

namespace vantrel::cli {

std::vector<std::string_view> SplitLines(std::string_view input) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t newline = input.find('\n', start);
        // For "a\r\nb" the pieces are "a\r\n" and "b", which give "a" and "b".
        const std::size_t next = newline == std::string_view::npos ? input.size() : newline + 1;
        lines.push_back(WithoutLineEnd(input.substr(start, next - start)));
        start = next;
    }
    return lines;
}

std::string_view WithoutLineEnd(std::string_view text) {
    if (!text.ends_with('\n')) return text;
    text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

}  // namespace vantrel::cli
