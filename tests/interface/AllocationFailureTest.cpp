// Memory running out at every single allocation of a whole call. This executable links the exports
// themselves, with its own result heap in place of the library's, and replaces the global operator
// new and delete: every allocation of a call, for its result, its cipher bytes or a string, comes
// here and can fail, so the exports' own catch-all is what is tested.
#include "interface/ResultHeap.h"
#include "VantrelCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// 0: never fail. Otherwise the allocation with this number (counted from 1 since arming) throws.
std::size_t failAt = 0;
std::size_t allocationsSinceArming = 0;
// Allocations made and not yet released, over the whole run: a leak leaves it raised.
long live = 0;

void* Allocate(std::size_t size) {
    if (++allocationsSinceArming == failAt) throw std::bad_alloc();
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    ++live;
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    --live;
    std::free(p);
}

}  // namespace

// The result heap, failing like operator new but with null, as the library's does.
char* vantrel::AllocateResult(std::size_t size) noexcept {
    try {
        return static_cast<char*>(Allocate(size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

char* vantrel::GrowResult(char* block, std::size_t size) noexcept {
    if (++allocationsSinceArming == failAt) return nullptr;
    return static_cast<char*>(std::realloc(block, size));
}

char* vantrel::ShrinkResult(char* block, std::size_t /*capacity*/, std::size_t size) noexcept {
    void* shrunk = std::realloc(block, size == 0 ? 1 : size);
    return shrunk ? static_cast<char*>(shrunk) : block;
}

void vantrel::ReleaseResult(char* block) noexcept { Release(block); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

// Arms the counter for one call: fails the n-th allocation, or none when n is 0.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t n) {
        failAt = n;
        allocationsSinceArming = 0;
    }
    ~FailingAllocation() { failAt = 0; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    std::size_t Count() const { return allocationsSinceArming; }
};

using PointerExport = char* (*)(const char*, const char*);

// Three blocks with a high-bit byte of another code page: a short text, whose cipher bytes need no
// allocation of their own.
const char* const kPlain = "\xC4\xE3 text of three blocks!";
// Long enough for whole bitsliced batches and a tail, done in pieces; _Encrypt keeps its cipher bytes
// on the heap: a second allocation that must be released when the result's fails.
const std::string kLongPlain = [] {
    std::string text;
    for (int i = 0; text.size() < 5000; ++i) text += "line " + std::to_string(i) + " of a long text; ";
    return text;
}();
const char* const kKey = "mole52KWD";
// 60 KiB whose armour is all two-byte symbols: more than Encrypt allocates at first, so the result
// grows, a second allocation. Made by deciphering 32-character groups of "+" and "/" (24 cipher
// bytes each), taking the first group whose 24 plain bytes hold no zero.
const std::string kAllSymbolsPlain = [] {
    for (unsigned pattern = 1;; ++pattern) {
        std::string group;
        for (unsigned bit = 0; bit < 32; ++bit) group += (pattern >> bit) & 1 ? '/' : '+';
        const std::string plain = _Decrypt(group, kKey);
        if (plain.size() == 24 && plain.find('\0') == std::string::npos) {
            std::string text;
            while (text.size() < 60 * 1024) text += plain;
            return text;
        }
    }
}();
// Deciphers with a schedule computed for the call rather than the built-in key's.
const char* const kOtherKey = "another key";

struct ExportCase {
    const char* name;
    PointerExport call;
    std::string argument;
    const char* key;
};

std::size_t AllocationsOf(const ExportCase& c) {
    FailingAllocation counting(0);
    char* result = c.call(c.argument.c_str(), c.key);
    const std::size_t n = counting.Count();
    FreeResult(result);
    return n;
}

TEST(AllocationFailure, EveryFailingAllocationGivesNullAndLeaksNothingThenTheCallSucceeds) {
    char* cipher = Encrypt(kPlain, kKey);
    char* longCipher = Encrypt(kLongPlain.c_str(), kKey);
    ASSERT_NE(cipher, nullptr);
    ASSERT_NE(longCipher, nullptr);
    const ExportCase cases[] = {
        {"Encrypt", Encrypt, kPlain, kKey},
        {"Decrypt", Decrypt, cipher, kKey},
        {"Encrypt of a long text", Encrypt, kLongPlain, kKey},
        {"Encrypt of a text whose armour is all symbols", Encrypt, kAllSymbolsPlain, kKey},
        {"Decrypt of a long text", Decrypt, longCipher, kKey},
        {"Decrypt of a long text under another key", Decrypt, longCipher, kOtherKey},
        // Reading stops at the line break: the result's buffer is cut down after deciphering.
        {"Decrypt of a long text that reads to little", Decrypt, std::string(cipher) + "\n" + std::string(5000, 'A'),
         kKey},
    };
    FreeResult(cipher);
    FreeResult(longCipher);

    for (const ExportCase& c : cases) {
        char* reference = c.call(c.argument.c_str(), c.key);
        ASSERT_NE(reference, nullptr) << c.name;
        const std::string expected = reference;
        FreeResult(reference);

        const std::size_t total = AllocationsOf(c);
        ASSERT_GT(total, 0u) << c.name << ": the replacement operator new saw no allocation";
        for (std::size_t n = 1; n <= total; ++n) {
            const long liveBefore = live;
            char* result = nullptr;
            {
                FailingAllocation failing(n);
                result = c.call(c.argument.c_str(), c.key);
            }
            EXPECT_EQ(result, nullptr) << c.name << ", allocation " << n << " of " << total;
            FreeResult(result);
            EXPECT_EQ(live, liveBefore) << c.name << " leaked after allocation " << n << " failed";
        }
        // One past the last allocation: nothing fails, and the call gives its usual result.
        char* result = nullptr;
        {
            FailingAllocation failing(total + 1);
            result = c.call(c.argument.c_str(), c.key);
        }
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_EQ(std::string(result), expected) << c.name;
        FreeResult(result);
        std::printf("allocation failure: %s failed at each of its %zu allocations\n", c.name, total);
    }
}

TEST(AllocationFailure, ByteStringFormsLetBadAllocThrough) {
    const std::string cipher = _Encrypt(kPlain, kKey);
    const std::string longCipher = _Encrypt(kLongPlain, kKey);
    const struct {
        const char* name;
        std::string (*call)(const std::string&, const std::string&);
        std::string argument;
    } cases[] = {{"_Encrypt", _Encrypt, kPlain},
                 {"_Decrypt", _Decrypt, cipher},
                 {"_Encrypt of a long text", _Encrypt, kLongPlain},
                 {"_Decrypt of a long text", _Decrypt, longCipher},
                 {"_Decrypt of a long text that reads to little", _Decrypt, cipher + "\n" + std::string(5000, 'A')}};
    for (const auto& c : cases) {
        std::size_t total = 0;
        {
            FailingAllocation counting(0);
            (void)c.call(c.argument, kKey);
            total = counting.Count();
        }
        ASSERT_GT(total, 0u) << c.name << ": the replacement operator new saw no allocation";
        for (std::size_t n = 1; n <= total; ++n) {
            const long liveBefore = live;
            {
                FailingAllocation failing(n);
                EXPECT_THROW((void)c.call(c.argument, kKey), std::bad_alloc) << c.name << ", allocation " << n;
            }
            EXPECT_EQ(live, liveBefore) << c.name << " leaked after allocation " << n << " failed";
        }
        std::printf("allocation failure: %s threw at each of its %zu allocations\n", c.name, total);
    }
}

}  // namespace
