#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "net/QVSkillInfo.h"

namespace net {

// The hero uses a skill: one skill-use record.
class C2G_Use_Skill : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 401;
    C2G_Use_Skill() : QVActionEvent(MSG_ID) {}

    QVSkillInfo skilllInfo;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override { skilllInfo.pack(buffer); }
};
}  // namespace net
