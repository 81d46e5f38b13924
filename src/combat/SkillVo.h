#pragma once

#include <cstdint>
#include <memory>

#include "combat/ISkillManager.h"
#include "data/tpl/CTplSkill.h"
#include "foundation/HandlerList.h"

namespace combat {

// One skill of one actor: its template, cool-down and flags. What this build has of it: the
// template, the cool-down with its refresh notice and the flags the skill list uses; the
// timeline state comes with the skill executor.
class SkillVo : public ISkillVo {
public:
    explicit SkillVo(std::shared_ptr<const data::TplSkill> row);

    int32_t skillId() const override { return _skillId; }
    bool enabled() const override { return _enabled; }
    void enabled(bool value) override { _enabled = value; }
    float getCD() const override { return coolDown; }
    void setCD(int32_t ms, int32_t divisor) override;
    void setCDTime(float seconds) override;
    int32_t getCastType() const override { return castType; }

    std::shared_ptr<const data::TplSkill> tpl;
    float coolDown = 0;
    int32_t castType = 0;
    // Set when the skill is replaced in its slot by addSkill.
    bool trash = false;
    // Fired whenever the cool-down is set or reaches 0.
    foundation::HandlerList<void(SkillVo&)> CD_REFRESH;

private:
    int32_t _skillId = 0;
    bool _enabled = true;
};

}  // namespace combat
