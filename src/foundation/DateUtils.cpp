/*
 * Works out week numbers, weekday names and local times with chrono's calendar types, leaving only
 * the time zone to the C library.
 */
#include "foundation/DateUtils.h"

#include <ctime>

namespace foundation {

const std::array<std::string, 7> DateUtils::WeekDay = {
    "星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六",
};

int DateUtils::WeekOfMonth(std::chrono::year_month_day day, int WeekStart) {
    using namespace std::chrono;
    const year_month_day first = day.year() / day.month() / 1d;
    const int f = static_cast<int>(weekday(sys_days(first)).iso_encoding());  // Monday 1 .. 7
    const int d = static_cast<int>(static_cast<unsigned>(day.day()));
    switch (WeekStart) {
        case 1:
            // If the 1st is a Wednesday (f = 3), Sunday the 5th gives 6 / 7 + 1 = 1 and Monday the
            // 6th gives 7 / 7 + 1 = 2.
            return (f + d - 2) / 7 + 1;
        case 2:
            // With the same month, Saturday the 4th gives 6 / 7 = 0 and Sunday the 5th gives 7 / 7
            // = 1.
            return (f + d - 1) / 7;
        default:
            return 0;
    }
}

const std::string& DateUtils::WeekOfDayString(std::chrono::year_month_day day) {
    const unsigned index = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
    return WeekDay[index];
}

std::chrono::local_seconds DateUtils::GetTimeWithSecond(std::int32_t seconds) {
    const std::time_t stamp = seconds;
    std::tm local{};
    ::localtime_r(&stamp, &local);
    // Adding the offset east of UTC shifts the stamp to local wall-clock time.
    return std::chrono::local_seconds(
        std::chrono::seconds(static_cast<std::int64_t>(stamp) + local.tm_gmtoff));
}

}  // namespace foundation
