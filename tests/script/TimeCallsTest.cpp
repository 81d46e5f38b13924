// LuaHelper's time family, driven by its script suite with the device zone, the device clock
// and the server clock set by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "CallSuite.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/TimeManager.h"

namespace scripttest {
namespace {

constexpr int64_t kTenThirty = 1772674200;  // 2026-03-05 10:30:00 in Seoul

// Puts the process in a time zone for the test's lifetime.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

class TimeCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        loadSuite("TimeCalls");
        foundation::TimeManager::initMgr();
    }
    engine::ManualClock& clock() {
        return static_cast<engine::ManualClock&>(runtime_->time().clock());
    }
    int fired(const std::string& name) {
        return static_cast<int>(std::get<double>(eval("Fired['" + name + "']")));
    }
    ZoneScope zone_{"KST-9"};
};

TEST_F(TimeCallsTest, DurationsAndStampsAsTexts) {
    EXPECT_CASE("durations");
    EXPECT_CASE("stampTexts");
}

TEST_F(TimeCallsTest, ServerClockComparisons) {
    EXPECT_CASE("serverClock");
}

TEST_F(TimeCallsTest, SpansAndWeeksFromTheDeviceClock) {
    clock().setUnixMillis(kTenThirty * 1000);
    EXPECT_CASE("deviceSpans");
}

TEST_F(TimeCallsTest, EachStampTakesTheZoneOffsetOfItsDate) {
    ZoneScope berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    clock().setUnixMillis(1768478400000);  // the device clock in winter
    EXPECT_CASE("summerTime");
}

TEST_F(TimeCallsTest, RepeatingTimesFireDailyFromTheNextSuchMoment) {
    EXPECT_CASE("setServer", {static_cast<double>(kTenThirty)});
    EXPECT_CASE("repeatAt", {std::string("now"), 10.0, 30.0, 0.0});
    EXPECT_CASE("repeatAt", {std::string("secondAgo"), 10.0, 29.0, 59.0});
    EXPECT_CASE("repeatAt", {std::string("inAMinute"), 10.0, 31.0, 0.0});

    frame();
    EXPECT_EQ(fired("now"), 1) << "a time equal to now fires at once";
    EXPECT_EQ(fired("secondAgo"), 0);
    EXPECT_EQ(fired("inAMinute"), 0);

    runtime_->step(59.5);
    EXPECT_EQ(fired("inAMinute"), 0);
    runtime_->step(1.0);
    EXPECT_EQ(fired("inAMinute"), 1);

    // One second ago waits a day less that second: 86399 s from the start.
    const double sinceStart = 1.0 / 30.0 + 60.5;
    runtime_->step(86398.5 - sinceStart);
    EXPECT_EQ(fired("secondAgo"), 0);
    runtime_->step(1.0);
    EXPECT_EQ(fired("secondAgo"), 1);
    EXPECT_EQ(fired("now"), 1);

    // And each again a day after its first call.
    runtime_->step(1.0);
    EXPECT_EQ(fired("now"), 2);
    EXPECT_EQ(fired("secondAgo"), 1);
}

TEST_F(TimeCallsTest, ScheduledTimersRunTheirRepetitionsAndCancel) {
    EXPECT_CASE("vpTimer", {std::string("three"), 0.5, 3.0, 1.0});
    EXPECT_CASE("vpTimer", {std::string("endless"), 0.0, 0.0, 1.0});
    EXPECT_CASE("nilFunction");
    auto ticks = [](const std::string& name) {
        return static_cast<int>(std::get<double>(eval("Suite.ticks('" + name + "')")));
    };
    frame();
    EXPECT_EQ(ticks("three"), 0) << "after the delay";
    EXPECT_EQ(ticks("endless"), 1);
    runtime_->step(0.5);
    EXPECT_EQ(ticks("three"), 1);
    runtime_->step(1.0);
    runtime_->step(1.0);
    runtime_->step(1.0);
    EXPECT_EQ(ticks("three"), 3) << "three repetitions in all";
    EXPECT_EQ(ticks("endless"), 4);
    EXPECT_CASE("cancel", {std::string("endless")});
    runtime_->step(1.0);
    EXPECT_EQ(ticks("endless"), 4);
    EXPECT_EQ(text(eval("Ticks.three[1]")), "three") << "the table reaches the function";
}

}  // namespace
}  // namespace scripttest
