#include "interface/WorkerPool.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace vantrel {
namespace {

// How long a helper stays awake for the next Run before it sleeps: somewhat longer than a sleeping
// processor took to wake on the virtual machines measured, so that a host that feeds a stream piece
// after piece does not wait for that each time, and one that stops pays for it once.
constexpr auto kAwake = std::chrono::milliseconds(2);

// Awake waits yield the processor every this many rounds, to a thread that the system would run there.
constexpr unsigned kSpinsPerYield = 64;

long ProcessId() {
#if defined(__unix__) || defined(__APPLE__)
    return static_cast<long>(getpid());
#else
    return 0;
#endif
}

}  // namespace

void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old, std::chrono::nanoseconds awake) noexcept {
    const auto since = std::chrono::steady_clock::now();
    for (unsigned round = 1; value.load(std::memory_order_acquire) == old; ++round) {
        if (round % kSpinsPerYield != 0) {
#if defined(__x86_64__) || defined(_M_X64)
            _mm_pause();
#endif
            continue;
        }
        std::this_thread::yield();
        if (std::chrono::steady_clock::now() - since >= awake) {
            value.wait(old, std::memory_order_acquire);
            return;
        }
    }
}

WorkerPool::WorkerPool(unsigned helpers) noexcept : owner_(ProcessId()) {
    try {
        threads_.reserve(helpers);
        for (unsigned t = 0; t < helpers; ++t) threads_.emplace_back(&WorkerPool::Serve, this);
    } catch (...) {}
}

WorkerPool::~WorkerPool() {
    stopping_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool WorkerPool::Usable() const { return owner_ == ProcessId(); }

void WorkerPool::RunErased(void (*function)(void*), void* context) noexcept {
    function_ = function;
    context_ = context;
    running_.store(Helpers(), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    function(context);
    for (std::uint32_t left; (left = running_.load(std::memory_order_acquire)) != 0;)
        AwaitChange(running_, left, kStepWait);
}

void WorkerPool::Serve() {
    for (std::uint32_t seen = 0;;) {
        AwaitChange(generation_, seen, kAwake);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_relaxed)) return;
        function_(context_);
        if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_all();
    }
}

}  // namespace vantrel
