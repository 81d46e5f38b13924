#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
    // Calls the global script function moduleName.funcName with the arguments; none when the
    // script state is gone.
    virtual std::optional<ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const ScriptArgs& args) {
        return std::nullopt;
    }
    // A full garbage collection of the script state, when it exists.
    virtual void scriptGC() {}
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

    // The results of the script function moduleName.funcName, or none without an installed
    // implementation or script state.
    static std::optional<ScriptArgs> CallMethod(const std::string& moduleName,
                                                const std::string& funcName,
                                                const ScriptArgs& args = {}) {
        auto impl = Implement();
        return impl ? impl->CallMethod(moduleName, funcName, args) : std::nullopt;
    }
    static void scriptGC() {
        if (auto impl = Implement()) impl->scriptGC();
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
