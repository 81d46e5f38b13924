#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the scene to hide (value true) or show all actors, and their overhead display with hideUI. A
// local event: it never goes to the wire.
class Scene_HideAllActor_AE : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 13;

    Scene_HideAllActor_AE() { setId(kId); }

    bool value = false;
    bool hideUI = false;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
