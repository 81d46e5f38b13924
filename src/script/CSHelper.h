#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Runtime.h"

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
// implementation (or without a runtime) every operation does nothing. The slot lives in the
// runtime, so each run starts with none.
class CSHelper {
public:
    static std::shared_ptr<CSHelperImplement> Implement() {
        const Slot* slot = findSlot();
        return slot ? slot->implementation : nullptr;
    }
    static void Implement(std::shared_ptr<CSHelperImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    static void BrocastEvent2Lua(const std::string& eventType) {
        if (auto impl = Implement()) impl->BrocastEvent2Lua(eventType, nullptr);
    }
    static void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs& parms) {
        if (auto impl = Implement()) impl->BrocastEvent2Lua(eventType, &parms);
    }

private:
    struct Slot {
        std::shared_ptr<CSHelperImplement> implementation;
    };
    static const Slot* findSlot() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        return runtime ? runtime->find<Slot>() : nullptr;
    }
};

}  // namespace script
