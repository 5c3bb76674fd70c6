// Work on several threads, delivered in the order it was handed in, within its window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "programs/vantrel-codec/OrderedWork.h"

namespace vantrel::cli {
namespace {

// The first tasks take longest, so on several threads the later ones finish first.
TEST(OrderedWorkTest, DeliversInSubmissionOrderWhenLaterTasksFinishFirst) {
    std::vector<int> delivered;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    {
        OrderedWork<int> work(4, 8, [&](int&& n) { delivered.push_back(n); });
        for (int i = 0; i < 200; ++i) {
            work.Submit([i, &running, &mostRunning] {
                const int now = ++running;
                for (int seen = mostRunning; seen < now && !mostRunning.compare_exchange_weak(seen, now);) {}
                std::this_thread::sleep_for(std::chrono::microseconds(i % 8 == 0 ? 2000 : 10));
                --running;
                return i;
            });
        }
        work.Finish();
    }
    ASSERT_EQ(delivered.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(delivered[i], i);
    EXPECT_GT(mostRunning.load(), 1) << "the work was not shared";
}

TEST(OrderedWorkTest, HoldsNoMoreThanItsWindow) {
    std::atomic<int> started{0};
    int deliveredCount = 0;
    OrderedWork<int> work(8, 3, [&](int&&) { ++deliveredCount; });
    for (int i = 0; i < 50; ++i) {
        work.Submit([&started] { return ++started; });
        // Tasks start only once submitted, so submitted minus delivered bounds what is held.
        EXPECT_LE(i + 1 - deliveredCount, 3);
    }
    work.Finish();
    EXPECT_EQ(deliveredCount, 50);
}

TEST(OrderedWorkTest, AFailureComesInItsTurnAfterTheResultsBeforeIt) {
    std::vector<int> delivered;
    OrderedWork<int> work(3, 4, [&](int&& n) { delivered.push_back(n); });
    const auto submitAll = [&] {
        for (int i = 0; i < 10; ++i) {
            work.Submit([i]() -> int {
                if (i == 6) throw std::length_error("too long");
                return i;
            });
        }
        work.Finish();
    };
    EXPECT_THROW(submitAll(), std::length_error) << "from Submit or Finish, whichever delivers it";
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(OrderedWorkTest, AbandonedWorkStopsCleanly) {
    std::atomic<int> ran{0};
    {
        OrderedWork<int> work(2, 16, [](int&&) { throw std::runtime_error("cannot write"); });
        const auto submitAll = [&] {
            for (int i = 0; i < 5; ++i) {
                work.Submit([&ran] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return ++ran;
                });
            }
            work.Finish();
        };
        EXPECT_THROW(submitAll(), std::runtime_error);
    }  // the destructor waits for running tasks and drops the rest
    EXPECT_LE(ran.load(), 5);
}

}  // namespace
}  // namespace vantrel::cli
