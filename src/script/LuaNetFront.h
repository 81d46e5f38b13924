#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Runtime.h"

namespace script {

// What the scripts' message calls need of the game-server connection: the connection
// controller's connect and heartbeat, and the client's two sends. The network installs its
// adapter here at start-up (tests a recording fake); without one the connect and heartbeat do
// nothing and the sends answer false.
class LuaNetFront {
public:
    virtual ~LuaNetFront() = default;
    virtual void connectToGameServer(const std::string& ip, uint32_t port) = 0;
    virtual void beginHeartBeat() = 0;
    // True when the message was sent or queued behind earlier ones, false without an open
    // connection.
    virtual bool SendBinMessage(int32_t msgID, std::span<const uint8_t> body) = 0;
    virtual bool SendNetEmptyMessage(int32_t msgID) = 0;

    static std::shared_ptr<LuaNetFront> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->front : nullptr;
    }
    static void Implement(std::shared_ptr<LuaNetFront> front) {
        engine::Runtime::current().singleton<Slot>().front = std::move(front);
    }

private:
    struct Slot {
        std::shared_ptr<LuaNetFront> front;
    };
};

}  // namespace script
