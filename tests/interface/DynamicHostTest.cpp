// A host that loads the library by name at run time and finds its functions by name, as a real
// host does (LoadLibrary and GetProcAddress on Windows, dlopen and dlsym elsewhere), and uses it from
// several threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/interface/KnownAnswers.h"
#include "tests/support/Armoured.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using CodecFn = char* (*)(const char*, const char*);
using FreeFn = void (*)(char*);

// Owns one handle to the loaded library and closes it in the destructor; copying is deleted so
// that no two objects close the same handle. A failed load leaves the handle null, which Loaded()
// reports.
class Library {
public:
    explicit Library(const char* name) {
#if defined(_WIN32)
        handle_ = LoadLibraryA(name);
#else
        // RTLD_NOW resolves every symbol while loading, so a library with a missing dependency
        // fails here and not at its first call; RTLD_LOCAL keeps its symbols out of the process's
        // global lookup.
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
#endif
    }
    ~Library() {
        // Nothing was opened, so there is nothing to close.
        if (!handle_) return;
#if defined(_WIN32)
        FreeLibrary(static_cast<HMODULE>(handle_));
#else
        dlclose(handle_);
#endif
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return handle_ != nullptr; }

    template <typename Fn>
    Fn Find(const char* name) const {
#if defined(_WIN32)
        // GetProcAddress gives a FARPROC; it goes through void* to become the caller's function
        // pointer type. Like dlsym below, it gives null for a name the library does not export,
        // which the test checks before any call.
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)));
#else
        return reinterpret_cast<Fn>(dlsym(handle_, name));
#endif
    }

private:
    void* handle_ = nullptr;
};

#if defined(_WIN32)
constexpr const char* kLibraryName = "VantrelCodec.dll";
#else
constexpr const char* kLibraryName = VANTREL_LIBRARY_PATH;
#endif

TEST(DynamicHost, LoadsByNameAndRoundTripsFromManyThreads) {
    Library library(kLibraryName);
    // Without a handle every Find would look up nothing, so the test stops here.
    ASSERT_TRUE(library.Loaded()) << kLibraryName;
    const auto encrypt = library.Find<CodecFn>("Encrypt");
    const auto decrypt = library.Find<CodecFn>("Decrypt");
    const auto release = library.Find<FreeFn>("FreeResult");
    ASSERT_NE(encrypt, nullptr);
    ASSERT_NE(decrypt, nullptr);
    ASSERT_NE(release, nullptr);

    constexpr std::size_t kThreads = 8;
    constexpr std::size_t kRounds = 200;
    // One counter per thread, so no two threads write the same element and no atomic is needed;
    // the counters are read only after every thread has joined.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t round = 0; round < kRounds; ++round) {
                const auto& ka = vantrel::test::kKnownAnswers[(t + round) % std::size(vantrel::test::kKnownAnswers)];
                // The number makes each text unique across threads and rounds (thread 2, round 5
                // gives "#405"), so a result handed to the wrong caller shows.
                const std::string own = std::string(ka.plain) + " #" + std::to_string(t * kRounds + round);
                // Both a junk key and a null key are passed to encrypt, since encryption must give
                // the known answer whatever key it is given; only decryption needs "mole52KW".
                char* known = encrypt(ka.plain, "ignored");
                char* text = encrypt(own.c_str(), nullptr);
                // A failed encryption leaves back null, which then counts as a failure below.
                char* back = text ? decrypt(text, "mole52KW") : nullptr;
                // Comparing a char* with a std::string compares the text it points to, not the
                // pointer.
                if (!known || known != vantrel::test::Armoured(ka.base64)) ++failures[t];
                if (!back || back != own) ++failures[t];
                // Each result is released as soon as it is checked, null ones included, so memory
                // does not grow with the rounds.
                release(known);
                release(text);
                release(back);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (std::size_t t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
    // FreeResult must take null; this runs while the library is still loaded, since it is unloaded
    // only when library leaves scope.
    release(nullptr);
}

}  // namespace
