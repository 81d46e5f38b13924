#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"

namespace net {

// Tells the server that the scene has entered. Empty body.
class C2G_Scene_Ready : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 353;
    C2G_Scene_Ready() : QVActionEvent(MSG_ID) {}
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
