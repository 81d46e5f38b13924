#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {
class Timer;
}

namespace script {

// A script error as the script host hands it over: its message and the stack it was raised
// from.
struct LuaException {
    std::string message;
    std::string stackTrace;
};

// Collects the script errors seen on this device and uploads each distinct one once per run
// to the services server ("/upload/handler"). The same upload carries the reports of the
// engine-logged exceptions (CrashReportAgent). Main thread only; the collections live in the
// current runtime.
class LuaExceptionManager {
public:
    // Pending exceptions kept for the next pass at most.
    static constexpr std::size_t kMaxPending = 30;
    // The periodic pass: first after this many seconds, then at this interval.
    static constexpr float kPassDelay = 1.0f;
    static constexpr float kPassInterval = 0.5f;

    // The minimum and current version of a version record.
    using VersionPair = std::pair<std::string, std::string>;
    // Where the record reads the local and the server version records; start-up installs the
    // version manager's. Unset or none: "none".
    struct Hooks {
        std::function<std::optional<VersionPair>()> localVersion;
        std::function<std::optional<VersionPair>()> serverVersion;
    };
    static Hooks& hooks();

    // Queues a script error for the periodic pass (started when it is not running). Nothing
    // for none, and nothing inside the development editor.
    static void addException(std::shared_ptr<LuaException> exception);

    // Uploads one error text with the player's, the device's and the versions' facts, as the
    // URL-safe Base64 (no padding) of the record's JSON, POSTed without waiting for a reply.
    // Nothing for an empty text, and nothing without a services address.
    static void SendHttp(const std::string& text);

    // The upload record of one error text: its 22 keys and their values, in order.
    static std::vector<std::pair<std::string, std::string>> uploadRecord(const std::string& text);
    // The record serialised and encoded as the upload sends it.
    static std::string uploadBody(const std::string& text);

    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string md5(std::string_view text);
    // message + "\r\n" + stack; empty text for none.
    static std::string exceptionToString(const LuaException* exception);

    // URL-safe Base64 of RFC 4648 ("-" and "_" for "+" and "/"), without "=" padding.
    static std::string base64UrlNoPad(std::string_view bytes);

    // What the periodic pass works on, for tests and the pass itself.
    static std::vector<std::shared_ptr<LuaException>>& exceptionList();
    static const std::set<std::string>& md5Record();
    static bool passRunning();
    // One pass now (the timer calls it).
    static void runPass();
};

}  // namespace script
