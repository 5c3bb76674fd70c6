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

// Heaps map large blocks page by page and cut them down only to whole pages, so a result of less than
// a page in a block this large moves into a block of its own; copying it costs less than the page it
// would keep. Smaller blocks come from the heap's free lists and are cut down exactly.
constexpr std::size_t kMappedFrom = std::size_t{64} << 10;
constexpr std::size_t kPage = 4096;

}  // namespace

char* AllocateResult(std::size_t size) noexcept { return static_cast<char*>(HeapBlock(size == 0 ? 1 : size)); }

char* GrowResult(char* block, std::size_t size) noexcept { return static_cast<char*>(ResizedBlock(block, size)); }

char* ShrinkResult(char* block, std::size_t capacity, std::size_t size) noexcept {
    if (size == 0) size = 1;
    if (size < kPage && capacity >= kMappedFrom) {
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
