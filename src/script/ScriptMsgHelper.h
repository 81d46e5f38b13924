#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "engine/Runtime.h"

namespace script {

// The work behind the message front; start-up installs the script host's one, which calls
// the scripts' Network.OnDispatch with the id and the bytes. Tests install recorders.
class ScriptMsgImplement {
public:
    virtual ~ScriptMsgImplement() = default;
    virtual void transferData(int32_t msgId, std::span<const uint8_t> bytes) = 0;
};
using ScriptMsgHelperImplement = ScriptMsgImplement;

// Hands received messages to the scripts. Without an installed implementation (or without a
// runtime) it does nothing. The slot lives in the runtime, so each run starts with none.
class ScriptMsgHelper {
public:
    static std::shared_ptr<ScriptMsgHelperImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void Implement(std::shared_ptr<ScriptMsgHelperImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    static void transferData(int32_t msgId, std::span<const uint8_t> bytes) {
        if (auto impl = Implement()) impl->transferData(msgId, bytes);
    }

private:
    struct Slot {
        std::shared_ptr<ScriptMsgHelperImplement> implementation;
    };
};

}  // namespace script
