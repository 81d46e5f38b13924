#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace foundation {

// Calendar helpers: week of the month, weekday names in the client's words, and local time
// of a time stamp. Stateless; safe on any thread.
class DateUtils {
public:
    // Indexed by the day of the week, Sunday 0.
    static const std::array<std::string, 7> WeekDay;

    // The week of the month of `day`: WeekStart 1 counts weeks Monday to Sunday (the first
    // partial week is week 1), WeekStart 2 counts weeks Sunday to Saturday (days before the
    // first Sunday are week 0); any other WeekStart gives 0.
    static int WeekOfMonth(std::chrono::year_month_day day, int WeekStart);
    static const std::string& WeekOfDayString(std::chrono::year_month_day day);

    // The local date-time of a stamp in seconds since 1970, with the zone offset in force
    // at that moment.
    static std::chrono::local_seconds GetTimeWithSecond(std::int32_t seconds);
};

}  // namespace foundation
