#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "net/QVSkillInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// An actor used a skill: the caster, the skill-use record and the cool-down.
class G2C_Use_Skill : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 402;
    G2C_Use_Skill() : QVActionEvent(MSG_ID) {}

    int64_t casterId = 0;
    QVSkillInfo skilllInfo;
    int32_t cd = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        casterId = reader.readInt64();
        skilllInfo.unpack(reader);
        cd = reader.readInt32();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
