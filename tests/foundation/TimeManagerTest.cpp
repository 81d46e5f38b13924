/*
 * Drives the game clock frame by frame with a manual clock and checks what depends on it: the
 * server stamp, repeating timers, time scale requests, delayed calls, routines and device notices.
 * Each fixture test starts with the clock manager made in SetUp; step() then advances time, and
 * the effects are read afterwards. Timers are registered with the manager, which steps them in its
 * frame pass after the subsystem steps. Many expected values depend on frame lengths such as
 * 0.125, 0.25 and 0.5, which binary floating point holds exactly, so sums reach their limits in
 * the intended frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "foundation/TimeTool.h"

namespace foundation {
namespace {

// Counts a timer's firings and completions, and the frame in which each happened.
struct TimerProbe {
    int fired = 0;
    int completed = 0;
    std::vector<int> firedFrames;
    std::vector<int> completedFrames;
    // Set by the test before each step; the callbacks only copy it, so a stale value would record
    // the firing under the wrong frame.
    int frame = 0;
    void onTimer(const ObjectArray&) {
        ++fired;
        firedFrames.push_back(frame);
    }
    void onComplete(const ObjectArray&) {
        ++completed;
        completedFrames.push_back(frame);
    }
    // The callback is bound to this probe's address, so a timer still registered when the probe
    // goes out of scope must be stopped first.
    TimerCallBack timerCallback() { return {this, &TimerProbe::onTimer}; }
    TimerCallBack completeCallback() { return {this, &TimerProbe::onComplete}; }
};

class TimeManagerTest : public testing::ClockRuntime {
protected:
    // Without this call addTimerFunc returns null, as the test without a clock further down shows.
    void SetUp() override { TimeManager::initMgr(); }
    TimeManager& clockManager() { return *TimeManager::Instance(); }
};

TEST_F(TimeManagerTest, ServerStampCarriesItsFractionAcrossFrames) {
    struct Case {
        const char* what;
        uint32_t start;
        std::vector<double> frames;
        int64_t stamp;
        float fraction;
    };
    // The fraction column is what the row would leave if it began at zero. Three frames of 0.4 s
    // make 1.2 s: one whole second goes to the stamp and 0.2 stays.
    const std::vector<Case> cases = {
        {"three frames of 0.4 s", 1000, {0.4, 0.4, 0.4}, 1001, 0.2f},
        {"fractions gather into a second", 50, {0.75, 0.75}, 51, 0.5f},
        {"a long frame adds its whole seconds", 7, {3.25}, 10, 0.25f},
        {"a zero frame changes nothing", 0, {0.0}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeManager& tm = clockManager();
        tm.SetTimeStamp(c.start);
        const float carried = tm.timeStampFraction();
        for (double dt : c.frames) step(dt);
        // The carried fraction of earlier rows joins in; remove it from the expectation.
        const float total = c.fraction + carried;
        // With nothing carried into the first row, the second starts with 0.2 and ends at 0.7.
        // Should the carried part lift the sum to 1 or more, the stamp is one second further and
        // the fraction one less.
        const int64_t extra = total >= 1.0f ? 1 : 0;
        EXPECT_EQ(tm.GetTimeStamp(), c.stamp + extra);
        EXPECT_NEAR(tm.timeStampFraction(), total - static_cast<float>(extra), 1e-5f);
        EXPECT_EQ(tm.GetServerTimeStamp(), tm.GetTimeStamp());
        // Setting the stamp keeps the carried fraction.
        const float before = tm.timeStampFraction();
        tm.SetTimeStamp(0);
        EXPECT_EQ(tm.timeStampFraction(), before);
    }
}

TEST_F(TimeManagerTest, TimerFiresInTheFramesItsDelayIntervalAndCountGive) {
    struct Case {
        const char* what;
        float delay, interval;
        int32_t repeat;
        double frame;
        int frames;
        std::vector<int> firedFrames;
        std::vector<int> completedFrames;
    };
    // When its delay ends, a new timer acts as if one interval were already gathered, and that
    // frame's time is added to it. In the first row frame 4 reaches the 2 s delay with 1 + 0.5 =
    // 1.5: it fires and leaves 0.5. Frame 5 makes 1.0 and fires, frame 6 leaves 0.5, frame 7 fires
    // the third time and completes. In the 35 s row 10 + 35 = 45 would give four firings, but the
    // count stops them at three.
    const std::vector<Case> cases = {
        {"delay 2, interval 1, three times, at 0.5 s frames", 2, 1, 3, 0.5, 9, {4, 5, 7}, {7}},
        {"1 s steps on a 0.25 s timer: five firings, then four each step",
         0,
         0.25f,
         0,
         1.0,
         2,
         {1, 1, 1, 1, 1, 2, 2, 2, 2},
         {}},
        {"one-shot hand-off form fires once in the next pass", 0, 0, 1, 0.0, 3, {1}, {1}},
        {"a long frame makes every due firing, up to the count", 0, 10, 3, 35.0, 2, {1, 1, 1}, {1}},
        {"repeat count -1 never completes", 0, 1, -1, 1.0, 3, {1, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimerProbe probe;
        auto timer = TimeManager::addTimerFunc(c.delay, c.interval, c.repeat, probe.timerCallback(),
                                               probe.completeCallback());
        ASSERT_NE(timer, nullptr);
        for (int f = 1; f <= c.frames; ++f) {
            probe.frame = f;
            step(c.frame);
        }
        EXPECT_EQ(probe.firedFrames, c.firedFrames);
        EXPECT_EQ(probe.completedFrames, c.completedFrames);
        // A timer leaves the manager by itself only on completion; one without an end stays
        // registered.
        EXPECT_EQ(clockManager().hasTimer(timer.get()), c.completedFrames.empty());
        // Rows without completion still have a live timer here, and its callback points at the
        // probe that is about to go.
        timer->Stop();
    }
}

TEST_F(TimeManagerTest, CallbacksSeeTheTimersData) {
    ObjectArray seen;
    // The empty fourth argument leaves out the per-firing callback, so the data arrives through
    // the completion callback alone.
    auto timer = TimeManager::addTimerFunc(
        0, 0, 1, {}, TimerCallBack::fromCallable([&](const ObjectArray& d) { seen = d; }),
        ObjectArray{std::string("host"), 7u});
    step(0.1);
    // Fatal on purpose of the indexing below: with fewer elements, reading seen[0] or seen[1]
    // would be out of range.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(seen[0]), "host");
    // std::any_cast needs the exact stored type; 7u was stored as unsigned, and asking for int
    // would throw.
    EXPECT_EQ(std::any_cast<unsigned>(seen[1]), 7u);
}

TEST_F(TimeManagerTest, PassVisitsLastRegisteredFirstAndSkipsTimersStoppedOnTheWay) {
    std::vector<std::string> order;
    std::shared_ptr<Timer> first;
    auto record = [&](const char* name) {
        return TimerCallBack::fromCallable(
            [&order, name](const ObjectArray&) { order.push_back(name); });
    };
    first = TimeManager::addTimerFunc(0, 1, 0, record("first"));
    auto second = TimeManager::addTimerFunc(0, 1, 0, record("second"));
    // The third, visited first, stops the first before the pass reaches it.
    auto third =
        TimeManager::addTimerFunc(0, 1, 0, TimerCallBack::fromCallable([&](const ObjectArray&) {
                                      order.push_back("third");
                                      first->Stop();
                                  }));
    // One pass goes from the third timer down to the first. The second is still called although
    // the list shrinks during the pass, so a removal must not make the walk skip a neighbour.
    step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second"}));
    EXPECT_EQ(first->timeElapsed(), 0.0f);  // not stepped at all in that pass
    EXPECT_FALSE(clockManager().hasTimer(first.get()));
}

TEST_F(TimeManagerTest, TimerStartedByACallbackWaitsForTheNextFrame) {
    TimerProbe probe;
    std::shared_ptr<Timer> started;
    // The new timer has no delay and would be due at once if the running pass reached it. It is
    // left for the next pass, which keeps a callback that starts timers from prolonging the
    // current frame.
    auto starter = TimeManager::addTimerFunc(
        0, 0, 1, {}, TimerCallBack::fromCallable([&](const ObjectArray&) {
            started = TimeManager::addTimerFunc(0, 0, 1, probe.timerCallback());
        }));
    probe.frame = 1;
    step(0.5);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(probe.fired, 0);
    EXPECT_EQ(started->timeElapsed(), 0.0f);
    probe.frame = 2;
    step(0.5);
    EXPECT_EQ(probe.firedFrames, (std::vector<int>{2}));
}

TEST_F(TimeManagerTest, TimerStoppedByItsOwnCallbackStillMakesTheFiringsDueInThatStep) {
    int fired = 0;
    std::shared_ptr<Timer> timer;
    // The callback refers to the variable, which is filled only when addTimerFunc returns; this
    // works because the first firing comes in a later step.
    timer =
        TimeManager::addTimerFunc(0, 0.25f, 0, TimerCallBack::fromCallable([&](const ObjectArray&) {
                                      ++fired;
                                      timer->Stop();
                                  }));
    // The first step holds 0.25 + 1.0 = 1.25 s, which is five intervals. Stop takes the timer out
    // of later passes but does not break off the firings already due.
    step(1.0);
    EXPECT_EQ(fired, 5);
    step(1.0);
    EXPECT_EQ(fired, 5);
}

TEST_F(TimeManagerTest, TimerWithoutEndAndWithoutPositiveIntervalIsRefused) {
    struct Case {
        float interval;
        int32_t repeat;
    };
    // A repeat count of 0 or -1 means no end. With an interval of zero or less, firing would use
    // up no gathered time, so one step could go on firing without limit; registration therefore
    // refuses the pair.
    for (const Case c : {Case{0, 0}, Case{0, -1}, Case{-1, 0}}) {
        SCOPED_TRACE(c.interval);
        engine::LogCapture capture;
        TimerProbe probe;
        EXPECT_EQ(TimeManager::addTimerFunc(0, c.interval, c.repeat, probe.timerCallback()),
                  nullptr);
        // Creating the timer directly succeeds; the refusal comes at Start, so both ways of
        // registering are covered and two errors are logged in each row.
        auto byHand = Timer::create(0, c.interval, c.repeat);
        byHand->OnTimer.add(probe.timerCallback());
        byHand->Start();
        EXPECT_FALSE(clockManager().hasTimer(byHand.get()));
        EXPECT_EQ(capture.count("addTimer refused", engine::LogLevel::Error), 2u);
        step(1.0);
        EXPECT_EQ(probe.fired, 0);
        byHand->Update(1.0f);  // stepped by hand it fires once per step, not for ever
        EXPECT_EQ(probe.fired, 1);
    }
}

TEST_F(TimeManagerTest, RegistrationIsOnceAndResetKeepsTheGatheredTime) {
    TimerProbe probe;
    auto timer = Timer::create(0, 1, 0);
    timer->OnTimer.add(probe.timerCallback());
    timer->Start();
    timer->Start();
    // Three attempts to register the same timer must leave one entry. A second entry would step it
    // again in the same frame and add a third firing.
    clockManager().addTimer(timer);
    step(1.0);
    EXPECT_EQ(probe.fired, 2);  // one entry: 2 s gathered in the first step fire twice

    step(0.5);
    // Reset unregisters the timer and clears the count and the total time, but not the 0.5 s
    // gathered towards the next firing. After Start another 0.5 s completes the interval, which
    // gives the third firing.
    timer->Reset();
    EXPECT_FALSE(clockManager().hasTimer(timer.get()));
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_EQ(timer->timeElapsed(), 0.0f);
    EXPECT_EQ(timer->currentElapsed(), 0.5f);
    timer->Stop();  // unregistering an unregistered timer does nothing
    step(1.0);
    EXPECT_EQ(probe.fired, 2);
    timer->Start();
    step(0.5);
    EXPECT_EQ(probe.fired, 3);
}

TEST_F(TimeManagerTest, PumpRunsTheSubsystemStepsInOrderBeforeTheTimers) {
    std::vector<std::string> order;
    using Step = TimeManager::FrameStep;
    auto record = [&](const char* name) {
        return [&order, name](float dt) { order.push_back(name + std::to_string(dt)); };
    };
    // The steps are set in a different order from the one expected, so the result shows that the
    // pump's order does not depend on who registered first.
    TimeManager::setFrameStep(Step::TailProxy, record("tail:"));
    TimeManager::setFrameStep(Step::SoundFx, record("sound:"));
    TimeManager::setFrameStep(Step::Client, record("client:"));
    TimeManager::setFrameStep(Step::ActorInterpreter, record("actor:"));
    auto timer = TimeManager::addTimerFunc(
        0, 0, 1,
        TimerCallBack::fromCallable([&](const ObjectArray&) { order.push_back("timer"); }));
    // At half scale a scaled step would read 0.125000 instead of 0.250000.
    time().setTimeScale(0.5f);  // the steps get unscaled time
    step(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"client:0.250000", "actor:0.250000",
                                               "sound:0.250000", "tail:0.250000", "timer"}));
    // An empty function removes a step. The timer is missing from the second list as well, because
    // its single firing completed it in the first frame.
    TimeManager::setFrameStep(Step::SoundFx, {});
    order.clear();
    step(0.25);
    EXPECT_EQ(order,
              (std::vector<std::string>{"client:0.250000", "actor:0.250000", "tail:0.250000"}));
}

TEST(TimeManagerWithoutClock, AddTimerFuncGivesNoneAndNeverCalls) {
    // A plain runtime without the fixture, so no manager exists at the first call. The refused
    // timer is not kept for later: making the manager afterwards does not bring it back.
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    TimerProbe probe;
    EXPECT_EQ(TimeManager::addTimerFunc(0, 0, 1, probe.timerCallback()), nullptr);
    TimeManager::initMgr();
    runtime.step(1.0);
    EXPECT_EQ(probe.fired, 0);
}

// Time scale requests, frame by frame: frames of 0.125 s, the scale read after each.
TEST_F(TimeManagerTest, TimeScaleRequestsWithLockAndDelay) {
    struct Request {
        int beforeFrame;  // made before this frame (1-based)
        float value, time, delay;
        bool lock;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        std::vector<float> scaleAfterFrame;
    };
    // Durations count unscaled time, and the frame right after a request already counts: 0.25 s is
    // used up by two frames, even at scale 0.3. In the delay row 0.375 s ends with frame 3, which
    // sets the scale and also counts as the first of the three frames of its duration, so frame 5
    // restores it. An unlocked request made during a lock is dropped, not queued: the one before
    // frame 2 never shows, while the one before frame 5 takes effect.
    const std::vector<Case> cases = {
        {"unlocked, no delay: at once, back after its time",
         {{1, 0.3f, 0.25f, 0, false}},
         {0.3f, 1, 1}},
        {"a following unlocked request replaces it",
         {{1, 0.3f, 0.25f, 0, false}, {2, 0.6f, 0.375f, 0, false}},
         {0.3f, 0.6f, 0.6f, 1}},
        {"a locked request keeps unlocked ones out while it lasts",
         {{1, 0.1f, 0.5f, 0, true}, {2, 0.7f, 1, 0, false}, {5, 0.7f, 0.25f, 0, false}},
         {0.1f, 0.1f, 0.1f, 1, 0.7f, 1}},
        {"a delay keeps the scale, then the time counts",
         {{1, 0.5f, 0.375f, 0.375f, false}},
         {1, 1, 0.5f, 0.5f, 1}},
        {"a locked request replaces a lock",
         {{1, 0.1f, 0, 0, true}, {2, 0.2f, 0.125f, 0, true}},
         {0.1f, 1, 1}},
        {"no duration: never undone", {{1, 0.4f, 0, 0, false}}, {0.4f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t f = 0; f < c.scaleAfterFrame.size(); ++f) {
            for (const Request& r : c.requests) {
                // Frames are numbered from 1 in the requests and from 0 in the loop. Requests must
                // be made before the step for the scale read after it to show them.
                if (r.beforeFrame == static_cast<int>(f) + 1) {
                    clockManager().setTimeScale(r.value, r.time, r.delay, r.lock);
                }
            }
            step(0.125);
            EXPECT_FLOAT_EQ(time().timeScale(), c.scaleAfterFrame[f]) << "after frame " << f + 1;
        }
        // Settle: a request of no time without lock clears the row's state.
        clockManager().setTimeScale(1, 0.125f, 0, true);
        // The request above is locked, so it also replaces a lock the row may have left, and its
        // 0.125 s run out in the first of these frames.
        step(0.125, 2);
    }
}

TEST_F(TimeManagerTest, ScaleReturnsToTheConfiguredValue) {
    // The end of a request asks this hook for the normal scale, so 0.8 comes back and not a fixed
    // 1.
    TimeManager::hooks().configuredTimeScale = [] { return 0.8f; };
    clockManager().setTimeScale(0.2f, 0.125f, 0, false);
    step(0.125);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.8f);
}

TEST_F(TimeManagerTest, DelayedCallWaitsScaledGameTime) {
    // A duration of 0 keeps the half scale for the whole test.
    clockManager().setTimeScale(0.5f, 0, 0, false);
    int calls = 0;
    ObjectArray seen;
    TimeManager::delayCall(1.0f, TimerCallBack::fromCallable([&](const ObjectArray& d) {
                               ++calls;
                               seen = d;
                           }),
                           ObjectArray{42});
    step(0.25, 7);  // 1.75 s of real time, 0.875 s of game time
    EXPECT_EQ(calls, 0);
    step(0.25);  // 2 s real, 1 s game
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 42);
    // Two more seconds of real time show that the call is made once and does not repeat.
    step(0.25, 8);
    EXPECT_EQ(calls, 1);
    TimeManager::delayCall(0.0f, {});  // no callback: nothing to call
    step(0.25);
}

TEST_F(TimeManagerTest, RoutinesRunOnTheClockAndStopByHandle) {
    int steps = 0;
    // The counter is a parameter, not a capture: the coroutine keeps its parameters in its own
    // frame, while captures would belong to the lambda object. The counter itself must outlive the
    // routine.
    auto counting = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::nextFrame();
        }
    };
    const engine::RoutineHandle h = TimeManager::startRoutine(counting(steps));
    EXPECT_EQ(steps, 1);  // runs at once up to its first wait
    step(0.1, 2);
    EXPECT_EQ(steps, 3);
    TimeManager::stopRoutine(h);
    step(0.1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.running());
}

TEST_F(TimeManagerTest, ClockLivesOnThePersistentObjectAndIsRemadeWhenItGoes) {
    TimeManager* first = TimeManager::Instance();
    EXPECT_EQ(&first->object(), &Global::monoObject());
    EXPECT_EQ(first->object().name(), "MonoObject");
    // The clock's object survives a change of scene, so the same manager must come back after the
    // step.
    world().changeScene("Level2");
    step(0.1);
    EXPECT_EQ(TimeManager::Instance(), first);

    engine::Object::destroy(&Global::monoObject());
    // existing() only looks and may give null, whereas Instance() makes a new clock when there is
    // none.
    EXPECT_EQ(TimeManager::existing(), nullptr);
    TimeManager* second = TimeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->alive());
    EXPECT_EQ(TimeManager::Instance(), second);
}

TEST_F(TimeManagerTest, FocusAndPauseSetTheFrameRate) {
    std::vector<bool> autoSetting;
    TimeManager::hooks().configuredFps = [] { return 45; };
    TimeManager::hooks().setAutoSettingGL = [&](bool v) { autoSetting.push_back(v); };
    struct Case {
        bool focus;  // else pause
        bool value;
        int rate;
    };
    // Losing focus gives 15 frames per second and pausing gives 5; the return from either asks the
    // hook for the configured 45.
    for (const Case c : {Case{true, false, 15}, Case{true, true, 45}, Case{false, true, 5},
                         Case{false, false, 45}}) {
        if (c.focus) {
            world().notifyFocus(c.value);
        } else {
            world().notifyPause(c.value);
        }
        EXPECT_EQ(time().targetFrameRate(), c.rate);
    }
    // Only the two focus notices reach this hook; pause and resume change the rate alone.
    EXPECT_EQ(autoSetting, (std::vector<bool>{false, true}));
    clockManager().setFrameRate(0);
    EXPECT_EQ(time().targetFrameRate(), 0);
}

TEST_F(TimeManagerTest, LowMemoryNoticeCollectsReleasesAndCollectsAgainAfterTheFirstFrame) {
    std::vector<std::string> calls;
    auto& h = TimeManager::hooks();
    h.scriptGC = [&] { calls.push_back("gc"); };
    h.unloadUnusedAssets = [&] { calls.push_back("assets"); };
    h.freeUnusedMemory = [&] { calls.push_back("memory"); };
    engine::LogCapture capture;
    world().notifyLowMemory();  // not subscribed before its first frame
    EXPECT_TRUE(calls.empty());
    step(0.1);
    world().notifyLowMemory();
    EXPECT_EQ(calls, (std::vector<std::string>{"gc", "assets", "memory", "gc"}));
    // Two notices were sent but one is logged, since the first came before the manager was
    // listening.
    EXPECT_EQ(capture.count("OnLowMemory", engine::LogLevel::Info), 1u);
}

TEST_F(TimeManagerTest, DeviceClockReadings) {
    struct Case {
        int64_t ms;
        const char* seconds;
    };
    // Milliseconds are rounded to the nearest second, and an exact half goes to the even one: 1500
    // gives 2, and 2500 gives 2 as well, while 2501 gives 3.
    for (const Case c : {Case{1500, "2"}, Case{2500, "2"}, Case{2501, "3"}, Case{1499, "1"},
                         Case{1700000000000, "1700000000"}}) {
        clock()->setUnixMillis(c.ms);
        EXPECT_EQ(TimeManager::Now(), c.ms);
        EXPECT_EQ(clockManager().GetClientTimeStamp(), c.seconds) << c.ms;
    }
    clockManager().SetTimeStamp(5000);
    // The test holds for a time equal to the server stamp or later, and fails for an earlier one.
    EXPECT_TRUE(clockManager().CompareTime(5000));
    EXPECT_TRUE(clockManager().CompareTime(5001));
    EXPECT_FALSE(clockManager().CompareTime(4999));
}

// The zone's offset of the stamp's own date, not of 1970: a summer stamp gets the summer offset.
// The zone is a rule, so that no time-zone database is needed.
TEST_F(TimeManagerTest, ServerTimeUsesTheZoneOffsetOfItsOwnDate) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer from getenv. The optional keeps
    // an unset variable apart from an empty one.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // The rule puts clocks one hour ahead from the last Sunday in March to the last Sunday in
    // October. The zone is process-wide state, and tzset makes the C library read the new value.
    setenv("TZ", "GMT0BST,M3.5.0/1,M10.5.0", 1);
    tzset();
    struct Case {
        uint32_t stamp;
        int hour;
    };
    using namespace std::chrono;
    // 2020-01-15 12:00 UTC is 12:00 in London; 2020-07-15 12:00 UTC is 13:00.
    for (const Case c : {Case{1579089600u, 12}, Case{1594814400u, 13}, Case{0u, 0}}) {
        clockManager().SetTimeStamp(c.stamp);
        const local_seconds local = clockManager().GetServerTime();
        // Rounding down to whole days gives local midnight, so the difference is the time of day.
        const auto day = floor<days>(local);
        EXPECT_EQ(hh_mm_ss(local - day).hours().count(), c.hour) << c.stamp;
    }
    // The checks above are non-fatal, so a mismatch still reaches this restore and later tests in
    // the process keep their zone.
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(TimeManagerTest, TimeToolLivesOnTheMainCameraAndEndsWithIt) {
    EXPECT_EQ(TimeTool::Instance(), nullptr);
    engine::Object& camera = engine::Object::create("Main Camera");
    camera.setTag(TimeTool::kMainCameraTag);
    TimeTool* tool = TimeTool::Instance();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(&tool->object(), &camera);
    int calls = 0;
    tool->delayCall(0.5f, TimerCallBack::fromCallable([&](const ObjectArray&) { ++calls; }));
    // Still waiting when the camera is destroyed at 0.5 s. The eight frames after that add 2 s,
    // enough for it to come due, yet it must not run, because pending calls end with the tool.
    tool->delayCall(2.0f, TimerCallBack::fromCallable([&](const ObjectArray&) { ++calls; }));
    step(0.25, 2);
    EXPECT_EQ(calls, 1);
    engine::Object::destroy(&camera);
    step(0.25, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TimeTool::Instance(), nullptr);
}

}  // namespace
}  // namespace foundation
