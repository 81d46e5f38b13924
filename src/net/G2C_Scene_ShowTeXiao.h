#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/QVSkillInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// Plays an effect on an actor: the target and the effect id as text.
class G2C_Scene_ShowTeXiao : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 391;
    G2C_Scene_ShowTeXiao() : QVActionEvent(MSG_ID) {}

    std::string targetId;
    int32_t effectId = 0;  // the effect text as a decimal number, 0 when it is not one

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        targetId = reader.readInt64String();
        effectId = parseSkillId(reader.readStr());
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
