// The threads a stream keeps: every Run reaches every thread once, however the Runs are spaced, and a
// pool ends cleanly whether its threads are at work, waiting awake or asleep. A lost wake-up shows
// here as a test that never ends.
#include "interface/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace vantrel {
namespace {

// Runs `runs` Runs on `pool`, sleeping `pause` before each; checks that each reached every thread once.
void ExpectEveryThreadOncePerRun(WorkerPool& pool, int runs, std::chrono::microseconds pause) {
    std::mutex mutex;
    for (int run = 0; run < runs; ++run) {
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        std::atomic<unsigned> calls{0};
        std::set<std::thread::id> threads;
        auto work = [&] {
            calls.fetch_add(1);
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        };
        pool.Run(work);
        ASSERT_EQ(calls.load(), pool.Helpers() + 1) << "run " << run;
        ASSERT_EQ(threads.size(), pool.Helpers() + 1) << "run " << run;
        ASSERT_EQ(threads.count(std::this_thread::get_id()), 1u) << "the caller takes part";
    }
}

TEST(Progress, TwoThreadsThatTakeTurnsAsleepLoseNoWakeUp) {
    // Each waits asleep from the start (no awake time) for the other's step; a wake-up lost between
    // a change and a sleeper's look at the count would stop both for good.
    Progress turn;
    constexpr std::uint32_t kTurns = 20000;
    auto player = [&](std::uint32_t mine) {
        for (std::uint32_t seen; (seen = turn.Load()) < kTurns;) {
            if (seen % 2 == mine) {
                turn.Add(1);
            } else {
                turn.AwaitChange(seen, std::chrono::nanoseconds(0));
            }
        }
    };
    std::thread other(player, 1u);
    player(0u);
    other.join();
    EXPECT_EQ(turn.Load(), kTurns);
}

TEST(WorkerPool, RunsBackToBackReachEveryThread) {
    for (const unsigned helpers : {0u, 1u, 3u}) {
        WorkerPool pool(helpers);
        EXPECT_EQ(pool.Helpers(), helpers);
        ExpectEveryThreadOncePerRun(pool, 2000, std::chrono::microseconds(0));
    }
}

TEST(WorkerPool, RunsReachThreadsThatWaitAwakeOrHaveGoneToSleep) {
    WorkerPool pool(2);
    // Spaced within the awake wait, across its end, and well past it.
    for (const int pause : {50, 1000, 1900, 2100, 5000, 20000})
        ExpectEveryThreadOncePerRun(pool, 5, std::chrono::microseconds(pause));
}

TEST(WorkerPool, WorkThatWaitsForAnotherThreadsStep) {
    // The pattern of the deciphering stream: one thread produces steps, the others wait for them.
    WorkerPool pool(2);
    for (int run = 0; run < 200; ++run) {
        std::atomic<bool> producer{false};
        Progress steps;
        std::atomic<unsigned> seenLast{0};
        auto work = [&] {
            if (!producer.exchange(true)) {
                for (int i = 0; i < 20; ++i) {
                    if (run % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
                    steps.Add(1);
                }
                return;
            }
            for (std::uint32_t seen; (seen = steps.Load()) < 20;) steps.AwaitChange(seen, kStepWait);
            seenLast.fetch_add(1);
        };
        pool.Run(work);
        ASSERT_EQ(seenLast.load(), 2u) << "run " << run;
    }
}

TEST(WorkerPool, EndsWhileItsThreadsStartWaitAwakeOrSleep) {
    { WorkerPool fresh(3); }
    {
        WorkerPool awake(3);
        auto nothing = [] {};
        awake.Run(nothing);
    }
    {
        WorkerPool asleep(3);
        auto nothing = [] {};
        asleep.Run(nothing);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace
}  // namespace vantrel
