#pragma once

#include <cstdint>

#include "net/ScenePositionMessage.h"
#include "net/ZXStreamWriter.h"

namespace net {

// A movement begins: start (XX, YY) and target (X, Y) on the ground plane, the heading in
// degrees, then the device clock in milliseconds when the body is packed.
class C2G_Scene_Start_Move : public ScenePositionMessage {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 303;
    C2G_Scene_Start_Move() : ScenePositionMessage(MSG_ID) {}

    float XX = 0.0f;
    float YY = 0.0f;

    void packToBuffer(MemoryStreamEx& buffer) override {
        Utils::ZXStreamWriter::writeFloat(buffer, XX);
        Utils::ZXStreamWriter::writeFloat(buffer, YY);
        writePosition(buffer);
        writeClock(buffer);
    }
};
}  // namespace net
