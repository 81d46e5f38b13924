-- What the scripts call of start-up's classes and of the scene switch, in a started game.
local eq = Check.eq
local cjson = require "cjson"
local T = {}

local role = cjson.encode({serverName = "s-name", serverID = "s1", gameRoleName = "hero",
                           gameRoleID = "r1", gameRoleLevel = "30", vipLevel = "2"})
local codes = {}

-- The SDK's result codes from now on go to the script.
function T.listen()
    codes = {}
    LuaCallSDK.SetCallBack(function(code) codes[#codes + 1] = code end)
end

function T.sawCode(code)
    for _, c in ipairs(codes) do
        if c == code then return end
    end
    error(string.format("no code %d among {%s}", code, table.concat(codes, ",")))
end

function T.pay()
    LuaCallSDK.Pay(cjson.encode({goodsId = "g1", goodsName = "gem", amount = "12.5",
                                 count = "abc", callbackUrl = "cb", identityId = "id7",
                                 chargeId = "c9"}), role)
end

function T.payWithoutAmount()
    local err = Check.raises(LuaCallSDK.Pay, cjson.encode({goodsId = "g2"}), role)
    if err == nil then error("a payment without an amount went through") end
end

function T.reportRole()
    LuaCallSDK.CreateRole(role)
    LuaCallSDK.EnterGame(role)
    LuaCallSDK.UpdateRole(role)
end

function T.login()
    AuthSeen = nil
    LuaCallSDK.SetLoginSuccessCallBack(function() AuthSeen = LuaCallSDK.GetAuthData() end)
    LuaCallSDK.Login()
end
function T.authSeen() return AuthSeen end

function T.checkPointsAndCentre()
    LuaCallSDK.SubmitCheckPoint("tutorial")
    LuaCallSDK.SubmitCheckPoint("tutorial")
    LuaCallSDK.ForceSubmitCheckPoint("tutorial")
    LuaCallSDK.showCoustomCenter(role)
    LuaCallSDK.enterUserCenter()
    eq(LuaCallSDK.GetChannelName(), "headless", "channel name")
    eq(LuaCallSDK.GetBatteryLevel(), 100, "battery level")
end

function T.switchTo(kind, id)
    local levels = LevelManager.Instance
    eq(levels:LoadScene(kind, id), true, "a switch starts")
    eq(levels.doingLoadScene, true, "switching")
    eq(levels:HasLoaded(), false, "the new scene is not entered yet")
end

-- The switch has ended in the entered scene.
function T.entered()
    local levels = LevelManager.Instance
    return levels:HasLoaded() and not levels.doingLoadScene
end

function T.sceneIs(kind, id, engineScene, previous)
    local levels = LevelManager.Instance
    local scene = levels.curScene
    eq(scene.type, kind, "scene type")
    eq(scene.sceneId, id, "scene id")
    eq(scene.isLoaded, true, "entered")
    eq(scene:GetEngineSceneName(), engineScene, "engine scene")
    eq(levels.PrevMapResName, previous, "previous engine scene")
end

function T.show(model) SceneCtrlCreateChar.setCamera(model) end

return T
