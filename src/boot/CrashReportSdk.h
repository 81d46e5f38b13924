#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// The crash-report package as a headless run has it: it records how the driver configures
// it, and once its exception handler is on, it takes the engine log's exception entries,
// splits each into name, reason and stack trace, and hands them to the report step the
// error collection installs. Main thread only; one per run.
class CrashReportSdk {
public:
    // (type, name, reason, stack trace, quit flag), as the package reports an exception.
    using ReportStep =
        std::function<void(int, const std::string&, const std::string&, const std::string&, bool)>;

    // Severities from which entries are reported by themselves.
    enum class LogSeverity {
        Log = 0,
        LogDebug,
        LogInfo,
        LogWarning,
        LogAssert,
        LogError,
        LogException
    };

    static CrashReportSdk& instance();

    void ConfigDebugMode(bool enable);
    void ConfigDefault(const std::string& channel, const std::string& version,
                       const std::string& user, long delaySeconds);
    void ConfigAutoReportLogLevel(LogSeverity level);
    void ConfigAutoQuitApplication(bool autoQuit);
    // The package's own log callback (none when empty).
    void RegisterLogCallback(std::function<void(const std::string&)> callback);
    void InitSDK(const std::string& appId);
    void EnableExceptionHandler();

    // The report step; the error collection fills it. Without one, exceptions are dropped.
    static ReportStep& reportStep();

    // Every configuration call in order, as "Name(arguments)".
    const std::vector<std::string>& calls() const { return calls_; }
    bool handlerEnabled() const { return hookId_ >= 0; }

    // What the log hook does with one engine-log entry.
    void onLogMessage(const std::string& condition, const std::string& stackTrace,
                      engine::LogType type);

    ~CrashReportSdk();

private:
    std::vector<std::string> calls_;
    LogSeverity reportLevel_ = LogSeverity::LogError;
    bool autoQuit_ = true;
    int hookId_ = -1;
};
