#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// LuaHelper's time family: the server clock of the frame clock, script time stamps
// (milliseconds since 1970 as text) as local date-times and texts, durations as texts and
// timers that call script functions. Local times take the device zone's offset in force at
// the moment they show, so a stamp across a daylight-saving change reads as the wall clock
// did then.
class TimeCalls {
public:
    // A local date-time as the scripts get it: a table of Year, Month, Day, Hour, Minute,
    // Second, Millisecond and DayOfWeek (Sunday 0).
    struct DateTime {
        std::chrono::local_time<std::chrono::milliseconds> time;
    };

    static int32_t GetServerTime();
    static int64_t GetSeverTimeStamp();
    static int64_t GetCompareTimeStamp(int64_t stamp);
    static bool bOverTheTime(int64_t stamp);
    // Seconds = the milliseconds ÷ 1000; text that is no number sets 0.
    static void SetServerTime(const std::string& milliseconds);
    static bool bOverTime(int32_t hour, int32_t minute);
    static int32_t CompareLeftTime(int32_t hour, int32_t minute);
    static int32_t GetCompareLeftTime(int32_t secondsOfDay);
    static int32_t GetDayOfWeek();

    // A stamp of milliseconds as text; text that is no stamp is a script error.
    static DateTime GetTime(const std::string& stamp);
    // month월day일hour시minute분
    static std::string GetDateStr(const std::string& stamp);
    static std::string GetHHMMSSStr(const std::string& stamp, int64_t addition);
    static int32_t GetSecond(const std::string& stamp);
    // The span from the device clock's now: hours小时minutes分.
    static std::string GetLeftTime(const std::string& stamp);
    static std::string GetWeekStr(const std::string& stamp);

    static std::string ToTimeFormatHHMMSS(int64_t seconds);
    static std::string ToTimeFormatSFM(int64_t seconds);

    // UseVPTimer(delay, repetitions, interval, function, table) calls function(table) after
    // the delay and then every interval, `repetitions` times in all (0: without end), and
    // returns a handle whose Cancel() stops it.

    // Calls the function each day at that time of the server clock, the first time at the
    // next such moment (at once when it is now), for the rest of the run.
    static void AddRepeatTime(int32_t hour, int32_t minute, int32_t second,
                              const LuaFunctionRef& function);

    static void Bind(lua_State* L);
};

}  // namespace script
