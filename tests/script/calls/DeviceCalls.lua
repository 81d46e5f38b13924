-- LuaHelper's device, platform and web family.
local eq, rows = Check.eq, Check.rows
local H = LuaHelper
local T = {}

function T.device()
    eq(H.getDeviceInfo(), "SM-G9700|X|1920x1080|Android OS 10 / API-29", "device info")
    eq(H.GetDeviceModel(), "SM-G9700", "model")
    eq(H.GetScreenWidth(), 1920, "width")
    eq(H.GetScreenHeight(), 1080, "height")
    eq(H.GetWIFIPecent(), 0.800000011920929, "always 0.8")
    eq(H.GetPlatformName(), "Android", "platform")
    eq(H.IsIOSCheckVer(), false, "never the review build")
end

function T.networkType()
    return H.GetNetworkType()
end

function T.preferences()
    eq(H.getIntData("LastServer", 7), 7, "default")
    H.saveIntData("LastServer", 12)
    eq(H.getIntData("LastServer", 7), 12, "stored")
    eq(H.getStringData("userName", "none"), "none", "default text")
    H.saveStringData("userName", "하늘")
    eq(H.getStringData("userName", "none"), "하늘", "stored text")
end

function T.configPieces()
    rows({
        {"101||102|103", 3, 103},
        {"101|102", 3, 0},
        {"101|102", 1, 101},
        {"101|x7", 2, 0},
        {"", 1, 0},
        {"101", 0, 0},
    }, function(r)
        TestHost.setConfig("defaultClothModelId", r[1])
        eq(H.GetDefaultModelIdFromConfig(r[2]), r[3], r[1] .. " at " .. r[2])
    end)
    TestHost.setConfig("defaultWeaponModelId", "w1||w2")
    eq(H.GetDefaultWeaponModelIdFromConfig(2), "w2", "weapon piece")
    eq(H.GetDefaultWeaponModelIdFromConfig(3), "", "no weapon piece")
end

function T.textLengths()
    rows({
        {"전투", 2},          -- Hangul counts 1 each
        {"战斗", 4},          -- ideographs count 2
        {"a战", 3},
        {"", 0},
    }, function(r) eq(H.GetStringLength(r[1]), r[2], r[1]) end)
    rows({
        {"  a b  ", "ab"},
        {"\t x  y z \n", "xyz"},
        {"   ", ""},
        {"이름", "이름"},
    }, function(r) eq(H.StrTrim(r[1]), r[2], r[1]) end)
end

function T.noBoss()
    eq(H.GetBossNameByObjId(7), "", "no scene, no actor")
end

function T.ranges()
    eq(H.isInDisRange(3, 0, 4, 0, 0, 0, 5), true, "exactly the range")
    eq(H.isInDisRange(3, 0, 4.1, 0, 0, 0, 5), false, "beyond")
end

function T.click(go)
    GameManager.lastClicked = nil
    H.OnClickCallBack(go)
end

function T.int64()
    local got
    H.testInt64(function(v) got = v end, "9007199254740993")
    eq(got, 9007199254740992, "the nearest script number")
    local ok = pcall(H.testInt64, function() end, "12x")
    eq(ok, false, "a text that is no number is an error")
end

function T.voice()
    H.InitVoiceService("app", "key", "open", "url")
    H.StartRecord(function() end)
    eq(H.MicAndSpeaker(true, false), 0, "mic and speaker")
    eq(H.GetFileParam(), 0, "file param")
end

-- Web requests: each callback's arguments are kept by name.
Answers = {}
function T.request(name, url, method, body)
    local function keep(...) Answers[name] = {...} end
    if body == nil then
        H.RequestHttpAsync(url, method, keep)
    else
        H.RequestHttpAsync(url, method, keep, body)
    end
end

function T.itemCells()
    H.IC()
    H.ICEX()
end

-- The models and weapons as numbers and as texts alike.
function T.marry(point) H.PlayMarryAnimation(point, 1001, "1002", 2001, "2002") end

function T.angle(t) H.SetSysTemActiveCamera(t) end

return T
