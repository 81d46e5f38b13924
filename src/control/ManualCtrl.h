#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "control/ActorAction.h"
#include "control/IManualCtrl.h"
#include "engine/Ref.h"
#include "foundation/HandlerList.h"
#include "foundation/ObjectArray.h"

namespace combat {
class SkillVo;
}
namespace engine {
class Object;
}

namespace control {

class ActorCtrl;
class AiHero;

// The hero's manual control: one per movement controller that asks for it (the hero's),
// made by the controller's initManual and reached as its `manual`. It turns the stick, the
// keys and taps into movement of the hero, slides the hero along walls, switches between
// manual play and the three kinds of automatic play (hang, follow the leader, automatic
// collection) and sends the player's attacks. Only the main hero's is driven. Main thread
// only.
//
// What the layers below call on it is the IManualCtrl front.
class ManualCtrl : public IManualCtrl {
public:
    // Automatic-play modes handed to the hero's automatic play.
    static constexpr int MODE_MANUAL = 0;
    static constexpr int MODE_HANG = 1;
    static constexpr int MODE_FOLLOW = 2;
    static constexpr int MODE_COLLECT = 3;

    using ActorHandler = foundation::HandlerList<void(actor::Actor*)>;

    // Binds the hero's automatic play (the AI manager's current behaviour, when it is the
    // hero's) and puts it into manual mode.
    void setMainAI() override;
    AiHero* mainAI() const { return _mainAI; }

    // --- movement input ---
    // A walk ordered by the player (a tap on the ground, a portal).
    void setMovePathDest(glm::vec3 position) override;
    // A walk with everything given (the automatic play's walks).
    void setMovePathDest(glm::vec3 position, foundation::ObjectArray data, actor::Actor* target,
                         float range, ActorAction::Callback startCall,
                         ActorAction::Callback endCall, ActorAction::Callback cancelCall,
                         float expireTime, float blockTime);
    void setPathing(bool value) { _seekingPath = value; }
    bool isSeekingPath() const { return _seekingPath; }
    // Key movement: the W, S, A, D bits of the movement controller.
    void setMoveState(int state);
    // The stick (a screen direction) and its release.
    void setStickMove(glm::vec3 direction) override;
    void setStickStop();
    // The keyboard poll, once a frame, and the check that the hero left the contacted NPC.
    void inputCheck();
    // The wall slide after a movement step of the hero that is not a path step.
    void onHitCollider() override;
    glm::vec3 stickDir() const { return _stickDir; }
    glm::vec3 autoDir() const { return _autoDir; }
    // Raised with the hero before every walk request, refused ones too.
    ActorHandler ATTEMPT_MOVE;

    // --- automatic-play switches ---
    bool isFollow() const { return _follow; }
    bool isCollect() const { return _collect; }
    void setHang(bool value, const std::string& monsterRefId, bool autoArea) override;
    void SwitchHang(bool autoArea);
    void setFollow(bool value);
    void setAutoCollect(bool value, const std::string& collectRef);
    // Every automatic play off (hang only with resetHang), the current action ended and the
    // hero stopped.
    void resetManual(bool resetHang) override;
    int getAIState() const;
    void setHangPoint(const std::vector<glm::vec3>* points);

    // --- hand-overs to the automatic play ---
    void targetDispose() override;
    void setCollect(bool value, int actionId) override;
    void setMo(bool value, engine::Object* target);
    // Hands the position and the data to the hero's automatic play, which walks the hero
    // there; on arrival, data element 0, when it is a std::function<void()>, is called.
    void reachPlace(glm::vec3 position, foundation::ObjectArray data) override;
    // The loot object's scene object record rides to the pick-up.
    void loot(engine::Object* lootObject) override;
    void seekPathPosition(float x, float z, float range, std::function<void()> arrive) override;
    void contactTarget(actor::Actor* target, foundation::ObjectArray data);
    void contactCollect(int32_t refId);
    static bool checkCollectCD(actor::Actor* point);

    // --- attacks and targets ---
    static float getSkillTargetRange(const combat::SkillVo* skill);
    void attackTarget(actor::Actor* target);
    void attackDefault() override;
    void attackBySkill(int32_t index, float exTime = 0.25f) override;
    void attackBySkillVo(combat::SkillVo* skill, float exTime = 0.25f);
    void switchTarget() override;
    // The enemies aimed at in turn, held by handle: one destroyed reads as absent, and an
    // enemy made later at its address is not taken for it.
    using TargetRecord = std::vector<engine::Ref<actor::Actor>>;
    glm::vec3 reAimNearestDirEnemy(TargetRecord* record, float range, glm::vec3 dir);
    glm::vec3 reAimNearestEnemy(TargetRecord* record, float range);
    const TargetRecord& targetRecord() const { return _targetRecord; }

protected:
    ActorCtrl* ctrl() const;
    bool refused() const;
    bool heroDead() const;
    glm::vec3 heroPosition() const;
    glm::vec3 heroFacing() const;
    glm::vec3 aimDirection(const combat::SkillVo* skill, bool skipCollectPoints);
    void tmpManual(bool value);

    AiHero* _mainAI = nullptr;
    bool _moveKeyPressed = false;
    glm::vec3 _stickDir{0.0f};
    bool _follow = false;
    bool _collect = false;
    bool _seekingPath = false;
    glm::vec3 _autoDir{0.0f};
    TargetRecord _targetRecord;
};

}  // namespace control
