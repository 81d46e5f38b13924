#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "foundation/QVActionEvent.h"
#include "foundation/TimeManager.h"
#include "net/ZXStreamWriter.h"

namespace net {

// The heartbeat: int64, the device clock in milliseconds when the body is packed.
class C2G_Player_Heartbeat : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 513;
    C2G_Player_Heartbeat() : QVActionEvent(MSG_ID) {}
    // Never received.
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        throw std::logic_error("C2G_Player_Heartbeat::unpackFormBuffer is not implemented");
    }
    void packToBuffer(MemoryStreamEx& buffer) override {
        Utils::ZXStreamWriter::writeInt64(buffer, foundation::TimeManager::Now());
    }
};
}  // namespace net
