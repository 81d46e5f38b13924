#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

class SceneLightingData;

// Hands the scene editor's lighting record to the scene. A local event: it never goes to the wire.
class SceneEditorLigtActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 7;

    SceneEditorLigtActionEvent() { setId(kId); }

    std::shared_ptr<const SceneLightingData> LightData;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
