#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace actor {

// Asks for the other players' hit-point bar colours to be refreshed after the hero's camp,
// mode or team changed. A local event: it never goes to the wire.
class ActorUpdatePlayerHpBarColor : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Player_message_Begin + 10004;

    ActorUpdatePlayerHpBarColor() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}

    // Left 0 by the senders.
    int32_t PKMode = 0;
};

}  // namespace actor
