#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"

namespace net {

// Asks for the account's characters once the login succeeded. Empty body.
class C2G_Character_Get : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 201;
    C2G_Character_Get() : QVActionEvent(MSG_ID) {}
    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
