#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combat/SkillInputData.h"
#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"

namespace combat {

class ISkillVo;

// A local request to use a skill: the skill and its input. It never goes to the wire.
class QVUseSkillEvent : public foundation::QVActionEvent {
public:
    // Skill_Message_Begin + 50001, kept in 16 bits (0xC4E1).
    static constexpr int16_t kId = static_cast<int16_t>(
        static_cast<uint16_t>(foundation::EventDefine::Skill_Message_Begin + 50001));

    QVUseSkillEvent() { setId(kId); }
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}

    ISkillVo* skilllInfo = nullptr;
    std::vector<SkillInputData> data;
};

static_assert(static_cast<uint16_t>(QVUseSkillEvent::kId) == 0xC4E1);

}  // namespace combat
