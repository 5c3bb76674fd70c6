// The threads that a stream keeps from one Update to the next, so that its workers share a large piece
// without starting a thread for it. Starting threads per piece cost more than it saved on virtual
// machines, where a processor left idle takes most of a millisecond to wake; so waits here begin
// awake, yielding the processor to any other thread that wants it, and sleep only after a while.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel {

// How long a thread that waits for another thread's next step, which is due within some tens of
// microseconds unless that thread has lost its processor, stays awake. Past this, sleeping frees the
// processor, where the system can move the thread that it kept waiting.
inline constexpr std::chrono::microseconds kStepWait{150};

// A count that threads change and others wait on. It sleeps on a condition variable rather than
// through std::atomic::wait, which in the C++ library of GCC 12 can miss a wake-up where the platform
// has no futex (the Windows build).
class Progress {
public:
    std::uint32_t Load() const { return value_.load(std::memory_order_acquire); }

    // Change the count and wake the threads that sleep on it.
    void Store(std::uint32_t value);
    void Add(std::uint32_t delta);
    void Subtract(std::uint32_t delta);

    // Returns once the count no longer holds `old`: awake for up to `awake`, then asleep.
    void AwaitChange(std::uint32_t old, std::chrono::nanoseconds awake) const;

private:
    void Wake() const;

    std::atomic<std::uint32_t> value_{0};
    mutable std::atomic<unsigned> sleepers_{0};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

class WorkerPool {
public:
    // Starts up to `helpers` threads; fewer when the system gives no more, which only makes Run slower.
    explicit WorkerPool(unsigned helpers) noexcept;

    // Wakes and joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that were started, and will run `work` besides the caller's.
    unsigned Helpers() const { return static_cast<unsigned>(threads_.size()); }

    // Whether this pool's threads still exist: not in the child of a fork, which has only the thread that
    // called fork. A stream with such a pool makes a new one.
    bool Usable() const;

    // Calls `work()` on the calling thread and on every helper at once, and returns once every call has
    // returned. `work` must not throw. One Run at a time.
    template <class Work>
    void Run(Work& work) noexcept {
        RunErased(&Call<Work>, &work);
    }

private:
    template <class Work>
    static void Call(void* work) {
        (*static_cast<Work*>(work))();
    }

    void RunErased(void (*function)(void*), void* context) noexcept;

    // A helper's life: waits for each Run's generation, calls its work, and counts itself done.
    void Serve();

    void (*function_)(void*) = nullptr;
    void* context_ = nullptr;
    Progress generation_;  // one more for each Run, and for the end
    Progress running_;     // helpers not yet done with this Run's work
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
    long owner_ = 0;  // the process that started the threads
};

}  // namespace vantrel
