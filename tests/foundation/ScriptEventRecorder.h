/*
 * Lets a test read back, as plain text, what native code tells the scripts. The facade and the
 * recorder share one Impl, so events arriving through the facade land in the list that events()
 * shows.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "script/CSHelper.h"

namespace foundation::testing {

// Installs itself behind the native-to-script facade of the current runtime while it lives
// and records each event told to the scripts as "name" or "name:arg,arg".
class ScriptEventRecorder {
public:
    ScriptEventRecorder() : impl_(std::make_shared<Impl>()) { script::CSHelper::Implement(impl_); }
    ~ScriptEventRecorder() {
        // The recorder may outlive the runtime, and then there is no facade left to detach from.
        if (engine::Runtime::tryCurrent()) script::CSHelper::Implement(nullptr);
    }
    // A copy's destructor would detach the facade while the original is still recording.
    ScriptEventRecorder(const ScriptEventRecorder&) = delete;
    ScriptEventRecorder& operator=(const ScriptEventRecorder&) = delete;

    const std::vector<std::string>& events() const { return impl_->events; }
    void clear() { impl_->events.clear(); }

private:
    struct Impl : script::CSHelperImplement {
        void BrocastEvent2Lua(const std::string& eventType,
                              const script::ScriptArgs* parms) override {
            std::string line = eventType;
            // Null arguments give "name", but an empty list gives "name:".
            if (parms) {
                line += ':';
                for (std::size_t i = 0; i < parms->size(); ++i) {
                    if (i) line += ',';
                    line += text((*parms)[i]);
                }
            }
            events.push_back(line);
        }
        static std::string text(const script::ScriptValue& v) {
            // Strings are quoted, so the text "4" differs from the number 4; the double 0.5
            // becomes 0.500000.
            if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
            if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
            if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
            if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
            return "none";
        }
        std::vector<std::string> events;
    };
    std::shared_ptr<Impl> impl_;
};

}  // namespace foundation::testing
