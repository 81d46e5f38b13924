#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The cool-down of one of the hero's skills.
class G2C_Skill_CD : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 413;
    G2C_Skill_CD() : QVActionEvent(MSG_ID) {}

    std::string skillId;
    int32_t cd = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        skillId = reader.readStr();
        cd = reader.readInt32();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
