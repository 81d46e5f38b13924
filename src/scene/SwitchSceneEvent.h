#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks for the switch through a portal: the portal's row id, and the scene to go to when offline. A
// local event: it never goes to the wire.
class SwitchSceneEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 52;

    SwitchSceneEvent() { setId(kId); }

    int32_t SwitchID = 0;
    int32_t TargetSceneID = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
