#pragma once

#include <cstdint>
#include <vector>

#include "combat/SkillInputData.h"

namespace combat {

class BaseSkillEvent;
class SkillExecutor;
class SkillVo;

// What carries out the fired events of one type: an animation, an effect, a hit test, a
// sound... One per type, registered with the skill resources; it keeps no state of a use.
class SkillExecuteFunc {
public:
    virtual ~SkillExecuteFunc() = default;
    // The event type it carries out.
    virtual int32_t getType() const = 0;
    virtual void execute(SkillExecutor& executor, SkillVo& skill, const BaseSkillEvent& event,
                         const std::vector<SkillInputData>& inputDatas) = 0;
};

}  // namespace combat
