#include "boot/CrashReportSdk.h"

#include <fmt/format.h>

#include "engine/PerRun.h"

namespace {

struct ReportStepSlot {
    CrashReportSdk::ReportStep step;
};

CrashReportSdk::LogSeverity severityOf(engine::LogType type) {
    using S = CrashReportSdk::LogSeverity;
    switch (type) {
        case engine::LogType::Error:
            return S::LogError;
        case engine::LogType::Assert:
            return S::LogAssert;
        case engine::LogType::Warning:
            return S::LogWarning;
        case engine::LogType::Exception:
            return S::LogException;
        case engine::LogType::Log:
            break;
    }
    return S::Log;
}

}  // namespace

CrashReportSdk& CrashReportSdk::instance() {
    return engine::perRun<CrashReportSdk>();
}

CrashReportSdk::ReportStep& CrashReportSdk::reportStep() {
    return engine::perRun<ReportStepSlot>().step;
}

CrashReportSdk::~CrashReportSdk() {
    if (hookId_ >= 0) engine::Log::removeMessageHook(hookId_);
}

void CrashReportSdk::ConfigDebugMode(bool enable) {
    calls_.push_back(fmt::format("ConfigDebugMode({})", enable));
}

void CrashReportSdk::ConfigDefault(const std::string& channel, const std::string& version,
                                   const std::string& user, long delaySeconds) {
    calls_.push_back(
        fmt::format("ConfigDefault({},{},{},{})", channel, version, user, delaySeconds));
}

void CrashReportSdk::ConfigAutoReportLogLevel(LogSeverity level) {
    reportLevel_ = level;
    calls_.push_back(fmt::format("ConfigAutoReportLogLevel({})", static_cast<int>(level)));
}

void CrashReportSdk::ConfigAutoQuitApplication(bool autoQuit) {
    autoQuit_ = autoQuit;
    calls_.push_back(fmt::format("ConfigAutoQuitApplication({})", autoQuit));
}

void CrashReportSdk::RegisterLogCallback(std::function<void(const std::string&)> callback) {
    calls_.push_back(fmt::format("RegisterLogCallback({})", callback ? "callback" : "none"));
}

void CrashReportSdk::InitSDK(const std::string& appId) {
    calls_.push_back(fmt::format("InitSDK({})", appId));
}

void CrashReportSdk::EnableExceptionHandler() {
    calls_.push_back("EnableExceptionHandler()");
    if (hookId_ >= 0) return;
    hookId_ = engine::Log::addMessageHook(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            onLogMessage(condition, stackTrace, type);
        });
}

void CrashReportSdk::onLogMessage(const std::string& condition, const std::string& stackTrace,
                                  engine::LogType type) {
    if (static_cast<int>(severityOf(type)) < static_cast<int>(reportLevel_)) return;
    const ReportStep& step = reportStep();
    if (!step) return;
    // "Name: reason", as an exception's entry reads (a name may hold "::" itself); without the
    // separator the whole text is the reason of an unnamed exception.
    std::size_t colon = condition.find(": ");
    if (colon == std::string::npos) colon = condition.find(':');
    std::string name = colon == std::string::npos ? std::string() : condition.substr(0, colon);
    std::string reason = colon == std::string::npos ? condition : condition.substr(colon + 1);
    if (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    step(static_cast<int>(type), name, reason, stackTrace, autoQuit_);
}
