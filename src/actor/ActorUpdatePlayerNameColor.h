#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace actor {

// Asks for the players' name colours to be refreshed. A local event: it never goes to the
// wire.
class ActorUpdatePlayerNameColor : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Player_message_Begin + 10003;

    ActorUpdatePlayerNameColor() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}

    // Left 0 by the senders.
    int32_t PKMode = 0;
};

}  // namespace actor
