#pragma once

#include <cstdint>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// LuaHelper's background package download and extra update members: the split packages of
// the resource check downloaded while the game runs, with progress and errors handed to the
// scripts once a frame, pause, resume, speed limit and stop, and the requests for an extra
// application or resource update.
class DownloadCalls {
public:
    // Starts the background list's download when it is not empty; either way the callbacks
    // hear, on the main thread, the bytes so far and in all (two decimal texts) and every
    // failed unit (no arguments). A dead callback is not called.
    static void RequestDownloadPackageResource(const LuaFunctionRef& progress,
                                               const LuaFunctionRef& error);
    static void ClearDownloadCallback();
    static void StopDownloadPackageResource();
    static void SetPackageResourceDownloadMaxSpeed(int64_t bytesPerSecond);
    static bool CheckPackageResourceDownloadState();
    // True when there is nothing to download, else whether the download reached its total.
    static bool CheckPackageResourceDownloadFinish();
    static bool CheckPackageResourcePauseState();
    static void RequestPausePackageResourceDownload();
    static void RequestResumePackageResourceDownload();
    static void RequestUpdateExtraApp(const std::string& minVersion);
    static void RequestUpdateExtraResource();

    static void Bind(lua_State* L);
};

}  // namespace script
