#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace actor {
class AbstractActor;
}

namespace scene {

// Hands the scene an actor that has been built and enters it. A local event: it never goes to the
// wire.
class SceneActorEnterSceneActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 9;

    SceneActorEnterSceneActionEvent() { setId(kId); }

    actor::AbstractActor* actor = nullptr;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
