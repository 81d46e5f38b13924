#include "script/TimeCalls.h"

#include <ctime>

#include "engine/Log.h"
#include "foundation/DateUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"

namespace script {

namespace {

using namespace std::chrono;
using LocalMs = local_time<milliseconds>;

// The local time of a moment, with the offset the device zone has at that moment.
LocalMs localOf(sys_time<milliseconds> moment) {
    const std::time_t seconds =
        static_cast<std::time_t>(floor<std::chrono::seconds>(moment).time_since_epoch().count());
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return LocalMs(moment.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

std::optional<int64_t> parseInteger(std::string_view text) {
    int64_t value = 0;
    if (!foundation::StringUtils::parseInt64(text, value)) return std::nullopt;
    return value;
}

// A stamp of milliseconds as text read as a count of 100-nanosecond ticks (the text with
// four zeros appended), so that a stamp too large for the ticks is refused as well.
sys_time<milliseconds> stampOf(const std::string& stamp) {
    const std::optional<int64_t> ticks = parseInteger(stamp + "0000");
    if (!ticks) throw lua::ArgError("not a time stamp: " + stamp);
    return sys_time<milliseconds>(milliseconds(*ticks / 10000));
}

LocalMs localStamp(const std::string& stamp) {
    return localOf(stampOf(stamp));
}

LocalMs deviceNow() {
    return localOf(sys_time<milliseconds>(milliseconds(foundation::TimeManager::Now())));
}

local_seconds serverNow() {
    return foundation::TimeManager::Instance()->GetServerTime();
}

struct Parts {
    year_month_day date;
    hh_mm_ss<milliseconds> clock;
    weekday day;
};

Parts partsOf(LocalMs t) {
    const local_days day = floor<days>(t);
    return {year_month_day(day), hh_mm_ss<milliseconds>(t - day), weekday(day)};
}

std::string pad2(int64_t n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

int64_t serverStamp() {
    return foundation::TimeManager::Instance()->GetServerTimeStamp();
}

constexpr const char* kTimerClass = "VPTimerHandle";

// What UseVPTimer hands the script: it cancels the timer (the clock owns the timer itself).
struct TimerHandle {
    std::weak_ptr<foundation::Timer> timer;
};

int cancelTimer(lua_State* L) {
    TimerHandle& handle = lua::checkObject<TimerHandle>(L, 1, kTimerClass);
    if (auto timer = handle.timer.lock()) timer->Stop();
    return 0;
}

// UseVPTimer(delay, repetitions, interval, function, table)
int useVPTimer(lua_State* L) {
    const float delay = static_cast<float>(lua::checkNumber(L, 1));
    const auto repetitions = static_cast<int32_t>(lua::checkInteger(L, 2));
    const float interval = static_cast<float>(lua::checkNumber(L, 3));
    const ScriptValue function = lua::read(L, 4);
    const ScriptValue data = lua::read(L, 5);
    TimerHandle& handle = lua::pushNew<TimerHandle>(L, kTimerClass);
    const auto* f = std::get_if<LuaFunctionRef>(&function);
    if (f == nullptr) return 1;
    handle.timer = foundation::TimeManager::addTimerFunc(
        delay, interval, repetitions,
        foundation::TimerCallBack::fromCallable([call = *f, data](const auto&) {
            if (call && call->alive()) call->Call({data});
        }));
    return 1;
}

}  // namespace

int32_t TimeCalls::GetServerTime() {
    return static_cast<int32_t>(serverStamp());
}

int64_t TimeCalls::GetSeverTimeStamp() {
    return serverStamp();
}

int64_t TimeCalls::GetCompareTimeStamp(int64_t stamp) {
    return serverStamp() - stamp;
}

bool TimeCalls::bOverTheTime(int64_t stamp) {
    return serverStamp() > stamp;
}

void TimeCalls::SetServerTime(const std::string& milliseconds) {
    const int64_t value = parseInteger(milliseconds).value_or(0);
    foundation::TimeManager::Instance()->SetTimeStamp(static_cast<uint32_t>(value / 1000));
}

bool TimeCalls::bOverTime(int32_t hour, int32_t minute) {
    const Parts now = partsOf(serverNow());
    const int nowHour = static_cast<int>(now.clock.hours().count());
    const int nowMinute = static_cast<int>(now.clock.minutes().count());
    return hour < nowHour || (hour == nowHour && nowMinute >= minute);
}

int32_t TimeCalls::CompareLeftTime(int32_t hour, int32_t minute) {
    const Parts now = partsOf(serverNow());
    return (hour - static_cast<int32_t>(now.clock.hours().count())) * 3600 +
           (minute - static_cast<int32_t>(now.clock.minutes().count())) * 60;
}

int32_t TimeCalls::GetCompareLeftTime(int32_t secondsOfDay) {
    const Parts now = partsOf(serverNow());
    return secondsOfDay - static_cast<int32_t>(floor<seconds>(now.clock.to_duration()).count());
}

int32_t TimeCalls::GetDayOfWeek() {
    return static_cast<int32_t>(partsOf(serverNow()).day.c_encoding());
}

TimeCalls::DateTime TimeCalls::GetTime(const std::string& stamp) {
    return {localStamp(stamp)};
}

std::string TimeCalls::GetDateStr(const std::string& stamp) {
    const Parts p = partsOf(localStamp(stamp));
    return std::to_string(static_cast<unsigned>(p.date.month())) + "월" +
           std::to_string(static_cast<unsigned>(p.date.day())) + "일" +
           std::to_string(p.clock.hours().count()) + "시" +
           std::to_string(p.clock.minutes().count()) + "분";
}

std::string TimeCalls::GetHHMMSSStr(const std::string& stamp, int64_t addition) {
    sys_time<milliseconds> moment = stampOf(stamp);
    if (addition != 0) moment += milliseconds(addition);
    const Parts p = partsOf(localOf(moment));
    return pad2(p.clock.hours().count()) + ":" + pad2(p.clock.minutes().count()) + ":" +
           pad2(p.clock.seconds().count());
}

int32_t TimeCalls::GetSecond(const std::string& stamp) {
    const Parts p = partsOf(localStamp(stamp));
    return static_cast<int32_t>(floor<seconds>(p.clock.to_duration()).count());
}

std::string TimeCalls::GetLeftTime(const std::string& stamp) {
    // Whole hours and the minutes beyond them, both toward zero.
    const int64_t span = (localStamp(stamp) - deviceNow()).count();
    return std::to_string(span / 3600000) + "小时" + std::to_string(span / 60000 % 60) + "分";
}

std::string TimeCalls::GetWeekStr(const std::string& stamp) {
    const year_month_day date = partsOf(localStamp(stamp)).date;
    const year_month_day now = partsOf(deviceNow()).date;
    const std::string& name = foundation::DateUtils::WeekOfDayString(date);
    const bool thisWeek =
        foundation::DateUtils::WeekOfMonth(now, 1) >= foundation::DateUtils::WeekOfMonth(date, 1) &&
        now.month() >= date.month();
    return thisWeek ? name : "下周" + name;
}

std::string TimeCalls::ToTimeFormatHHMMSS(int64_t seconds) {
    const std::string mmss = pad2(seconds % 3600 / 60) + ":" + pad2(seconds % 60);
    return seconds < 3600 ? mmss : pad2(seconds / 3600) + ":" + mmss;
}

std::string TimeCalls::ToTimeFormatSFM(int64_t seconds) {
    const std::string mmss = pad2(seconds % 3600 / 60) + "分" + pad2(seconds % 60) + "秒";
    return seconds < 3600 ? mmss : pad2(seconds / 3600) + "时" + mmss;
}

void TimeCalls::AddRepeatTime(int32_t hour, int32_t minute, int32_t second,
                              const LuaFunctionRef& function) {
    const local_seconds now = serverNow();
    local_seconds at = floor<days>(now) + hours(hour) + minutes(minute) + seconds(second);
    if (at < now) at += days(1);
    const float delay = static_cast<float>((at - now).count());
    foundation::TimeManager::addTimerFunc(
        delay, 86400.0f, 0, foundation::TimerCallBack::fromCallable([function](const auto&) {
            if (function && function->alive()) function->Call();
        }));
}

namespace lua {

template <>
struct Push<TimeCalls::DateTime> {
    static void push(lua_State* L, const TimeCalls::DateTime& value) {
        const Parts p = partsOf(value.time);
        lua_createtable(L, 0, 8);
        const std::pair<const char*, double> fields[] = {
            {"Year", static_cast<int>(p.date.year())},
            {"Month", static_cast<unsigned>(p.date.month())},
            {"Day", static_cast<unsigned>(p.date.day())},
            {"Hour", static_cast<double>(p.clock.hours().count())},
            {"Minute", static_cast<double>(p.clock.minutes().count())},
            {"Second", static_cast<double>(p.clock.seconds().count())},
            {"Millisecond", static_cast<double>(p.clock.subseconds().count())},
            {"DayOfWeek", p.day.c_encoding()},
        };
        for (const auto& [name, number] : fields) {
            lua_pushnumber(L, number);
            lua_setfield(L, -2, name);
        }
    }
};

}  // namespace lua

void TimeCalls::Bind(lua_State* L) {
    using T = TimeCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&T::GetServerTime>("GetServerTime"),
                        lua::fn<&T::GetSeverTimeStamp>("GetSeverTimeStamp"),
                        lua::fn<&T::GetCompareTimeStamp>("GetCompareTimeStamp"),
                        lua::fn<&T::bOverTheTime>("bOverTheTime"),
                        lua::fn<&T::SetServerTime>("SetServerTime"),
                        lua::fn<&T::bOverTime>("bOverTime"),
                        lua::fn<&T::CompareLeftTime>("CompareLeftTime"),
                        lua::fn<&T::GetCompareLeftTime>("GetCompareLeftTime"),
                        lua::fn<&T::GetDayOfWeek>("GetDayOfWeek"),
                        lua::fn<&T::GetTime>("GetTime"),
                        lua::fn<&T::GetDateStr>("GetDateStr"),
                        lua::fn<&T::GetHHMMSSStr>("GetHHMMSSStr"),
                        lua::fn<&T::GetSecond>("GetSecond"),
                        lua::fn<&T::GetLeftTime>("GetLeftTime"),
                        lua::fn<&T::GetWeekStr>("GetWeekStr"),
                        lua::fn<&T::ToTimeFormatHHMMSS>("ToTimeFormatHHMMSS"),
                        lua::fn<&T::ToTimeFormatSFM>("ToTimeFormatSFM"),
                        lua::fn<&T::AddRepeatTime>("AddRepeatTime"),
                        {"UseVPTimer", &lua::guarded<&useVPTimer>}});
    lua::defineClass(L, kTimerClass, kTimerClass, {}, {{"Cancel", &lua::guarded<&cancelTimer>}},
                     &lua::destroyObject<TimerHandle>);
}

}  // namespace script
