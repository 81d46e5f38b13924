#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "control/IAiManager.h"
#include "foundation/ObjectArray.h"

namespace combat {
class SkillVo;
}

namespace control {

// One behaviour of the client AI: the hero's automatic play, monsters, NPCs, collection
// points, partners, patrols. The AI manager owns one, starts it on its first frame and runs
// it once a frame while it is not disabled.
class AiBase : public IAiBase {
public:
    static constexpr int AI_BHV_NONE = 0;
    static constexpr int AI_BHV_ATTACK = 1001;
    static constexpr int AI_BHV_HERO = 3001;
    static constexpr int AI_BHV_NPC = 3002;
    static constexpr int AI_BHV_COLLECT = 3003;
    static constexpr int AI_BHV_NPC_PATROL = 3004;
    static constexpr int AI_BHV_PET = 3005;
    static constexpr int AI_BHV_RANDOM_ACT = 3100;

    int bhvType = 0;
    float duration = 0;
    float timer = 0;
    bool started = false;
    bool disable = false;

    virtual void start() { started = true; }
    virtual void setActor(actor::Actor* actor) { _actor = actor; }
    virtual void update(float deltaTime) {}
    void onDamage() override {}
    virtual void contactActor(actor::Actor* target, const foundation::ObjectArray& data) {}
    virtual void reachPosition(glm::vec3 position, const foundation::ObjectArray& data) {}
    // The hero has walked up to this behaviour's actor.
    virtual void response(actor::Actor* target) {}
    void setData(const std::string& data) override {}

    actor::Actor* getActor() const { return _actor; }
    combat::SkillVo* getCanUseSkill() const;
    combat::SkillVo* getCanUseSkillExcept(const std::vector<const combat::SkillVo*>& except) const;
    // The actors of the area of interest of a type (0 any; else sharing a bit) that the
    // owner may attack, alive and not the owner: all within dis, one of them at random, or
    // the nearest below both 1000 and sight.
    std::vector<actor::Actor*> findDisTargets(int type, float dis) const;
    actor::Actor* findRandomTarget(int type, float dis) const;
    actor::Actor* findNearTarget(int type, float sight) const;
    // Every action cleared and the actor stopped.
    void clearAllBhv();

protected:
    actor::Actor* _actor = nullptr;
};

}  // namespace control
