#include "script/CrashReportAgent.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

#include "actor/ActorHelper.h"
#include "boot/LuaCallSDK.h"
#include "data/PlayerRecord.h"
#include "engine/MainThread.h"
#include "engine/PerRun.h"
#include "foundation/CommonUtils.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/TimeManager.h"
#include "script/LuaExceptionManager.h"

namespace script {

CrashReportAgent& CrashReportAgent::instance() {
    return engine::perRun<CrashReportAgent>();
}

std::string CrashReportAgent::messageOf(const std::string& name, const std::string& reason,
                                        const std::string& stackTrace) {
    return fmt::format("{}  {} : {}\n{}", kOriginTag, name, reason, stackTrace);
}

std::string CrashReportAgent::reportOf(const std::string& message) {
    std::string playerName = "NoPlayerName";
    std::string playerId = "NoPlayerId";
    if (actor::AbstractActor* hero = actor::ActorHelper::getMainHero()) {
        if (const auto& pd = hero->PropertyDictionary()) {
            try {
                playerName = foundation::PropertyAccessor::GetName(*pd).value_or("");
            } catch (const std::exception&) {
            }
        }
        playerId = std::to_string(data::PlayerRecord::current().long_id);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string values[] = {
        foundation::CommonUtils::platformName(),
        LuaCallSDK::GetVersion(),
        LuaCallSDK::GetConfigValue("QD_Code1", ""),
        LuaCallSDK::GetConfigValue("channel", ""),
        fmt::format("{:%Y/%m/%d}", local),
        playerName,
        playerId,
        message,
    };
    return fmt::format("{}", fmt::join(values, "\n "));
}

void CrashReportAgent::reportException(int, const std::string& name, const std::string& reason,
                                       const std::string& stackTrace, bool) {
    std::string message = messageOf(name, reason, stackTrace);
    {
        std::lock_guard lock(mutex_);
        if (!logList_.insert(LuaExceptionManager::md5(message)).second) return;
    }
    // Harmless messages stay recorded, so they are not looked at again until the clear.
    for (std::string_view tag : ignoreTagList)
        if (message.find(tag) != std::string::npos) return;
    if (engine::isMainThread()) {
        send(message);
        return;
    }
    // The device, preference and game values are read on the main thread.
    auto handOver = foundation::TimerCallBack::fromCallable(
        [this, message = std::move(message)](const foundation::ObjectArray&) { send(message); });
    foundation::TimeManager::addTimerFunc(0.0f, 0.0f, 1, handOver);
}

void CrashReportAgent::send(const std::string& message) {
    LuaExceptionManager::SendHttp(reportOf(message));
    std::lock_guard lock(mutex_);
    if (logList_.size() >= kLogListLimit) logList_.clear();
}

std::size_t CrashReportAgent::logListSize() const {
    std::lock_guard lock(mutex_);
    return logList_.size();
}

}  // namespace script
