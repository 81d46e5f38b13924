#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace scene {

// Asks the scene to skip the running drama, or only its current dialogue line. A local event: it
// never goes to the wire.
class SceneSkipDramaActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Scene_Message_Begin + 10000 + 4;

    SceneSkipDramaActionEvent() { setId(kId); }

    // false: the whole drama; true: the current dialogue line.
    bool isSkipTalk = false;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}
};

}  // namespace scene
