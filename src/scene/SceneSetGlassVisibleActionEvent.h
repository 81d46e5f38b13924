#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the current scene to show or hide every grass object. A local event: it never goes to the
// wire.
class SceneSetGlassVisibleActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 2;

    SceneSetGlassVisibleActionEvent() { setId(kId); }
    bool isVisible = false;
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
