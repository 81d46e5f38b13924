#include "combat/SkillVo.h"

namespace combat {

SkillVo::SkillVo(std::shared_ptr<const data::TplSkill> row) : tpl(std::move(row)) {
    if (tpl) {
        _skillId = tpl->id;
        castType = tpl->cast_type;
    }
}

void SkillVo::setCD(int32_t ms, int32_t divisor) {
    coolDown = divisor != 0 ? static_cast<float>(ms) / static_cast<float>(divisor) : 0;
    CD_REFRESH.fire(*this);
}

void SkillVo::setCDTime(float seconds) {
    coolDown = seconds;
    CD_REFRESH.fire(*this);
}

}  // namespace combat
