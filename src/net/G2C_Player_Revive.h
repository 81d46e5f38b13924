#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The hero revives with hp hit points at (x, y) on the ground plane.
class G2C_Player_Revive : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 512;
    G2C_Player_Revive() : QVActionEvent(MSG_ID) {}

    int64_t hp = 0;
    std::string sceneRefId;
    float x = 0.0f;
    float y = 0.0f;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        hp = reader.readInt64();
        sceneRefId = reader.readStr();
        x = reader.readFiniteFloat();
        y = reader.readFiniteFloat();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
