// The column functions against the single calls, differentially. The input is
// "<mode byte><key length byte><key><texts>", the texts separated by the byte '\x1F': the mode's low
// bit picks enciphering or deciphering, and its second bit a column laid out after a few unused bytes.
#include <memory>
#include <string>
#include <vector>

#include "VantrelCodec.h"
#include "tests/fuzz/FuzzTarget.h"

using vantrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = vantrel::fuzz::Bytes(data, size);
    // Fewer than two bytes leaves no room for both the mode byte and the key length byte.
    if (input.size() < 2) return 0;
    const bool deciphering = input[0] & 1;
    // With a lead of 3, the first item starts at offset 3, after three '#' bytes. This checks that
    // the column functions start at offsets[0] and do not assume the column begins at 0.
    const std::size_t lead = input[0] & 2 ? 3 : 0;
    // The key length runs from 0 to 11 and is capped by the bytes that are left. For example, a
    // length byte of 31 asks for 31 % 12 = 7 key bytes.
    const std::size_t keyLength = std::min<std::size_t>(static_cast<unsigned char>(input[1]) % 12, input.size() - 2);
    const std::string key(input.substr(2, keyLength));
    input.remove_prefix(2 + keyLength);

    std::vector<std::string> texts;
    // With n separators there are n + 1 texts, so empty input gives one empty text and two
    // separators in a row give an empty item.
    for (std::size_t from = 0;;) {
        const std::size_t end = input.find('\x1F', from);
        texts.emplace_back(input.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    std::string joined(lead, '#');
    // offsets holds texts.size() + 1 entries, and item i spans offsets[i] up to offsets[i + 1].
    std::vector<std::size_t> offsets = {lead};
    for (const std::string& t : texts) {
        joined += t;
        offsets.push_back(joined.size());
    }
    // The column is copied to exactly its own size, so a read past its end falls outside the
    // allocation.
    const auto column = std::make_unique<char[]>(joined.size());
    if (!joined.empty()) std::memcpy(column.get(), joined.data(), joined.size());

    char* resultData = nullptr;
    std::size_t* resultOffsets = nullptr;
    // Only the deciphering call takes the key, so the key bytes do not change the enciphering
    // path.
    const int code = deciphering
                         ? VantrelDecryptMany(column.get(), offsets.data(), texts.size(), key.data(), key.size(),
                                              &resultData, &resultOffsets)
                         : VantrelEncryptMany(column.get(), offsets.data(), texts.size(), &resultData, &resultOffsets);
    Check(code == 0, "a column function failed with memory to spare");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The result column uses the same layout: item i spans resultOffsets[i] up to
        // resultOffsets[i + 1].
        const std::string_view item(resultData + resultOffsets[i], resultOffsets[i + 1] - resultOffsets[i]);
        std::size_t length = 0;
        char* single = deciphering
                           ? VantrelDecryptBytes(texts[i].data(), texts[i].size(), key.data(), key.size(), &length)
                           : VantrelEncryptBytes(texts[i].data(), texts[i].size(), &length);
        Check(single != nullptr, "a single call returned NULL with memory to spare");
        // Deciphered items end at their first zero byte, as Decrypt's results do.
        const std::string_view expected(
            single, deciphering ? std::string_view(single, length).find('\0') == std::string_view::npos
                                      ? length
                                      : std::string_view(single, length).find('\0')
                                : length);
        Check(item == expected, "a column's item and the single call disagree");
        FreeResult(single);
    }
    // Both result buffers are freed with FreeResult, the offsets buffer through a cast to char*.
    FreeResult(resultData);
    FreeResult(reinterpret_cast<char*>(resultOffsets));
    return 0;
}
