#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the scene to move to another light tone over `time` seconds. A local event: it never goes to
// the wire.
class SceneChangeLightToneActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 5;

    SceneChangeLightToneActionEvent() { setId(kId); }

    int32_t index = 0;
    float time = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
