#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the scene for a lightning flash of that colour. A local event: it never goes to the wire.
class SceneLightningActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 10;

    SceneLightningActionEvent() { setId(kId); }

    glm::vec4 ColorData{0, 0, 0, 0};

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
