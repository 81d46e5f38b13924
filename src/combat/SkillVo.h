#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/ISkillManager.h"
#include "combat/SkillInputData.h"
#include "data/tpl/CTplSkill.h"
#include "foundation/HandlerList.h"

namespace actor {
class AbstractActor;
}

namespace combat {

class SkillEffectProcess;
class SkillExecutor;
class SkillInfo;
class SkillManager;

// One skill of one actor: its template, its cool-down, its combo chain and the running state
// of its timeline (one process tree per root event of its configuration). Made shared, so
// that the executor and automatic play keep a skill past its replacement in the list.
class SkillVo : public ISkillVo, public std::enable_shared_from_this<SkillVo> {
public:
    SkillVo();
    ~SkillVo() override;
    SkillVo(const SkillVo&) = delete;
    SkillVo& operator=(const SkillVo&) = delete;

    // Fills the skill from the template and binds its timeline; with initRefSkill the
    // template's combo chain ("|"-separated ids in ref_skill) is built as well. A null
    // template leaves the skill empty. The configuration always comes from the shared skill
    // table (useCachedInfo is kept for the callers' sake).
    void initializeVO(std::shared_ptr<const data::TplSkill> row, SkillExecutor* executor,
                      bool useCachedProcess, bool useCachedInfo, bool initRefSkill);
    // Binds the timeline of the configuration: nothing for id 0 or without executor; with
    // useCachedProcess a pooled tree list of the same configuration is taken when there is
    // one, else the trees are built fresh.
    void initializeConfig(int32_t configId, SkillExecutor* executor, bool useCachedProcess,
                          bool useCachedInfo);
    void initializeSkillProcess(SkillExecutor* executor, int32_t configId);
    // The input of the current use, handed to every process.
    void passInputData(std::vector<SkillInputData> datas);

    // False for cast type 2, while the actor's mana is below the template's, and where the
    // current scene forbids the skill; otherwise ready and enabled.
    bool getCanUse(const actor::AbstractActor* actor) const;

    int32_t skillId() const override { return _skillId; }
    bool enabled() const override { return _enabled; }
    void enabled(bool value) override { _enabled = value; }
    float getCD() const override { return coolDown; }
    // The cool-down is set through these (and counted down by the manager listing the skill)
    // only: the manager walks its skills only while one may be cooling down.
    void setCD(int32_t ms, int32_t divisor) override;
    void setCDTime(float seconds) override;
    int32_t getCastType() const override { return castType; }
    // The fraction of the cool-down still to run, 0 to 1; 0 for a template without cd.
    float getCDPercent() const;

    // Disposes the process trees and hands them to the pool for the next skill of the same
    // configuration, leaves the executor, and drops the cool-down listeners.
    void dispose();

    std::shared_ptr<const data::TplSkill> tpl;
    std::shared_ptr<const SkillInfo> skillInfo;
    // Seconds still to cool down; written by setCD and setCDTime, read by anyone.
    float coolDown = 0;
    int32_t castType = 0;
    // Heads a combo chain, or is a member of one.
    bool combo = false;
    // Entry 0 is the skill itself, the others its members (owned by it); empty without a
    // chain.
    std::vector<SkillVo*> refSkillList;
    // Counts the online uses.
    int32_t skillObjId = 0;
    std::vector<std::unique_ptr<SkillEffectProcess>> skillProcessList;
    std::vector<SkillEffectProcess*> excuteWhenInterrupt;
    // The input of the current use; the processes point at it.
    std::vector<SkillInputData> inputDatas;
    float useTimer = 0;
    // Set when the skill is replaced in its slot by addSkill.
    bool trash = false;
    bool unlock = false;
    // Fired whenever the cool-down is set or reaches 0.
    foundation::HandlerList<void(SkillVo&)> CD_REFRESH;

private:
    friend class SkillManager;

    // The manager whose list holds the skill and counts its cool-down down each frame, told
    // whenever the cool-down is set; none while the skill is in no manager's list.
    SkillManager* lister_ = nullptr;
    std::vector<std::shared_ptr<SkillVo>> _refMembers;
    SkillExecutor* _executor = nullptr;
    int32_t _skillId = 0;
    bool _enabled = true;
};

}  // namespace combat
