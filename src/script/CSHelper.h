#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace script {

// One value handed to the scripts: none, a boolean, an integer, a number or a text.
using ScriptValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using ScriptArgs = std::vector<ScriptValue>;

// The work behind the native-to-script facade; start-up installs the script host's one.
class CSHelperImplement {
public:
    virtual ~CSHelperImplement() = default;
    // `parms` is null when the event carries no argument list.
    virtual void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) = 0;
};

// Native code tells the scripts things through this facade only. Without an installed
// implementation every operation does nothing.
class CSHelper {
public:
    static std::shared_ptr<CSHelperImplement> Implement() { return slot(); }
    static void Implement(std::shared_ptr<CSHelperImplement> implementation) {
        slot() = std::move(implementation);
    }

    static void BrocastEvent2Lua(const std::string& eventType) {
        if (auto impl = slot()) impl->BrocastEvent2Lua(eventType, nullptr);
    }
    static void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs& parms) {
        if (auto impl = slot()) impl->BrocastEvent2Lua(eventType, &parms);
    }

private:
    static std::shared_ptr<CSHelperImplement>& slot() {
        static std::shared_ptr<CSHelperImplement> implementation;
        return implementation;
    }
};

}  // namespace script
