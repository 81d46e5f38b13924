#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "ClockRuntime.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "foundation/TimeManager.h"

namespace foundation {
namespace {

class HandOffTest : public testing::ClockRuntime {};

// Eight threads hand one-shot timers to the main thread while it runs frames. Each hand-off
// takes a ticket under one lock, so tickets give the order of arrival. A pass visits the
// timers from the last registered to the first, so each frame's batch, read backwards,
// continues the order of arrival.
TEST_F(HandOffTest, WorkFromEightThreadsArrivesInOrderOnTheMainThread) {
    TimeManager::initMgr();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    constexpr int kTotal = kThreads * kPerThread;

    std::mutex ticketLock;
    int nextTicket = 0;
    std::vector<int> frameBatch;  // main thread only
    std::vector<int> arrived;     // main thread only
    std::atomic<bool> offMain{false};
    std::atomic<int> refused{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                std::lock_guard lock(ticketLock);
                const int ticket = nextTicket++;
                auto timer = TimeManager::addTimerFunc(
                    0, 0, 1, {}, TimerCallBack::fromCallable([&, ticket](const ObjectArray&) {
                        if (!engine::isMainThread()) offMain = true;
                        frameBatch.push_back(ticket);
                    }));
                if (!timer) ++refused;
            }
        });
    }
    for (long frame = 0; static_cast<int>(arrived.size()) < kTotal && frame < 1000000; ++frame) {
        step(0.016);
        arrived.insert(arrived.end(), frameBatch.rbegin(), frameBatch.rend());
        frameBatch.clear();
        std::this_thread::yield();
    }
    for (auto& w : workers) w.join();
    step(0.016);
    arrived.insert(arrived.end(), frameBatch.rbegin(), frameBatch.rend());

    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(offMain);
    std::vector<int> expected(kTotal);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(arrived, expected);
}

TEST_F(HandOffTest, HandedOffTimerTakesPartInTheNextPass) {
    TimeManager::initMgr();
    int fired = 0;
    std::shared_ptr<Timer> handed;
    std::thread([&] {
        handed = TimeManager::addTimerFunc(
            0, 0, 1, TimerCallBack::fromCallable([&](const ObjectArray&) { ++fired; }));
    }).join();
    ASSERT_NE(handed, nullptr);
    EXPECT_FALSE(TimeManager::Instance()->hasTimer(handed.get()));  // still pending
    step(0.016);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(TimeManager::Instance()->hasTimer(handed.get()));  // completed
}

TEST_F(HandOffTest, NothingIsHandedOffBeforeTheClockExistsOrAfterItWent) {
    std::shared_ptr<Timer> early = Timer::create(0, 0, 0);
    std::thread([&] { early = TimeManager::addTimerFunc(0, 0, 1); }).join();
    EXPECT_EQ(early, nullptr);

    TimeManager::initMgr();
    engine::Object::destroy(&TimeManager::Instance()->object());
    std::shared_ptr<Timer> late = Timer::create(0, 0, 0);
    std::thread([&] { late = TimeManager::addTimerFunc(0, 0, 1); }).join();
    EXPECT_EQ(late, nullptr);
}

}  // namespace
}  // namespace foundation
