#include "combat/SkillManager.h"

#include "engine/Log.h"

namespace combat {

void SkillManager::init(actor::Actor* actor) {
    _actor = actor;
    skillList.clear();
}

void SkillManager::clearSkillList() {
    skillList.clear();
}

ISkillVo* SkillManager::addSkill(std::shared_ptr<const data::TplSkill> tpl, bool enable) {
    if (!tpl) return nullptr;
    auto skill = std::make_shared<SkillVo>(tpl);
    skill->enabled(enable);
    SkillVo* placed = skill.get();
    const int32_t index = tpl->slot_num - 1;
    const auto size = static_cast<int32_t>(skillList.size());
    if (index >= 0 && index < size) {
        if (skillList[index]) skillList[index]->trash = true;
        skillList[index] = std::move(skill);
    } else if (index >= 0) {
        skillList.resize(index);
        skillList.push_back(std::move(skill));
    } else {
        skillList.push_back(std::move(skill));
    }
    return placed;
}

ISkillVo* SkillManager::replaceSkill(std::shared_ptr<const data::TplSkill> tpl, int32_t index) {
    if (!tpl || index < 0) return nullptr;
    auto skill = std::make_shared<SkillVo>(tpl);
    SkillVo* placed = skill.get();
    if (index >= static_cast<int32_t>(skillList.size())) skillList.resize(index + 1);
    skillList[index] = std::move(skill);
    return placed;
}

ISkillVo* SkillManager::getSkillAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(skillList.size())) return nullptr;
    return skillList[index].get();
}

ISkillVo* SkillManager::getSkillByIndex(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(inUseSkill.size())) return nullptr;
    return getSkillAt(inUseSkill[slot]);
}

ISkillVo* SkillManager::getSkillBySkillId(int32_t skillId) {
    for (const auto& skill : skillList)
        if (skill && skill->skillId() == skillId) return skill.get();
    return nullptr;
}

ISkillVo* SkillManager::getAppendSkillBySkillId(int32_t skillId) {
    if (ISkillVo* skill = getSkillBySkillId(skillId)) return skill;
    return addSkill(data::CTplSkill::GetTpl(skillId), true);
}

void SkillManager::attemptUseSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData) {
    if (skill == nullptr) return;
    engine::ScriptLog::info("skill use not played yet: {}", skill->skillId());
}

void SkillManager::update(float deltaTime) {
    for (const auto& skill : skillList) {
        if (!skill || skill->coolDown <= 0) continue;
        skill->coolDown -= deltaTime;
        if (skill->coolDown <= 0) {
            skill->coolDown = 0;
            skill->CD_REFRESH.fire(*skill);
        }
    }
}

}  // namespace combat
