#include "interface/ResultHeap.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace vantrel {
namespace {

#if defined(_WIN32)
void* HeapBlock(std::size_t size) noexcept { return HeapAlloc(GetProcessHeap(), 0, size); }
void* ResizedBlock(void* block, std::size_t size) noexcept { return HeapReAlloc(GetProcessHeap(), 0, block, size); }
void ReleaseBlock(void* block) noexcept { HeapFree(GetProcessHeap(), 0, block); }
#else
void* HeapBlock(std::size_t size) noexcept { return std::malloc(size); }
void* ResizedBlock(void* block, std::size_t size) noexcept { return std::realloc(block, size); }
void ReleaseBlock(void* block) noexcept { std::free(block); }
#endif

// Heaps map large blocks page by page and cut them down only to whole pages, so a result this small
// moves into a block of its own instead; copying it costs less than the pages it would keep.
constexpr std::size_t kMoveBelow = std::size_t{64} << 10;

}  // namespace

char* AllocateResult(std::size_t size) noexcept { return static_cast<char*>(HeapBlock(size == 0 ? 1 : size)); }

char* ShrinkResult(char* block, std::size_t size) noexcept {
    if (size == 0) size = 1;
    if (size < kMoveBelow) {
        if (void* moved = HeapBlock(size)) {
            std::memcpy(moved, block, size);
            ReleaseBlock(block);
            return static_cast<char*>(moved);
        }
    }
    void* shrunk = ResizedBlock(block, size);
    return shrunk ? static_cast<char*>(shrunk) : block;
}

void ReleaseResult(char* block) noexcept {
    if (block) ReleaseBlock(block);
}

}  // namespace vantrel
