// Many texts in one call, in the columnar layout of Apache Arrow's binary columns: text i is
// data[offsets[i] .. offsets[i+1]), and the results come back the same way, in one buffer. Under ECB
// every block stands alone and one batch has one key, so the blocks of many short texts fill the same
// wide bitsliced batches as one long text would.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "interface/ResultHeap.h"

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

// A column whose item i is what map(text i, out) appends to `out`, built in one growing string and
// copied once into its result buffers: for columns whose items are not cipher texts (inspections).
template <class Map>
Column MapColumn(const char* data, const std::size_t* offsets, std::size_t count, Map map) {
    std::string items;
    std::vector<std::size_t> ends(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        map(std::string_view(data ? data + offsets[i] : "", offsets[i + 1] - offsets[i]), items);
        ends[i + 1] = items.size();
    }
    char* out = AllocateResult(items.size() + 1);
    if (!out) throw std::bad_alloc();
    auto* outOffsets = reinterpret_cast<std::size_t*>(AllocateResult((count + 1) * sizeof(std::size_t)));
    if (!outOffsets) {
        ReleaseResult(out);
        throw std::bad_alloc();
    }
    if (!items.empty()) std::memcpy(out, items.data(), items.size());
    out[items.size()] = '\0';
    std::memcpy(outOffsets, ends.data(), (count + 1) * sizeof(std::size_t));
    return {out, outOffsets};
}

}  // namespace vantrel
