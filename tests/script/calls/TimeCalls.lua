-- LuaHelper's time family. The test runs it in the zone KST-9 unless a case says otherwise;
-- 1772674200 is 2026-03-05 (a Thursday) 10:30:00 there.
local eq, rows = Check.eq, Check.rows
local H = LuaHelper
local T = {}
local TEN_THIRTY = 1772674200

local function serverAt(seconds) H.SetServerTime(tostring(seconds * 1000)) end

function T.durations()
    rows({
        {59, "00:59", "00分59秒"},
        {61, "01:01", "01分01秒"},
        {3600, "01:00:00", "01时00分00秒"},
        {3661, "01:01:01", "01时01分01秒"},
        {36000, "10:00:00", "10时00分00秒"},
        {360000, "100:00:00", "100时00分00秒"},
    }, function(r)
        eq(H.ToTimeFormatHHMMSS(r[1]), r[2], "HHMMSS " .. r[1])
        eq(H.ToTimeFormatSFM(r[1]), r[3], "SFM " .. r[1])
    end)
end

function T.stampTexts()
    local stamp = "1772687220000"  -- 05:07 UTC, 14:07 in Seoul
    eq(H.GetDateStr(stamp), "3월5일14시7분", "date text")
    eq(H.GetHHMMSSStr(stamp, 0), "14:07:00", "clock text")
    eq(H.GetHHMMSSStr(stamp, 61000), "14:08:01", "with an addition")
    eq(H.GetSecond(stamp), 14 * 3600 + 7 * 60, "seconds since midnight")
    local t = H.GetTime(stamp)
    eq(t.Year * 10000 + t.Month * 100 + t.Day, 20260305, "date")
    eq(t.Hour * 100 + t.Minute, 1407, "time")
    eq(t.DayOfWeek, 4, "Thursday")
    eq(pcall(H.GetDateStr, "14:07"), false, "a text that is no stamp is an error")
    eq(pcall(H.GetDateStr, "99999999999999999"), false, "too large for the ticks")
end

function T.serverClock()
    H.SetServerTime("not a number")
    eq(H.GetServerTime(), 0, "a text that is no number sets 0")
    H.SetServerTime("1772674200999")
    eq(H.GetSeverTimeStamp(), TEN_THIRTY, "milliseconds to seconds")
    eq(H.GetCompareTimeStamp(TEN_THIRTY - 5), 5, "compare")
    eq(H.bOverTheTime(TEN_THIRTY - 1), true, "past")
    eq(H.bOverTheTime(TEN_THIRTY), false, "not past itself")
    eq(H.GetDayOfWeek(), 4, "Thursday on the server clock")
    eq(H.CompareLeftTime(12, 0), 5400, "to noon")
    eq(H.CompareLeftTime(9, 45), -2700, "passed")
    eq(H.GetCompareLeftTime(11 * 3600), 1800, "to eleven")
    rows({
        {TEN_THIRTY, true},         -- 10:30 reached
        {TEN_THIRTY + 1800, true},  -- 11:00
        {TEN_THIRTY - 60, false},   -- 10:29
    }, function(r)
        serverAt(r[1])
        eq(H.bOverTime(10, 30), r[2], "bOverTime at " .. r[1])
    end)
end

-- The device clock stands at 10:30 (the test sets it).
function T.deviceSpans()
    eq(H.GetLeftTime(tostring((TEN_THIRTY + 25 * 3600 + 30 * 60) * 1000)), "25小时30分", "ahead")
    eq(H.GetLeftTime(tostring((TEN_THIRTY - 90 * 60) * 1000)), "-1小时-30分", "behind")
    eq(H.GetWeekStr(tostring(TEN_THIRTY * 1000)), "星期四", "this week")
    eq(H.GetWeekStr(tostring((TEN_THIRTY + 7 * 86400) * 1000)), "下周星期四", "next week")
    eq(H.GetWeekStr(tostring((TEN_THIRTY + 31 * 86400) * 1000)), "下周星期天", "next month")
end

-- In a zone with summer time, each stamp takes the offset of its own date.
function T.summerTime()
    eq(H.GetHHMMSSStr("1768478400000", 0), "13:00:00", "15 January, 12:00 UTC")
    eq(H.GetHHMMSSStr("1782907200000", 0), "14:00:00", "1 July, 12:00 UTC")
end

Fired = {}
function T.repeatAt(name, hour, minute, second)
    Fired[name] = 0
    H.AddRepeatTime(hour, minute, second, function() Fired[name] = Fired[name] + 1 end)
end

function T.setServer(seconds) serverAt(seconds) end

Ticks = {}
function T.vpTimer(name, delay, repetitions, interval)
    Ticks[name] = {}
    Handles = Handles or {}
    Handles[name] = H.UseVPTimer(delay, repetitions, interval,
                                 function(data) table.insert(Ticks[name], data.n) end, {n = name})
end
function T.ticks(name) return #Ticks[name] end
function T.cancel(name) Handles[name]:Cancel() end
function T.nilFunction()
    local handle = H.UseVPTimer(0, 1, 0, nil, {})
    handle:Cancel()
end

return T
