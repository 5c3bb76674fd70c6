// Many texts in one call, in the columnar layout of Apache Arrow's binary columns: text i is
// data[offsets[i] .. offsets[i+1]), and the results come back the same way, in one buffer. Under ECB
// every block stands alone and one batch has one key, so the blocks of many short texts fill the same
// wide bitsliced batches as one long text would.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel {

// A column of results: one buffer of the items one after another, and count + 1 offsets into it,
// both from AllocateResult (ResultHeap.h). The data ends with a zero byte that no item counts.
struct Column {
    char* data;
    std::size_t* offsets;
};

// Item i is EncryptToNewBuffer of text i. `offsets` must be ascending; `data` may be null only when
// every text is empty. Throws std::bad_alloc when memory runs out, and then holds nothing.
Column EncryptColumn(const char* data, const std::size_t* offsets, std::size_t count);

// Item i is DecryptToNewBuffer of cipher text i under `key`, cut at its first zero byte. As
// EncryptColumn otherwise.
Column DecryptColumn(const char* data, const std::size_t* offsets, std::size_t count, std::string_view key);

}  // namespace vantrel
