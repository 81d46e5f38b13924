#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, DrainRunsInPostingOrderOnTheDrainingThread) {
    MainThreadQueue queue;
    std::vector<int> order;
    const auto mainId = std::this_thread::get_id();
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) {
            queue.post([&order, i, mainId] {
                EXPECT_EQ(std::this_thread::get_id(), mainId);
                order.push_back(i);
            });
        }
    });
    poster.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.pending(), 3u);
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNext) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ThrowingWorkKeepsTheRestQueued) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { order.push_back(3); });
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(MainThreadQueue, ManyPostersWhileTheMainThreadDrains) {
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
            done.fetch_add(1);
        });
    }
    while (done.load() < kThreads) queue.drain();
    for (auto& p : posters) p.join();
    queue.drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i) << "each poster's order holds";
    }
}

}  // namespace
