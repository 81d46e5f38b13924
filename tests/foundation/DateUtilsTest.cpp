/*
 * Checks the calendar helpers of DateUtils against dates worked out by hand and its local time
 * against a fixed time zone rule. The first two tests pass plain dates and touch no shared state.
 * The last one replaces the TZ variable of the whole process, so it converts its stamps, puts the
 * old zone back and compares only afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "foundation/DateUtils.h"

namespace {

using foundation::DateUtils;
using namespace std::chrono;

TEST(DateUtils, WeekdayNames) {
    // 2024-09-01 is a Sunday.
    const std::string expected[] = {"星期天", "星期一", "星期二", "星期三",
                                    "星期四", "星期五", "星期六"};
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_EQ(DateUtils::WeekOfDayString(2024y / September / day(1 + i)), expected[i]) << i;
    }
    // A second known Sunday, three days after the epoch, in a different year from the loop above.
    EXPECT_EQ(DateUtils::WeekOfDayString(1970y / January / 4d), "星期天");
}

TEST(DateUtils, WeekOfMonthTables) {
    // July 2024 begins on a Monday, September 2024 on a Sunday, February 2024 on a Thursday.
    struct Case {
        year_month_day date;
        int weekStart;
        int week;
    };
    // With start 1 the week holding the 1st is week 1, however short it is: September 2024 opens
    // with a single Sunday, so Monday the 2nd is already in week 2. With start 2 the days before
    // the first Sunday are week 0, so July 6th gives 0 and July 7th gives 1. Any other start
    // listed here gives 0.
    const Case cases[] = {
        // Weeks Monday to Sunday.
        {2024y / July / 1d, 1, 1},
        {2024y / July / 7d, 1, 1},
        {2024y / July / 8d, 1, 2},
        {2024y / July / 31d, 1, 5},
        {2024y / September / 1d, 1, 1},
        {2024y / September / 2d, 1, 2},
        {2024y / September / 30d, 1, 6},
        {2024y / February / 4d, 1, 1},
        {2024y / February / 5d, 1, 2},
        // Weeks Sunday to Saturday.
        {2024y / July / 1d, 2, 0},
        {2024y / July / 6d, 2, 0},
        {2024y / July / 7d, 2, 1},
        {2024y / July / 14d, 2, 2},
        {2024y / September / 1d, 2, 1},
        {2024y / September / 7d, 2, 1},
        {2024y / September / 8d, 2, 2},
        {2024y / February / 3d, 2, 0},
        {2024y / February / 4d, 2, 1},
        // Other week starts.
        {2024y / July / 8d, 0, 0},
        {2024y / July / 8d, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::WeekOfMonth(c.date, c.weekStart), c.week)
            << static_cast<int>(c.date.year()) << "-" << static_cast<unsigned>(c.date.month())
            << "-" << static_cast<unsigned>(c.date.day()) << " start " << c.weekStart;
    }
}

// A zone whose offset changes over the year: the stamp's own offset applies.
TEST(DateUtils, LocalTimeUsesTheOffsetInForceAtTheStamp) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    const std::int32_t winter = 1704067200;  // 2024-01-01 00:00:00 UTC
    const std::int32_t summer = 1719792000;  // 2024-07-01 00:00:00 UTC
    const auto w = DateUtils::GetTimeWithSecond(winter);
    const auto s = DateUtils::GetTimeWithSecond(summer);
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    // POSIX writes zones east of Greenwich with a minus sign, so CET-1 is one hour ahead of UTC
    // and its summer time two. The result counts local wall clock seconds, hence the stamp plus
    // 3600 or 7200.
    EXPECT_EQ(w.time_since_epoch().count(), winter + 3600);
    EXPECT_EQ(s.time_since_epoch().count(), summer + 7200);
}

}  // namespace
