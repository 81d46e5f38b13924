#pragma once

#include <cstdint>
#include <string>

#include "foundation/QVActionEvent.h"

namespace actor {
class AbstractActor;
}

namespace scene {

// Asks the current scene to play a drama: by its drama table id when TplId is not 0, else by
// its name. A local event: it never travels, so it has no body.
class ScenePlayDramaActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = 10303;

    ScenePlayDramaActionEvent() : QVActionEvent(kId) {}

    std::string DramaId;
    int32_t TplId = 0;
    actor::AbstractActor* TriggerActor = nullptr;
    bool IsTrigger = false;

    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
};

// Offers the play event of the drama point's drama (by its table id) to the hero, the scene
// and the context; an unknown point is logged.
void playDramaPoint(int32_t id);

}  // namespace scene
