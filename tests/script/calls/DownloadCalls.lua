-- LuaHelper's background package download and extra update members.
local eq = Check.eq
local H = LuaHelper
local T = {}

Heard = {}

function T.start()
    H.RequestDownloadPackageResource(function(current, total)
        Heard[#Heard + 1] = current .. "/" .. total
    end, function()
        Heard[#Heard + 1] = "error"
    end)
end

function T.startWithoutCallbacks()
    H.RequestDownloadPackageResource(nil, nil)
end

function T.controls()
    H.SetPackageResourceDownloadMaxSpeed("409600")
    H.RequestPausePackageResourceDownload()
    eq(H.CheckPackageResourcePauseState(), true, "paused")
    eq(H.CheckPackageResourceDownloadState(), false, "not downloading while paused")
    H.RequestResumePackageResourceDownload()
    eq(H.CheckPackageResourceDownloadState(), true, "downloading again")
    eq(H.CheckPackageResourceDownloadFinish(), false, "not finished")
    H.StopDownloadPackageResource()
    H.ClearDownloadCallback()
    H.RequestUpdateExtraApp("2.1.0")
    H.RequestUpdateExtraResource()
end

function T.heard()
    return table.concat(Heard, ",")
end

return T
