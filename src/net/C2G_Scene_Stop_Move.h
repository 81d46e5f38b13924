#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamWriter.h"

namespace net {

// A movement stops at (X, Y) on the ground plane with the heading in degrees.
class C2G_Scene_Stop_Move : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 305;
    C2G_Scene_Stop_Move() : QVActionEvent(MSG_ID) {}

    float X = 0.0f;
    float Y = 0.0f;
    float Dir = 0.0f;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {
        using W = Utils::ZXStreamWriter;
        W::writeFloat(buffer, X);
        W::writeFloat(buffer, Y);
        W::writeFloat(buffer, Dir);
    }
};
}  // namespace net
