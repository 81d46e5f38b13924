#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/SkillProcessInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// The outcome of an effect on an actor, in one of three forms chosen by effectType: 3 or 4
// carry a hit record, 5 a position correction (id, x, y), any other hit-point values.
class G2C_EffectResult : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 412;
    G2C_EffectResult() : QVActionEvent(MSG_ID) {}

    uint8_t effectType = 0;
    int64_t hp = 0;
    int64_t currentHp = 0;
    int64_t casterId = 0;
    int64_t ownerId = 0;
    int32_t source = 0;
    SkillProcessInfo skillInfo;
    float x = 0.0f;
    float y = 0.0f;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override;
    void packToBuffer(MemoryStreamEx& buffer) override {}

    std::string ToString() const;
};
}  // namespace net
