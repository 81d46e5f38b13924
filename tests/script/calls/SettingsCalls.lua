-- LuaHelper's reconnection, login return, settings, camera and debug overlay calls.
local eq = Check.eq
local H = LuaHelper
local T = {}

function T.reconnectTwice()
    H.ReConnectToLoginServer()
    H.ReConnectToLoginServer()
end

function T.backToLogin() H.reLoadLogin() end
function T.backToCreation() H.reLoadCharCreate() end

function T.settings()
    H.applyGameSetting()
    H.setCameraMode()
    H.AutoSettingConfig(3, 25.9)
    H.SetAutoSettingGLFlag(false)
end

function T.camera()
    H.Shake(2, 0.5, 20)
    H.FocusPos(true, 1, 2, 3)
    H.ResetCamera()
end

-- The model view's texture, kept as ModelTexture for the host to compare.
function T.modelView(root)
    ModelTexture = H.createUICamera(root, 512, 256)
    eq(type(ModelTexture), "userdata", "a texture handle")
    eq(type(ModelTexture:GetName()), "string", "it reads as an asset")
end

function T.outsideCreation(o) H.SetCreateCharCam(o) end
function T.switchDebug() H.SwitchDebugShow() end

return T
