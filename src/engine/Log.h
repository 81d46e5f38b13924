#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log and the script layer's logger share one facade and one set of sinks.
enum class LogChannel { Engine, Script };

// Message kinds as the engine's main-thread log notification reports them.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogRecord {
    LogChannel channel;
    LogLevel level;
    std::string text;
};

// Receives (message, stack trace, type) for every engine-log line, on the main thread.
using LogMessageHook = std::function<void(const std::string&, const std::string&, LogType)>;

namespace detail {
void writeLog(LogChannel channel, LogLevel level, std::string_view text);
}

// The engine log.
class Log {
public:
    template <class... A>
    static void debug(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Engine, LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Engine, LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void warn(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Engine, LogLevel::Warning,
                         fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Engine, LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void write(LogLevel level, std::string_view text) {
        detail::writeLog(LogChannel::Engine, level, text);
    }
    // Inside a catch block: writes `where` and the exception's text ("where: what") at error
    // level, and hands the main-thread hooks an entry of type Exception that reads
    // "Name: reason" with `where` as its stack, as the crash reports take exceptions up.
    static void exception(std::string_view where);

    // Lowest level written to the console (captures and hooks see every line). The default
    // comes from the environment variable GC_LOG_LEVEL (debug, info, warning, error, off).
    static void setConsoleLevel(LogLevel level);
    static void setConsoleEnabled(bool enabled);

    // Main-thread notification. A line written on another thread is held and delivered by
    // the next dispatchPending() on the main thread (the frame loop calls it once a frame).
    static int addMessageHook(LogMessageHook hook);
    static void removeMessageHook(int id);
    static void dispatchPending();
};

// The script layer's logger: same levels, and an off switch for release runs.
class ScriptLog {
public:
    template <class... A>
    static void debug(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Script, LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Script, LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void warn(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Script, LogLevel::Warning,
                         fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) {
        detail::writeLog(LogChannel::Script, LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void write(LogLevel level, std::string_view text) {
        detail::writeLog(LogChannel::Script, level, text);
    }
    static void setEnabled(bool enabled);
    static bool enabled();
};

// Records every line written while it lives (both channels, any thread). Tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    std::vector<std::string> texts() const;
    // Lines whose text contains `needle`, optionally of one level only.
    std::size_t count(std::string_view needle) const;
    std::size_t count(std::string_view needle, LogLevel level) const;
    bool contains(std::string_view needle) const { return count(needle) > 0; }
    void clear();

    void add(const LogRecord& record);

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

}  // namespace engine
