#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "foundation/TimeManager.h"
#include "net/ZXStreamWriter.h"

namespace net {

// A movement begins: start (XX, YY) and target (X, Y) on the ground plane, the heading in
// degrees, then the device clock in milliseconds when the body is packed.
class C2G_Scene_Start_Move : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 303;
    C2G_Scene_Start_Move() : QVActionEvent(MSG_ID) {}

    float XX = 0.0f;
    float YY = 0.0f;
    float X = 0.0f;
    float Y = 0.0f;
    float Dir = 0.0f;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {
        using W = Utils::ZXStreamWriter;
        W::writeFloat(buffer, XX);
        W::writeFloat(buffer, YY);
        W::writeFloat(buffer, X);
        W::writeFloat(buffer, Y);
        W::writeFloat(buffer, Dir);
        W::writeInt64(buffer, foundation::TimeManager::Now());
    }
};
}  // namespace net
