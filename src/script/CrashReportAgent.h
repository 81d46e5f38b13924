#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace script {

// The crash-report package's report step, as this client has it: each engine-logged
// exception (name, reason, stack trace) becomes one text that is reported once until the
// set of reported keys is cleared, known harmless messages are dropped, and the rest goes
// to the same upload as the script errors. It may be called on any thread: the duplicate
// check runs under the agent's lock there, and the report is assembled and sent on the main
// thread. One per runtime.
class CrashReportAgent {
public:
    // Marks messages of native origin at the head of their text.
    static constexpr std::string_view kOriginTag = "NE";
    // The duplicate set is cleared once an upload finds it at least this large.
    static constexpr std::size_t kLogListLimit = 100;
    static constexpr std::array<std::string_view, 4> ignoreTagList = {
        "Some objects were not cleaned up when closing the scene",
        "Can't destroy Transform component of 'titlePic'.",
        "Can't destroy Transform component of 'touxianPic'.",
        "Failed to get pixels of splat texture",
    };

    static CrashReportAgent& instance();

    // The report step: (type, name, reason, stack trace, quit flag); type and quit flag are
    // not used.
    void reportException(int type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quit);

    // The text one exception is reported under.
    static std::string messageOf(const std::string& name, const std::string& reason,
                                 const std::string& stackTrace);
    // The eight report lines around the message (read on the main thread).
    static std::string reportOf(const std::string& message);

    std::size_t logListSize() const;

private:
    void send(const std::string& message);

    mutable std::mutex mutex_;
    std::set<std::string> logList_;
};

}  // namespace script
