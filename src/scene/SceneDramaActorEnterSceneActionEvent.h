#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace actor {
class AbstractActor;
}

namespace scene {

// Hands the scene an actor made for a drama. A local event: it never goes to the wire.
class SceneDramaActorEnterSceneActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 11;

    SceneDramaActorEnterSceneActionEvent() { setId(kId); }

    actor::AbstractActor* actor = nullptr;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
