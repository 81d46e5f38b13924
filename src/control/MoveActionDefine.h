#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"
#include "net/QVMessageFactory.h"

namespace control {

// A tap on the ground, raised on the hero: walk to the position. Local only, never sent.
class MoveActionEvent : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Move_Message_Begin;
    MoveActionEvent() : QVActionEvent(kId) {}
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}

    glm::vec3 position{0.0f};
};

// The stick, raised on the hero: move along the direction. Local only, never sent.
class MoveByDirection : public foundation::QVActionEvent {
public:
    static constexpr int16_t kId = foundation::EventDefine::Move_Message_Begin + 1;
    MoveByDirection() : QVActionEvent(kId) {}
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}

    glm::vec3 Direction{0.0f};
};

// The movement module's event ids and their registration.
struct MoveActionDefine {
    static constexpr int16_t MoveToActionEvent = MoveActionEvent::kId;
    static constexpr int16_t MoveByDirection = control::MoveByDirection::kId;

    static void registerActionEvent() {
        net::QVMessageFactory::addMessage<MoveActionEvent>(MoveToActionEvent);
        net::QVMessageFactory::addMessage<control::MoveByDirection>(MoveByDirection);
    }
};

}  // namespace control
