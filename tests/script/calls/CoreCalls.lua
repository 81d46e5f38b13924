-- The debug overlay, the game settings, data on objects, the view table's records, the host's
-- own object and the drama displays, as the scripts call them.
local eq = Check.eq
local T = {}

function T.overlayAbsent()
    eq(DebugToScreen.showDebugBtn, nil, "no overlay: no field")
    DebugToScreen.showDebugBtn = true  -- nothing to write to
    eq(DebugToScreen.updateInterval, nil, "still none")
end

function T.overlay()
    DebugToScreen.Log({condition = "from a script", stackTrace = "trace", type = 2})
    eq(DebugToScreen.showDebugBtn, false, "created hidden")
    DebugToScreen.showDebugBtn = true
    DebugToScreen.updateInterval = 0.5
    eq(DebugToScreen.showDebugBtn, true, "shown")
    Check.near(DebugToScreen.updateInterval, 0.5, "interval")
    eq(type(DebugToScreen._fpsNum), "number", "frame rate")
    DebugToScreen.ShowText("note")
    DebugToScreen.setUpdateGameInfo(true)
    eq(Check.raises(DebugToScreen.Log, {condition = "x", type = 9}) ~= nil, true,
       "a type out of range")
end

-- The figures are a copy: the script writes its own.
function T.gameInfo()
    local info = DebugToScreen.getGameInfo()
    eq(info.drawCall, 0, "draw calls")
    info.drawCall = 12
    info.systemMemorySize = 2048
    eq(info.drawCall, 12, "written")
    eq(DebugToScreen.getGameInfo().drawCall, 0, "the overlay's own are unchanged")
    eq(Check.raises(function() return info.nothing end), nil, "an unknown field reads as nil")
    eq(Check.raises(function() info.nothing = 1 end) ~= nil, true, "and cannot be written")
end

function T.settings()
    LuaHelper.saveIntData("System_Setting_maskOtherPlayer", 1)
    GameSetting.applyGameSetting(false)
    GameSetting.setCameraMode()
    GameSetting.setAutoSettingConfig(3, 25)
    GameSetting.setAutoGraphicSettingState(false)
    GameSetting.SetHideOtherNamePadFlag(true)
end

function T.monoData(go)
    eq(MonoData2.Get(go), nil, "none yet")
    local data = MonoData2.Add(go)
    eq(data.booleanData, true, "made with its defaults")
    eq(data.stringData, nil, "no text")
    data.intData = 7
    data.stringData = "seven"
    local again = MonoData2.Add(go)
    eq(again.intData, 7, "the one there")
    eq(MonoData2.Get(go).stringData, "seven", "read back")
    eq(Check.raises(MonoData2.Add, nil) ~= nil, true, "an object is needed")
end

function T.viewRows()
    local row = CTplView.GetTpl(2)
    eq(row.name, "", "no name in the test rows")
    eq(row.luaScript, "UI/MainView", "script")
    eq(row.isLogin, 0, "in game")
    eq(CTplView.GetTpl(99), nil, "no row")
    eq(Check.raises(function() row.luaScript = "x" end) ~= nil, true, "rows are read only")
end

function T.host()
    local host = LuaManager.instance
    eq(host:hasInit(), true, "the host ran its load order")
    eq(host:DoFile("Logic/Network"), true, "a file through the object")
    local r = LuaManager.CallFunction("CoreCallsEcho", {4, "x"})
    eq(r[1], 4, "results as a list")
    eq(r[2], "x", "second result")
    eq(host:CallFunction("CoreCallsEcho", {5})[1], 5, "on the object too")
    eq(LuaManager.CallFunction("NoSuchFunction", {}), nil, "none for no function")
    eq(type(LuaManager.hasLuaDirectory()), "boolean", "a development check")
end
function CoreCallsEcho(...) return ... end

function T.restart()
    RestartMark = true
    LuaManager.Init()
    eq(RestartMark, true, "the state goes on under the running script")
end
function T.restarted() return RestartMark == nil end

Shown = {}
AdvDramaController = {}
function AdvDramaController.DisplayBG(v) Shown[#Shown + 1] = "bg " .. tostring(v) end
function AdvDramaController.RefreshContent(n, t) Shown[#Shown + 1] = "talk " .. n .. " " .. t end
function AdvDramaController.ShowBlack(f, s) Shown[#Shown + 1] = "black " .. tostring(f) .. " " .. s end
function AdvDramaController.ShowMarryPart() Shown[#Shown + 1] = "marry" end

function T.dramaDisplays()
    Shown = {}
    CSHelper.dramaShowBG(true)
    CSHelper.dramaShowTalk("npc", "hello")
    CSHelper.dramaShowBlackTran(false, 1.5)
    CSHelper.ShowMarryAnimFinishView()
    eq(table.concat(Shown, "|"), "bg true|talk npc hello|black false 1.5|marry", "displays")
end

-- The chat text helpers on a label object.
function T.chatText(label)
    local lines = LuaHelper.PL_GetListByChar("a\r\nb\nc")
    eq(#lines, 3, "three lines")
    eq(lines[3], "c", "the last")
    local pieces = LuaHelper.PL_GetListByPic("hi\226\145\161001yo")
    eq(pieces[2], "001yo", "a piece begins with its face code")
    eq(LuaHelper.PL_GetPicToStr(30, 10), "[00000000]\226\145\162\226\145\162\226\145\162[-]",
       "three units for a picture three units wide")
    LuaHelper.SetlblExText(label, "\229\164\167\229\164\169")  -- two ideographs
    LuaHelper.SL(label, "ab")
    LuaHelper.SL(nil, "nothing")
    eq(type(LuaHelper.FaceNameList()), "string", "the face names")
end

return T
