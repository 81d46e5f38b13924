#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the current scene to re-apply the effect detail level of the game settings to its effects. A
// local event: it never goes to the wire.
class SceneSetEffectDetailLevel : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 14;

    SceneSetEffectDetailLevel() { setId(kId); }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
