/*
 * Passes the scripts' package download calls on to the implementation that PackageDownload
 * supplies. Each call fetches it afresh and keeps no state here; without one, commands do nothing
 * and queries return a fixed answer. Script callbacks are wrapped in C++ actions that check the
 * script function is still alive.
 */
#include "script/DownloadCalls.h"

#include "boot/PackageDownload.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"

namespace script {
namespace {

// The shared pointer keeps the implementation alive for the length of the calling method.
std::shared_ptr<PackageDownloadImplement> downloads() {
    return PackageDownload::Implement();
}

}  // namespace

void DownloadCalls::RequestDownloadPackageResource(const LuaFunctionRef& progress,
                                                   const LuaFunctionRef& error) {
    auto impl = downloads();
    if (!impl) return;
    PackageDownloadImplement::ProgressAction onProgress;
    // A missing or dead callback leaves the action empty, and the request is still made.
    if (progress && progress->alive()) {
        // The lambda holds its own copy of the reference, because progress can arrive after this
        // method has returned. Alive is checked again on each report, since the function may have
        // gone in the meantime.
        onProgress = [progress](const std::string& current, const std::string& total) {
            if (progress->alive()) progress->Call({current, total});
        };
    }
    PackageDownloadImplement::ErrorAction onError;
    if (error && error->alive()) {
        onError = [error] {
            if (error->alive()) error->Call({});
        };
    }
    impl->RequestDownloadPackageResource(std::move(onProgress), std::move(onError));
}

void DownloadCalls::ClearDownloadCallback() {
    if (auto impl = downloads()) impl->ClearDownloadCallback();
}

void DownloadCalls::StopDownloadPackageResource() {
    if (auto impl = downloads()) impl->StopDownload();
}

void DownloadCalls::SetPackageResourceDownloadMaxSpeed(int64_t bytesPerSecond) {
    if (auto impl = downloads()) impl->SetMaxSpeed(bytesPerSecond);
}

bool DownloadCalls::CheckPackageResourceDownloadState() {
    auto impl = downloads();
    return impl && impl->IsDownloading();
}

// No implementation counts as finished, while the downloading and pause queries answer false, so a
// script waiting for the end is not held up where there is nothing to download.
bool DownloadCalls::CheckPackageResourceDownloadFinish() {
    auto impl = downloads();
    return !impl || impl->IsFinished();
}

bool DownloadCalls::CheckPackageResourcePauseState() {
    auto impl = downloads();
    return impl && impl->IsPause();
}

void DownloadCalls::RequestPausePackageResourceDownload() {
    if (auto impl = downloads()) impl->PauseDownload();
}

void DownloadCalls::RequestResumePackageResourceDownload() {
    if (auto impl = downloads()) impl->ResumeDownload();
}

void DownloadCalls::RequestUpdateExtraApp(const std::string& minVersion) {
    if (auto impl = downloads()) impl->RequestUpdateExtraApp(minVersion);
}

void DownloadCalls::RequestUpdateExtraResource() {
    if (auto impl = downloads()) impl->RequestUpdateExtraResource();
}

void DownloadCalls::Bind(lua_State* L) {
    using D = DownloadCalls;
    // Adds to the same LuaHelper class that DisplayCalls registers into, so a name must not be
    // used by both.
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&D::RequestDownloadPackageResource>("RequestDownloadPackageResource"),
         lua::fn<&D::ClearDownloadCallback>("ClearDownloadCallback"),
         lua::fn<&D::StopDownloadPackageResource>("StopDownloadPackageResource"),
         lua::fn<&D::SetPackageResourceDownloadMaxSpeed>("SetPackageResourceDownloadMaxSpeed"),
         lua::fn<&D::CheckPackageResourceDownloadState>("CheckPackageResourceDownloadState"),
         lua::fn<&D::CheckPackageResourceDownloadFinish>("CheckPackageResourceDownloadFinish"),
         lua::fn<&D::CheckPackageResourcePauseState>("CheckPackageResourcePauseState"),
         lua::fn<&D::RequestPausePackageResourceDownload>("RequestPausePackageResourceDownload"),
         lua::fn<&D::RequestResumePackageResourceDownload>("RequestResumePackageResourceDownload"),
         lua::fn<&D::RequestUpdateExtraApp>("RequestUpdateExtraApp"),
         lua::fn<&D::RequestUpdateExtraResource>("RequestUpdateExtraResource")});
}

}  // namespace script
