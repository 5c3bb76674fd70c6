// The heap that results come from: cutting a block down keeps its bytes, and leaves a block about as
// large as asked for, whether the block moves or is cut in place.
#include "interface/ResultHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#endif

namespace vantrel {
namespace {

std::size_t BlockSize(char* block) {
#if defined(_WIN32)
    return HeapSize(GetProcessHeap(), 0, block);
#else
    return malloc_usable_size(block);
#endif
}

TEST(ResultHeap, ShrinkingKeepsTheBytesAndReturnsThePages) {
    const struct {
        std::size_t from, to;
        const char* why;
    } cases[] = {
        {std::size_t{3} << 20, 9, "a few bytes of a mapped block move out of it"},
        {std::size_t{3} << 20, std::size_t{1} << 20, "a large part is cut down where it lies"},
        {4096, 100, "a small block of the ordinary heap"},
        {100, 100, "nothing to cut"},
        {std::size_t{1} << 20, 0, "nothing kept: still a valid block"},
    };
    for (const auto& c : cases) {
        char* block = AllocateResult(c.from);
        ASSERT_NE(block, nullptr) << c.why;
        for (std::size_t i = 0; i < c.from; ++i) block[i] = static_cast<char>(i * 7 + i / 4099);
        char* cut = ShrinkResult(block, c.from, c.to);
        ASSERT_NE(cut, nullptr) << c.why;
        for (std::size_t i = 0; i < c.to; ++i)
            ASSERT_EQ(cut[i], static_cast<char>(i * 7 + i / 4099)) << c.why << " at " << i;
        EXPECT_GE(BlockSize(cut), c.to) << c.why;
        EXPECT_LE(BlockSize(cut), c.to + 4096 + 64) << c.why;
        ReleaseResult(cut);
    }
    ReleaseResult(nullptr);
}

TEST(ResultHeap, AnEmptyResultIsStillABlock) {
    char* block = AllocateResult(0);
    ASSERT_NE(block, nullptr);
    block[0] = '\0';
    ReleaseResult(block);
}

}  // namespace
}  // namespace vantrel
