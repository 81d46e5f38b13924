-- LuaHelper's text, number, custom-file and global-data calls.
local eq, rows = Check.eq, Check.rows
local H = LuaHelper
local T = {}

function T.bigNumbers()
    rows({
        {"10000", "10000"},
        {"00010000", "00010000"},   -- up to 10000 the text stays as given
        {"10001", "1.00w"},
        {"12345", "1.23w"},
        {"12350", "1.24w"},         -- a half rounds away from zero
        {"99999999", "10000.00w"},
        {"100000000", "10000.00w"}, -- exactly a hundred million is still ten-thousands
        {"123456789", "1.23e"},
        {"150000000", "1.50e"},
        {"not a number", "not a number"},
        {"", ""},
    }, function(r) eq(H.FormatBigdecimal(r[1]), r[2], r[1]) end)
end

function T.strings()
    eq(H.StrReplace("a-b-c", "-", "+"), "a+b+c", "replace all")
    eq(H.StrReplace("aaa", "aa", "b"), "ba", "no overlap")
    eq(H.StrReplace("text", "", "x"), "text", "empty old part")
    eq(H.FindSubStr("전투력", "투"), true, "contains")
    eq(H.FindSubStr("abc", "d"), false, "does not contain")
    rows({{"abc", 3}, {"전투", 2}, {"😀", 2}, {"", 0}},
         function(r) eq(H.GetStrLen(r[1]), r[2], r[1]) end)
end

function T.randomRange()
    eq(H.RandomRange(3, 3), 3, "equal bounds")
    local seen = {}
    for _ = 1, 200 do
        local v = H.RandomRange(1, 2)
        if v ~= 1 and v ~= 2 then error("out of range: " .. v) end
        seen[v] = true
    end
    eq(seen[1] and seen[2], true, "both bounds drawn")
end

function T.rotate()
    local v = H.rotateByAngle(90, 1, 0, 0, 0, 1, 0)
    Check.near(v.x, 0, "x")
    Check.near(math.abs(v.z), 1, "z")
end

function T.customFiles()
    eq(H.LoadCustomFile("never_saved.txt"), "", "never saved")
    eq(H.SaveCustomFile("settings.json", "{\"a\":1}"), true, "save")
    eq(H.LoadCustomFile("settings.json"), "{\"a\":1}", "load")
    eq(H.SaveCustomFile("settings.json", "짧다"), true, "replace")
    eq(H.LoadCustomFile("settings.json"), "짧다", "replaced whole")
    eq(H.SaveCustomFile("chat/history.txt", "x"), true, "a sub-folder")
    eq(H.LoadCustomFile("chat/history.txt"), "x", "read from the sub-folder")
end

function T.refusedNames()
    rows({"../escape.txt", "a/../../escape.txt", "/tmp/escape.txt", "..", ".", "a//b",
          "a\\..\\b", "c:escape", "a/./b", ""},
         function(name)
             eq(H.SaveCustomFile(name, "x"), false, "save " .. name)
             eq(H.LoadCustomFile(name), "", "load " .. name)
         end)
end

function T.globalData()
    eq(H.AddGlobalLuaData("bag", {gold = 5}), true, "first add")
    eq(H.AddGlobalLuaData("bag", {gold = 6}), false, "same key again")
    H.RemoveGlobalLuaDatas("bag")
    eq(H.AddGlobalLuaData("bag", {gold = 7}), true, "after remove")
    H.AddGlobalLuaData("shop", {})
    H.ClearGlobalLuaDatas()
    eq(H.AddGlobalLuaData("shop", {}), true, "after clear")
end

function T.clipboard()
    H.CopyLabelToClipboard("초대 코드 42")
end

return T
