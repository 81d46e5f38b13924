#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The server switches the scene: the scene id as text, the position, and 1 for a switch.
class G2C_Scene_Switch : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 352;
    G2C_Scene_Switch() : QVActionEvent(MSG_ID) {}

    const std::string& SceneRefId() const { return sceneRefId; }
    float X() const { return x; }
    float Y() const { return y; }
    bool IsSwitchScene() const { return isSwitchScene; }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        sceneRefId = reader.readStr();
        x = reader.readFiniteFloat();
        y = reader.readFiniteFloat();
        isSwitchScene = reader.readInt8() == 1;
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}

private:
    std::string sceneRefId;
    float x = 0.0f;
    float y = 0.0f;
    bool isSwitchScene = false;
};
}  // namespace net
