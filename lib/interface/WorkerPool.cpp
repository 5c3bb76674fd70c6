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

void Progress::Store(std::uint32_t value) {
    value_.store(value, std::memory_order_seq_cst);
    Wake();
}

void Progress::Add(std::uint32_t delta) {
    value_.fetch_add(delta, std::memory_order_seq_cst);
    Wake();
}

void Progress::Subtract(std::uint32_t delta) {
    value_.fetch_sub(delta, std::memory_order_seq_cst);
    Wake();
}

void Progress::Wake() const {
    // A sleeper counts itself before it looks at the value, so either it sees the change or this sees
    // it; taking the mutex then waits until it sleeps.
    if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void Progress::AwaitChange(std::uint32_t old, std::chrono::nanoseconds awake) const {
    const auto since = std::chrono::steady_clock::now();
    for (unsigned round = 1; Load() == old; ++round) {
        if (round % kSpinsPerYield != 0) {
#if defined(__x86_64__) || defined(_M_X64)
            _mm_pause();
#endif
            continue;
        }
        std::this_thread::yield();
        if (std::chrono::steady_clock::now() - since < awake) continue;
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        changed_.wait(lock, [&] { return value_.load(std::memory_order_seq_cst) != old; });
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
        return;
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
    generation_.Add(1);
    for (std::thread& thread : threads_) thread.join();
}

bool WorkerPool::Usable() const { return owner_ == ProcessId(); }

void WorkerPool::RunErased(void (*function)(void*), void* context) noexcept {
    function_ = function;
    context_ = context;
    running_.Store(Helpers());
    generation_.Add(1);
    function(context);
    for (std::uint32_t left; (left = running_.Load()) != 0;) running_.AwaitChange(left, kStepWait);
}

void WorkerPool::Serve() {
    for (std::uint32_t seen = 0;;) {
        generation_.AwaitChange(seen, kAwake);
        seen = generation_.Load();
        if (stopping_.load(std::memory_order_relaxed)) return;
        function_(context_);
        running_.Subtract(1);
    }
}

}  // namespace vantrel
