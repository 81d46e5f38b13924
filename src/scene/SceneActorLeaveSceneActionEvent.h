#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the scene to remove an actor by its instance id. A local event: it never goes to the wire.
class SceneActorLeaveSceneActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 1;

    SceneActorLeaveSceneActionEvent() { setId(kId); }

    std::string ActorId;
    bool isDispose = true;
    bool isIncludeDead = true;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
