#include "engine/Log.h"

#include <cxxabi.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/MainThread.h"

namespace engine {
namespace {

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

LogType toType(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return LogType::Error;
        case LogLevel::Warning: return LogType::Warning;
        default: return LogType::Log;
    }
}

spdlog::level::level_enum levelFromEnvironment() {
    const char* value = std::getenv("GC_LOG_LEVEL");
    if (value == nullptr) return spdlog::level::info;
    return spdlog::level::from_str(value);
}

struct Hook {
    int id;
    LogMessageHook fn;
};

struct PendingMessage {
    std::string text;
    LogType type;
    std::string stackTrace;
};

struct LogState {
    std::shared_ptr<spdlog::logger> engine;
    std::shared_ptr<spdlog::logger> script;
    std::atomic<bool> scriptEnabled{true};

    std::mutex captureMutex;
    std::vector<LogCapture*> captures;

    std::mutex hookMutex;
    std::vector<Hook> hooks;
    std::vector<PendingMessage> pending;
    int nextHookId = 1;

    LogState() {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        sink->set_pattern("[%H:%M:%S.%e] [%n] [%l] %v");
        engine = std::make_shared<spdlog::logger>("engine", sink);
        script = std::make_shared<spdlog::logger>("script", sink);
        const auto level = levelFromEnvironment();
        engine->set_level(level);
        script->set_level(level);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

thread_local bool t_inHook = false;

void callHooks(const std::string& text, LogType type, const std::string& stackTrace = {}) {
    auto& s = state();
    std::vector<LogMessageHook> hooks;
    {
        std::lock_guard lock(s.hookMutex);
        if (s.hooks.empty()) return;
        hooks.reserve(s.hooks.size());
        for (auto& h : s.hooks) hooks.push_back(h.fn);
    }
    t_inHook = true;
    for (auto& fn : hooks) {
        try {
            fn(text, stackTrace, type);
        } catch (...) {
            // A failing subscriber must not take the logger down with it.
        }
    }
    t_inHook = false;
}

}  // namespace

namespace detail {

// `text` to the logger and the captures; the hooks get `hookText` and `stackTrace` as an entry
// of `type`.
void writeEntry(LogChannel channel, LogLevel level, std::string_view text, LogType type,
                std::string_view hookText, std::string_view stackTrace) {
    auto& s = state();
    if (channel == LogChannel::Script && !s.scriptEnabled.load(std::memory_order_relaxed)) return;

    auto& logger = channel == LogChannel::Engine ? s.engine : s.script;
    logger->log(toSpd(level), "{}", text);

    {
        std::lock_guard lock(s.captureMutex);
        if (!s.captures.empty()) {
            LogRecord record{channel, level, std::string(text)};
            for (auto* c : s.captures) c->add(record);
        }
    }

    if (channel != LogChannel::Engine || t_inHook) return;
    if (isMainThread()) {
        callHooks(std::string(hookText), type, std::string(stackTrace));
    } else {
        std::lock_guard lock(s.hookMutex);
        if (!s.hooks.empty())
            s.pending.push_back({std::string(hookText), type, std::string(stackTrace)});
    }
}

void writeLog(LogChannel channel, LogLevel level, std::string_view text) {
    writeEntry(channel, level, text, toType(level), text, {});
}

}  // namespace detail

void Log::setConsoleLevel(LogLevel level) {
    state().engine->set_level(toSpd(level));
    state().script->set_level(toSpd(level));
}

void Log::setConsoleEnabled(bool enabled) {
    const auto level = enabled ? levelFromEnvironment() : spdlog::level::off;
    state().engine->set_level(level);
    state().script->set_level(level);
}

void Log::exception(std::string_view where) {
    std::string name = "UnknownException";
    std::string reason;
    bool described = false;
    if (std::current_exception()) {
        try {
            throw;
        } catch (const std::exception& e) {
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
            name = status == 0 && demangled ? demangled.get() : typeid(e).name();
            reason = e.what();
            described = true;
        } catch (...) {
        }
    }
    const std::string text = described ? fmt::format("{}: {}", where, reason) : std::string(where);
    const std::string entry = fmt::format("{}: {}", name, described ? reason : "unknown exception");
    detail::writeEntry(LogChannel::Engine, LogLevel::Error, text, LogType::Exception, entry, where);
}

int Log::addMessageHook(LogMessageHook hook) {
    auto& s = state();
    std::lock_guard lock(s.hookMutex);
    const int id = s.nextHookId++;
    s.hooks.push_back({id, std::move(hook)});
    return id;
}

void Log::removeMessageHook(int id) {
    auto& s = state();
    std::lock_guard lock(s.hookMutex);
    std::erase_if(s.hooks, [id](const Hook& h) { return h.id == id; });
    if (s.hooks.empty()) s.pending.clear();
}

void Log::dispatchPending() {
    auto& s = state();
    std::vector<PendingMessage> pending;
    {
        std::lock_guard lock(s.hookMutex);
        pending.swap(s.pending);
    }
    for (auto& p : pending) callHooks(p.text, p.type, p.stackTrace);
}

void ScriptLog::setEnabled(bool enabled) { state().scriptEnabled.store(enabled); }

bool ScriptLog::enabled() { return state().scriptEnabled.load(); }

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.captureMutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.captureMutex);
    std::erase(s.captures, this);
}

void LogCapture::add(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> LogCapture::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (auto& r : records_) out.push_back(r.text);
    return out;
}

std::size_t LogCapture::count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](auto& r) {
        return r.text.find(needle) != std::string::npos;
    }));
}

std::size_t LogCapture::count(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](auto& r) {
        return r.level == level && r.text.find(needle) != std::string::npos;
    }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace engine
