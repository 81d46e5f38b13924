#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "control/AIBrain.h"
#include "control/AiBase.h"
#include "foundation/AbstractState.h"
#include "foundation/StateMachine.h"

namespace scene {
class SceneLoot;
}
namespace combat {
class ISkillVo;
}
namespace engine {
class Object;
}

namespace control {

class AIHangBrain;
class AiManager;
class ManualCtrl;

// The behaviour of player characters. For the main hero it runs automatic play in one of
// five modes through a small machine of AI states, walks to loot, collection points, NPCs and
// places for the hero's manual control, casts skills in the attack state, and reports death,
// hurts by players and broken collections to the scripts.
class AiHero : public AiBase {
public:
    static constexpr int AI_MANUAL = 0;
    static constexpr int AI_HANG = 1;
    static constexpr int AI_FOLLOW_LEADER = 2;
    static constexpr int AI_AUTO_COLLECT = 3;
    static constexpr int AI_AUTO_FIND = 4;
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_ATTACK = 1;
    static constexpr int STATE_AUTO_PATH = 2;
    static constexpr int STATE_LOOT = 3;
    static constexpr int STATE_TMP_MANUAL = 4;
    static constexpr int STATE_SEARCH_TARGET = 5;
    static constexpr int STATE_COLLECT = 6;
    static constexpr float SKILL_USED_INTERVAL = 5.0f;
    static constexpr float FOLLOW_LEADER_RANGE = 3.0f;
    static constexpr float REQUST_TEAM_INFO_INTERVAL = 1.0f;
    static constexpr float LOOT_RANGE = 0.8f;
    static constexpr float LOOT_SEARCH_RANGE = 20.0f;
    static constexpr float AUTO_LOOT_RANGE = 30.0f;
    static constexpr float AUTO_LOOT_INTERVAL = 0.5f;

    // Rides in a walk's data array; run when the walk ends.
    using onActionFinish = std::function<void()>;

    AiHero();
    ~AiHero() override;

    void setActor(actor::Actor* actor) override;
    void start() override;
    void update(float deltaTime) override;
    void contactActor(actor::Actor* target, const foundation::ObjectArray& data) override;
    void reachPosition(glm::vec3 position, const foundation::ObjectArray& data) override;

    void setMainType(int type, const std::string& ref);
    int getMainType() const { return _mainType; }
    int getAIState() const;
    void setTmpManual(bool value, float time);
    void setLoot();
    void beginCollect(int actionId);
    void endCollect();
    void beginMo(engine::Object* target);
    void endMo();
    void setHangPoint(std::vector<glm::vec3> points);
    void clearHangPoint();
    void setAutoFindArea(bool value) { _isAutoFindArea = value; }
    bool IsAutoFindArea() const { return _isAutoFindArea; }
    void lootPosition(glm::vec3 position, const foundation::ObjectArray& data);
    const std::vector<std::shared_ptr<combat::SkillVo>>& getUsedSkill() const { return _usedSkill; }
    void setCollectTimer(float value) { _collectTimer = value; }
    float getCollectTimer() const { return _collectTimer; }
    void changeState(int state, float seconds);
    bool isCollecting() const { return _isCollecting; }
    bool isMo() const { return _isMo; }
    float stateTimer() const { return _stateTimer; }

    // What the AI states ask.
    bool checkAiHang();
    bool checkAiCollect(float dt);
    bool checkLoot();
    // Picks up the nearest loot within 30 that is not picked up on its own (no walk); false
    // with a full bag or without one.
    bool autoLoot();
    // The nearest loot within range of the point that the loot itself does not pick up
    // automatically (the automatic play walks to it), or none.
    static scene::SceneLoot* findManualLoot(glm::vec3 center, float range);
    // The attack state's step, once its time has run out.
    void attackStep(foundation::StateMachine::AbstractState<AiHero>& state);

    // The walk callbacks.
    void onStartGoto(const foundation::ObjectArray& data);
    void onCancelGoto(const foundation::ObjectArray& data);
    void onContact(const foundation::ObjectArray& data);
    void onReach(const foundation::ObjectArray& data);
    void onLoot(const foundation::ObjectArray& data);

    foundation::StateMachine::StateMachine<AiHero>& stateMachine() { return _stateMachine; }
    AIHangBrain* hangBrain() const { return _hangBrain.get(); }
    ManualCtrl* manual() const;
    AiManager* aiManager() const;

private:
    bool isMainHero() const;
    void autoFindCheck();
    void CheckCollect(actor::Actor* target);
    void Loot(const foundation::ObjectArray& data);
    void skillUsed(combat::ISkillVo* skill);
    void skillAttemptUse(combat::ISkillVo* skill);
    void attemptMove(actor::Actor* actor);
    void dead(actor::Actor* actor);
    void hurt(actor::Actor* attacker);
    void unbind();

    float _stateTimer = 0;
    float _checkBagTimer = 0;
    float _checkSeekPathTimer = 0;
    float _autoLootTimer = 0;
    float _collectTimer = -1;
    int _mainType = AI_MANUAL;
    std::vector<std::shared_ptr<combat::SkillVo>> _usedSkill;
    bool _isCollecting = false;
    bool _isMo = false;
    std::string _lastHurtName;
    bool _isAutoFindArea = false;
    foundation::StateMachine::StateMachine<AiHero> _stateMachine;
    std::unique_ptr<AIHangBrain> _hangBrain;
    // Undoes the subscriptions made by setActor.
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace control
