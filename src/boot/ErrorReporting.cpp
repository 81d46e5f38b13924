#include "boot/ErrorReporting.h"

#include "boot/CrashReportSdk.h"
#include "boot/VersionManager.h"
#include "script/CrashReportAgent.h"
#include "script/LuaExceptionManager.h"

namespace {

std::optional<script::LuaExceptionManager::VersionPair> versionsOf(
    const std::optional<VersionInfo>& info) {
    if (!info) return std::nullopt;
    return script::LuaExceptionManager::VersionPair{info->minVersion, info->curVersion};
}

}  // namespace

void installErrorReporting() {
    // Made here, on the main thread, before any thread can report.
    script::CrashReportAgent::instance();
    CrashReportSdk::reportStep() = [](int type, const std::string& name, const std::string& reason,
                                      const std::string& stackTrace, bool quit) {
        script::CrashReportAgent::instance().reportException(type, name, reason, stackTrace, quit);
    };
    auto& hooks = script::LuaExceptionManager::hooks();
    hooks.localVersion = [] { return versionsOf(VersionManager::localVersion()); };
    hooks.serverVersion = [] { return versionsOf(VersionManager::serverVersion()); };
}
