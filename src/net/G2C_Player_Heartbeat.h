#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "foundation/QVActionEvent.h"

namespace net {

// The heartbeat's answer. Its body is never read: the controller takes it by its id.
class G2C_Player_Heartbeat : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 514;
    G2C_Player_Heartbeat() : QVActionEvent(MSG_ID) {}
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    // Never sent.
    void packToBuffer(MemoryStreamEx& buffer) override {
        throw std::logic_error("G2C_Player_Heartbeat::packToBuffer is not implemented");
    }
};
}  // namespace net
