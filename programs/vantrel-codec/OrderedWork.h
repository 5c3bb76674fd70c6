// Work spread over threads whose results come back in the order it was handed in.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel::cli {

// Runs tasks on `threads` worker threads (at least one) and hands each result to `deliver`, in the
// order the tasks were submitted, on the thread that calls Submit and Finish. At most `window` tasks
// (at least one) are held at a time, running or done and not yet delivered, so memory stays bounded
// however many are submitted. An exception from a task is rethrown, in its turn, where its result
// would have been delivered; one from `deliver` leaves Submit or Finish as it is. The destructor
// abandons what was not delivered, waiting only for the tasks already running.
template <class Result>
class OrderedWork {
public:
    OrderedWork(unsigned threads, std::size_t window, std::function<void(Result&&)> deliver)
        : window_(std::max<std::size_t>(window, 1)), deliver_(std::move(deliver)) {
        try {
            for (unsigned t = 0; t < std::max(threads, 1u); ++t) workers_.emplace_back([this] { Work(); });
        } catch (...) {
            Stop();
            throw;
        }
    }

    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    ~OrderedWork() { Stop(); }

    // Queues `task`, first delivering the results that are ready and waiting, while the window is
    // full, for the oldest.
    void Submit(std::function<Result()> task) {
        DeliverWhileMoreThan(window_ - 1);
        {
            const std::lock_guard lock(mutex_);
            slots_.push_back(std::make_unique<Slot>());
            slots_.back()->task = std::move(task);
            queued_.push_back(slots_.back().get());
        }
        workAvailable_.notify_one();
    }

    // Waits for every submitted task and delivers the rest of the results.
    void Finish() { DeliverWhileMoreThan(0); }

private:
    struct Slot {
        std::function<Result()> task;
        std::optional<Result> result;
        std::exception_ptr failure;
        bool done = false;
    };

    void Work() {
        for (;;) {
            Slot* slot = nullptr;
            {
                std::unique_lock lock(mutex_);
                workAvailable_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
                if (stopping_) return;
                slot = queued_.front();
                queued_.pop_front();
            }
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(slot->task());
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                slot->task = nullptr;  // its input can go now, before its turn to be delivered
                slot->result = std::move(result);
                slot->failure = failure;
                slot->done = true;
            }
            slotDone_.notify_all();
        }
    }

    // Delivers finished results from the front, and waits for the front while more than `keep` are held.
    void DeliverWhileMoreThan(std::size_t keep) {
        for (;;) {
            std::unique_ptr<Slot> front;
            {
                std::unique_lock lock(mutex_);
                if (slots_.empty()) return;
                if (!slots_.front()->done) {
                    if (slots_.size() <= keep) return;
                    slotDone_.wait(lock, [this] { return slots_.front()->done; });
                }
                front = std::move(slots_.front());
                slots_.pop_front();
            }
            if (front->failure) std::rethrow_exception(front->failure);
            deliver_(std::move(*front->result));
        }
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    const std::size_t window_;
    const std::function<void(Result&&)> deliver_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable slotDone_;
    std::deque<std::unique_ptr<Slot>> slots_;  // submitted, not yet delivered, oldest first
    std::deque<Slot*> queued_;                 // submitted, not yet started
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace vantrel::cli
