#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/AiBase.h"
#include "engine/Ref.h"
#include "foundation/HandlerList.h"

namespace combat {
class ISkillVo;
}

namespace control {

// Monsters, and every behaviour type without one of its own: born, then wandering near where
// they stand, attacking the lock target the manager found with their usable skills, and
// closing in (invade) while no skill is usable.
class AiAttack : public AiBase {
public:
    static constexpr int STATE_BORN = 0;
    static constexpr int STATE_WANDER = 1;
    static constexpr int STATE_ATTACK = 2;
    static constexpr int STATE_INVADE = 3;

    bool backToBornPos = false;

    void start() override;
    void update(float deltaTime) override;
    int state() const { return _state; }
    float stateTimer() const { return _stateTimer; }

protected:
    void changeState(int state);

    float _stateTimer = 0;
    int _state = STATE_BORN;
};

// NPCs: they answer the hero who walked up to them, and the talk frames them with the camera.
class AiNPC : public AiBase {
public:
    void response(actor::Actor* target) override;
    // Plays one of the ";"-separated animation states of the text, chosen at random.
    void showContactAnim(const std::string& text);
    // The talk with the NPC of that reference id begins: every actor hidden, the hero locked,
    // the camera on the NPC. Without such an NPC nothing is done (logged).
    static void startfocus(int32_t npcRefId);
    static void tmpUnlock();
    static void endFocus();
};

// Collection points: the hero who walked up stops and stands, and the scripts are told.
class AiCollect : public AiBase {
public:
    void response(actor::Actor* target) override;
};

// NPCs that walk a route, with a few random walks around each point of it.
class AiPatrol : public AiBase {
public:
    static constexpr int MAX_PATROL_COUNT = 3;
    std::vector<glm::vec3> patrolList;
    int currentIndex = 0;
    float actionTime = 0;
    int patrolCount = 0;
    glm::vec3 patrolPoint{0.0f};

    void start() override;
    void update(float deltaTime) override;
    void setData(const std::string& data) override;

private:
    void randomWalk();
    void nextPoint();

    float _stateTimer = 0;
};

// A partner (a fairy) following its master at an offset, walking when the master moved
// away and placed at once when far; it shows an effect when the master uses a listed skill.
class AIPartner : public AiBase {
public:
    static constexpr float FLY_DISTANCE = 20.0f;
    static constexpr int32_t SKILL_EFFECT = 200214;

    float moveDistance = 2;
    glm::vec3 lastTargetPosition{0.0f};
    bool hasMoved = false;
    std::optional<std::set<int32_t>> skillList;

    ~AIPartner() override;
    bool setPartnerMoveDistance(float distance) override {
        moveDistance = distance;
        return true;
    }
    void setData(const std::string& data) override;
    void start() override;
    void update(float deltaTime) override;
    void onSkillUse(combat::ISkillVo* skill);
    // An effect of that id on the partner for `time` seconds, raised by the offset; in full
    // detail for the hero's partner, else as the settings show other players' effects.
    void showEffect(int32_t effectId, float time, glm::vec3 offset);
    // Unsubscribes from the master.
    void release();
    actor::Actor* master() const { return _master.get(); }
    glm::vec3 offset() const { return _pos; }

private:
    float _dynimicHideTimer = 0;
    engine::Ref<actor::Actor> _master;
    glm::vec3 _pos{0.0f};
    float _runTime = 0;
    bool _subscribed = false;
};

// NPCs that loop through a fixed list of animations, one every two seconds.
class AiRandomAct : public AiBase {
public:
    static constexpr float interval = 2.0f;
    static constexpr std::array<int32_t, 14> playList{10, 11, 20, 21, 30, 31, 40,
                                                      41, 50, 51, 60, 61, 70, 80};
    float time = 0;
    int currentIndex = 0;

    void update(float deltaTime) override;
};

}  // namespace control
