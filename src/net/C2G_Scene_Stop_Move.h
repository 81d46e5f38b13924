#pragma once

#include <cstdint>

#include "net/ScenePositionMessage.h"

namespace net {

// A movement stops at (X, Y) on the ground plane with the heading in degrees.
class C2G_Scene_Stop_Move : public ScenePositionMessage {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 305;
    C2G_Scene_Stop_Move() : ScenePositionMessage(MSG_ID) {}

    void packToBuffer(MemoryStreamEx& buffer) override { writePosition(buffer); }
};
}  // namespace net
