#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/ISkillManager.h"
#include "combat/SkillVo.h"

namespace combat {

// An actor's skills: the list by template slot, the button slots in use and the cool-downs.
// The skill executor, combos, cancel windows and the use path (at once offline, through the
// server online) are not built yet: a use request is written to the script log and goes no
// further.
class SkillManager : public ISkillManager {
public:
    void init(actor::Actor* actor) override;
    void setMode(int32_t mode) override { _mode = mode; }
    void clearSkillList() override;
    ISkillVo* addSkill(std::shared_ptr<const data::TplSkill> tpl, bool enable) override;
    ISkillVo* replaceSkill(std::shared_ptr<const data::TplSkill> tpl, int32_t index) override;
    ISkillVo* getSkillAt(int32_t index) override;
    ISkillVo* getSkillByIndex(int32_t slot) override;
    int32_t getSkillLength() const override { return static_cast<int32_t>(skillList.size()); }
    void setInUseIndex(std::vector<int32_t> indices) override { inUseSkill = std::move(indices); }
    ISkillVo* getSkillBySkillId(int32_t skillId) override;
    ISkillVo* getAppendSkillBySkillId(int32_t skillId) override;
    void attemptUseSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData) override;
    // Counts the cool-downs down; one reaching 0 fires its refresh notice.
    void update(float deltaTime) override;
    void dispose() override { clearSkillList(); }

    int32_t mode() const { return _mode; }
    actor::Actor* actor() const { return _actor; }

    // Shared, so that whoever keeps a skill (automatic play) keeps it past its replacement.
    std::vector<std::shared_ptr<SkillVo>> skillList;
    std::vector<int32_t> inUseSkill{defaultIndex.begin(), defaultIndex.end()};

private:
    actor::Actor* _actor = nullptr;
    int32_t _mode = SKILL_MODE_NORMAL;
};

}  // namespace combat
