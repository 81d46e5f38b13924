#pragma once

#include <cstdint>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace fx {
class Effect;
}

namespace actor {

// An effect starts following its target actor, which shows and hides it with itself. A local
// event: it never goes to the wire.
class ActorAddEffectActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Player_message_Begin + 10001;

    ActorAddEffectActionEvent() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}

    // Valid for the length of the request.
    fx::Effect* effect = nullptr;
};

// The effect stops following its target actor.
class ActorRemoveEffectActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Player_message_Begin + 10002;

    ActorRemoveEffectActionEvent() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(net::MemoryStreamEx& buffer) override {}

    fx::Effect* effect = nullptr;
};

}  // namespace actor
