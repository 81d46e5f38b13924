#pragma once

#include <cstdint>

#include "net/ScenePositionMessage.h"

namespace net {

// The hero's position (X, Y on the ground plane) and heading, then the device clock in
// milliseconds when the body is packed.
class C2G_Scene_sync_pos : public ScenePositionMessage {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 375;
    C2G_Scene_sync_pos() : ScenePositionMessage(MSG_ID) {}

    void packToBuffer(MemoryStreamEx& buffer) override {
        writePosition(buffer);
        writeClock(buffer);
    }
};
}  // namespace net
