#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/BoxTest.h"
#include "combat/ISkillManager.h"
#include "combat/MagicSkillProcesser.h"
#include "combat/SkillActionData.h"
#include "engine/Ref.h"

namespace actor {
class Actor;
class ActorVo;
}  // namespace actor

namespace combat {

class SkillVo;

// The hit processor of a projectile: it keeps the caster, the skill and the projectile's key,
// tests the projectile's hits (at a point, or along the box it swept since the last check)
// and hits each actor at most once per flight through the sweeps.
class MagicSkillProcesserCore : public MagicSkillProcesser {
public:
    const std::string& skillObjId() const override { return _skillObjId; }
    void reset() override;
    void setRemoteMode() override { _mode = SkillCommonData::SKILL_MODE_REMOTE; }
    void setSkillData(ISkillVo* vo, actor::AbstractActor* caster, int skillObj, int dmgPhase,
                      float dmgR, float trailR, float trailH, bool isAoe) override;
    void initBoxTest() override { _bt = BoxTest(); }
    SkillHit checkHit(glm::vec3 pos, actor::AbstractActor* target, int hitEffect, glm::vec3 hitDir,
                      float hitBackPower) override;
    SkillHit checkImpactHit(glm::vec3 pos, glm::vec3 dir, bool oneShot, int hitEffect,
                            float hitbackDis, float intervalTime) override;

    // The enemy rule for the caster against the record.
    bool canAttack(const actor::ActorVo* target) const;
    actor::Actor* getCaster() const { return _caster.get(); }
    SkillVo* skill() const;

    int _mode = SkillCommonData::SKILL_MODE_NORMAL;
    SkillActionData _sad;
    float dmgRange = 0;
    float trailRange = 0;
    float trailHeight = 0;
    bool aoe = false;
    int _dmgPhase = 0;

private:
    engine::Ref<actor::Actor> _caster;
    std::weak_ptr<SkillVo> _skillVo;
    // A skill not held by a shared owner is kept as given.
    SkillVo* _skillRaw = nullptr;
    bool _shared = false;
    std::vector<engine::Ref<actor::Actor>> _hitRecords;
    std::string _skillObjId;
    BoxTest _bt;
};

}  // namespace combat
