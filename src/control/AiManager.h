#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/AiBase.h"
#include "control/IAiManager.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace control {

// An actor's client AI: one behaviour chosen by type, the lock-target search (auto find),
// the threat target shared with a group, and the behaviour's per-frame run. Main thread only.
class AiManager : public IAiManager {
public:
    static constexpr int AGGRESSIVE = 1;
    static constexpr int DEFENSIVE = 2;
    static constexpr int PASSIVE = 3;
    // The actor kinds that fight.
    static constexpr int COMBAT_TYPES = 42;
    // Nothing at this distance or beyond is ever found.
    static constexpr float FIND_LIMIT = 1000;

    bool enableAutoFind = true;
    int autoFindActorType = 2;
    std::string autoFindActorRef;
    float defaultAiSight = 1000;
    int linkage = 0;
    bool fightBack = false;
    // The last actor the hero reached by a contact walk.
    engine::Ref<actor::Actor> contactedActor;

    void initAi(actor::Actor* actor) override { _actor = actor; }
    // The behaviour of that type, made the current one; none (and nothing changed) for 0.
    AiBase* addAI(int bhvType) override;
    void update(float deltaTime) override;
    void doAi(float deltaTime);
    void AutoFind(float deltaTime);
    actor::Actor* findNearTarget(int actorType, const std::string& actorRefId = {});
    bool isValieTarget(actor::Actor* target) const;
    bool compareRef(actor::Actor* target) const;
    bool compareTargetType(actor::Actor* target) const;
    void setThreatTarget(actor::Actor* target, bool group) override;
    int linkageType() const override { return linkage; }
    actor::Actor* getThreatTarget() const { return _threatTarget.get(); }
    void reactGroupThreat(actor::Actor* target);
    void attackTarget(actor::Actor* target);
    void attackTargetBySkill(actor::Actor* target, combat::SkillVo* skill, float expTime);
    void setAutoFindMonster(const std::string& ref);
    void setAutoFindCollect(const std::string& ref);
    void cancelAutoFind() override { enableAutoFind = false; }
    const std::string& AutoFindMonsterRef() const { return autoFindActorRef; }
    void setInitiative(int value) { _initiative = value; }
    int initiative() const { return _initiative; }
    void setGroup(std::vector<actor::Actor*> group);
    void setGroup(const std::vector<engine::Object*>& group);
    // The members still there, in order; none without a group.
    std::optional<std::vector<actor::Actor*>> getGroup() const;
    AiBase* getCurrentAi() override { return _currentAi.get(); }
    float AI_SIGHT_RANGE() const { return defaultAiSight; }
    void Set_AI_SIGHT_RANGE(float range);
    actor::Actor* actor() const { return _actor; }

    // A collection point's cool-down has passed: its cool-down time is below 1, or the server
    // time stamp (seconds) minus its pluck time is at least the cool-down time.
    static bool collectCDPassed(actor::Actor* point);
    // The AI manager of an actor, when it is this kind.
    static AiManager* of(actor::Actor* actor);

private:
    actor::Actor* _actor = nullptr;
    int _initiative = AGGRESSIVE;
    std::vector<engine::Ref<actor::Actor>> _group;
    bool _hasGroup = false;
    std::unique_ptr<AiBase> _currentAi;
    engine::Ref<actor::Actor> _threatTarget;
};

}  // namespace control
