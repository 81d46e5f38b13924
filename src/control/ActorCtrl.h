#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillInputData.h"
#include "control/ActorAction.h"
#include "control/IActorCtrl.h"
#include "engine/Ref.h"
#include "foundation/HandlerList.h"

namespace actor {
class AnimationCtrl;
}
namespace combat {
class ISkillVo;
}
namespace engine {
class CharacterController;
class Object;
}  // namespace engine

namespace control {

class CollisionCtrl;
class ManualCtrl;

// The movement controller that every actor owns (hero, other players, monsters, NPCs, show
// models). It turns a move state and a direction into motion of the actor's character body,
// follows paths, slides the actor in drifts and knock-backs, turns it toward targets, keeps
// the hit-recovery timer that blocks movement, plays the move animation values and, for the
// hero while online, reports the movement to the server.
//
// Two steps a frame: update (timers, turning, path following) from the actor's per-frame
// step, and lateUpdate (the body's move, then the drift) after the animation has updated.
// Without a character body lateUpdate does nothing. Main thread only.
class ActorCtrl : public IActorCtrl {
public:
    // Move states: 0 stopped, the key bits W, S, A, D, and 16 along a direction (re-sent every
    // step). The controller only tells 0, 16 and any other non-zero value apart.
    static constexpr int MOVE_STATE_NONE = 0;
    static constexpr int MOVE_STATE_MOVE_UP = 1;
    static constexpr int MOVE_STATE_MOVE_DOWN = 2;
    static constexpr int MOVE_STATE_MOVE_LEFT = 4;
    static constexpr int MOVE_STATE_MOVE_RIGHT = 8;
    static constexpr int MOVE_STATE_MOVE_DIR = 16;
    static constexpr int STOP_ANIM_TYPE_NONE = 0;
    static constexpr int STOP_ANIM_TYPE_ANIM_VALUE = 1;
    static constexpr int STOP_ANIM_TYPE_ANIM = 2;
    static constexpr int STOP_ANIM_TYPE_VALUE = 3;
    static constexpr float ROTATE_RATE_FULL = 1;
    static constexpr float ROTATE_RATE_NONE = -1;
    static constexpr float ROTATE_RATE_ZERO = 0;
    static constexpr float DEFAULT_ROTATE_SPEED = 6;
    static constexpr float HIT_BACK_SPEED = 20;
    static constexpr glm::vec4 hitColor{0.6f, 0.149f, 0.094f, 1.0f};
    // Direction codes of the movement messages: a correction or drift target, and a stop.
    static constexpr float DIR_CODE_CORRECTION = 254;
    static constexpr float DIR_CODE_STOP = 255;

    ActorCtrl();
    ~ActorCtrl() override;

    // --- set-up ---
    void initCtrl(actor::Actor* actor) override;
    void initManual() override;
    void setCharCtrl(float radius = 0.27f, float height = 1.4f) override;
    void changeCharCtrlSize(float radius, float height, float centerAdd);
    void dispose() override;
    void onInitialize() override {}
    bool onHurt() override;
    // The collision probe (an object "RB" on the role layer that follows the actor).
    void initCollitionCtrl();

    // --- speed ---
    void updateMoveSpeed(float speed, bool updateAnim) override;
    void updateMoveSpeedScale(float scale, bool updateAnim);
    float maxMoveSpeedValue() const override { return _maxMoveSpeedValue; }
    float getSpeed() const { return _maxMoveSpeedValue; }

    // --- accessors ---
    actor::Actor* getRole() const { return _actor; }
    engine::CharacterController* charCtrl() const;
    CollisionCtrl* collisionCtrl() const;
    bool isInAir() const { return _inAir; }
    bool isHitRecover() const { return _hitRecover > 0; }
    float hitRecover() const { return _hitRecover; }
    const Locker& getHitRecoverLocker() const override { return _hitRecoverLocker; }
    int moveState() const { return _moveState; }
    glm::vec3 accDir() const { return _accDir; }
    glm::vec3 actualSpeed() const { return actualSpeedVec; }
    float currentSpeedValue() const { return _currentSpeedValue; }
    bool isManualMoving() const { return _manualMoving; }
    float knockTimer() const { return _knockTimer; }
    float vSpeed() const { return _vSpeed; }
    int jumpTimes() const { return _jumpTimes; }

    // --- move animation values ---
    void refreshMoveAnim(int count) override;
    void setMoveAnimIndex(int value) override;
    // The mix value of a move-animation state (0 idle, 1 move) in the current layout; -1
    // for other states.
    float moveMixValue(int state) const;
    // Blends the actor's animation to the mix value of the state over `time`; nothing
    // before the actor has an animation controller.
    void setMoveValue(int state, float time);
    void setMoveAnimation(int state, float time) override;
    int moveAnimCount() const { return _moveAnimCount; }
    int moveAnimIndex() const { return _moveAnimIndex; }
    int moveAnimState() const { return _moveAnimState; }

    // --- hit recovery ---
    void setHitRecover(float time, const Locker& locker, bool force = false,
                       bool resetWalk = true) override;

    // --- locks ---
    void lockRoleActionImm() override;
    void unlockRoleAction() override;
    void lockMoveActionImm() override;
    void unlockMoveAction() override;
    void lockRotation(bool value) { _canUpdateDir = !value; }

    // --- rotation ---
    void setDesRotationDir(glm::vec3 dir, float lockSec, float speed);
    void setDesRotationTarget(glm::vec3 target, float lockSec, float speed) override;
    void setDesRotationHAngle(float angle, float lockSec, float speed) override;
    void calculateAngleSpeed(float speed);
    glm::vec3 getTargetHRotateDir() const override;
    // A random walkable point of the navigation mesh near the point.
    glm::vec3 randAround(glm::vec3 point, float dis) const override;
    float rotationHRate() const { return _rotationHRate; }
    float rotationHSpeed() const { return _rotationHSpeed; }
    float lockDir() const { return _lockDir; }

    // --- move state ---
    void setMoveState(int state, glm::vec3 dir, bool manualMove);
    void stopMove(int animType = STOP_ANIM_TYPE_ANIM_VALUE, bool animImm = false,
                  bool send = false) override;

    // --- air state (kept, though nothing in the client jumps) ---
    void setJump(float value);
    void setBoost(float value);
    void setVSpeed(float value = 20) { _vSpeed = value; }
    void setForce(float power, glm::vec3 dir, float vPower);

    // --- paths ---
    void goToPosition(glm::vec3 dest);
    void setPath(const std::vector<glm::vec3>& path, int index = 0, bool endAnim = true);
    void clearPath();
    bool isPathMove = false;
    const std::vector<glm::vec3>& path() const { return _path; }
    int pathIndex() const { return _pathIndex; }

    // --- drift and knock-back ---
    virtual void setDrift(glm::vec3 pos, float time, float actPow, bool immediate, bool lockMove);
    virtual void setDrift(glm::vec3 dir, float distance, float time, float actPow, bool immediate,
                          bool lockMove);
    void cancelDrift() override;
    void skillDrift(glm::vec3 dir, float distance, float time, float actPow, bool immediate,
                    std::function<void()> callback);
    void skillDrift(glm::vec3 dir, float distance, float time, float actPow,
                    bool immediate) override {
        skillDrift(dir, distance, time, actPow, immediate, nullptr);
    }
    void skillDrift(glm::vec3 targetPos, float time, float pow);
    void showDriftEffect(int effectId, float time, glm::vec3 offset);
    void hitBack(glm::vec3 dir, float distance, float time, float actPow) override;
    void hitBack(glm::vec3 pos, float time, float actPow);
    void hitBackTo(glm::vec3 pos, float time, float actPow) override { hitBack(pos, time, actPow); }
    void hitResponse(bool inter, int type, glm::vec3 dir, float HRTime = 0) override;
    bool isDrifting() const { return _driftTimer > 0; }
    bool driftLocked() const { return _driftLock; }
    float driftTime() const { return _driftTime; }
    float driftTimer() const { return _driftTimer; }
    float driftDistance() const { return _driftDistance; }
    glm::vec3 driftDir() const { return _driftDir; }
    glm::vec3 driftOrigin() const { return _driftPosOri; }

    // --- movement messages ---
    void sendMoveVector(glm::vec3 pos, glm::vec3 dir, float code, int mode);
    void sentMoveStop(glm::vec3 pos, glm::vec3 dir, float code, int mode);
    void resetSendSync() override;
    void setSerPosition(float x, float y) override;
    bool CheckSetSerPosition(float x, float y) override;
    glm::vec3 lastSendPoint() const { return _lastSendPoint; }

    // --- the action queue and the skill range checks ---
    // The skill template's target_need.
    static constexpr int SKILL_T_TARGETLESS = 0;
    static constexpr int SKILL_T_NEED_TARGET = 1;
    static constexpr int SKILL_T_USE_TARGET = 2;
    static constexpr int SKILL_T_USE_POINT = 3;
    static constexpr int SKILL_T_TARGET_OR_SELF = 4;
    // Results of the checks.
    static constexpr int SKILL_PREUSE_FAILED = 0;
    static constexpr int SKILL_PREUSE_SUCCESS = 1;
    static constexpr int SKILL_PREUSE_TRACING = 2;
    static constexpr int SKILL_TARGET_TRACING = 3;
    static constexpr int SKILL_TARGET_PASS = 4;
    static constexpr int SKILL_TARGET_FAIL = 5;
    static constexpr float DEFAULT_ACT_EX_TIME = 0.25f;
    static constexpr float DEFAULT_WALK_EX_TIME = 0.3f;

    void addWalkAction(glm::vec3 dest, float expireTime = DEFAULT_WALK_EX_TIME,
                       float blockTime = -1) override;
    void addGotoAction(glm::vec3 dest, foundation::ObjectArray data, actor::Actor* target,
                       float range, ActorAction::Callback startCall, ActorAction::Callback endCall,
                       ActorAction::Callback cancelCall, float expireTime = DEFAULT_WALK_EX_TIME,
                       float blockTime = -1);
    void addSkillAction(combat::SkillVo* vo, actor::Actor* target, glm::vec3 pos, glm::vec3 dir,
                        int priority, bool priorityOverride, bool force,
                        float expireTime = DEFAULT_ACT_EX_TIME);
    // The same at the locked target, with the skill given, or by button slot or id.
    void addSkillActionDirect(combat::SkillVo* vo, glm::vec3 pos, glm::vec3 dir, int priority,
                              bool priorityOverride, bool force,
                              float expireTime = DEFAULT_ACT_EX_TIME);
    void addSkillActionByIndex(int index, glm::vec3 pos, glm::vec3 dir, int priority,
                               bool priorityOverride, bool force,
                               float expireTime = DEFAULT_ACT_EX_TIME);
    void addSkillActionBySkillId(int skillId, glm::vec3 pos, glm::vec3 dir, int priority,
                                 bool priorityOverride, bool force,
                                 float expireTime = DEFAULT_ACT_EX_TIME);
    // Refused entirely while lockAction, walks and go-tos while lockMoveAction; otherwise
    // lower orders are cleared and the action is buffered.
    void addAction(std::unique_ptr<ActorAction> action);
    // The current order is cancelled (its cancel callback gets [clearType]) when its priority
    // is below `priority`, or equal with priorityOverride.
    void clearCurAction(int priority = 3, bool priorityOverride = false,
                        const std::string& clearType = "");
    // The current order as clearCurAction without the override, then every buffered order
    // below `priority` (or equal with the override), without callbacks.
    void clearAllAction(int priority = 3, bool priorityOverride = false,
                        const std::string& clearType = "") override;
    void setLockTarget(actor::Actor* target) override;
    actor::Actor* getLockTarget() const override;
    void setComboTimer(float value) { _comboTimer = value; }
    // Uses the skill with the input set by the last passed check: raises the use request on
    // the actor unless the skill cannot be used now (or is muted).
    void useSkill(combat::SkillVo& skill);
    const ActorAction* currentAction() const { return _currentAction.get(); }
    const std::vector<std::unique_ptr<ActorAction>>& bufferedActions() const {
        return _nextActionBuffer;
    }
    const std::vector<combat::SkillInputData>& skillInputData() const { return _skillInputData; }
    static int skillInstKey();

    // --- per-frame steps ---
    void update(float deltaTime) override;
    void lateUpdate(float deltaTime) override;

    // The start of every stop and of a move raise the front's STOP_MOVE and MOVE.

    // The tuning values follow the controller's own state (below), which the frame reads
    // first.

protected:
    // The animation controller of the actor's presentation; none before its body's first
    // animator.
    actor::AnimationCtrl* animCtrl() const;
    // The buffered orders age on the unscaled frame time; expired ones go.
    void updateBufferedAction();
    // Drives the current order (the oldest buffered one when there is none).
    void doAction(float deltaTime);
    bool checkDestinationRange(float range);
    int checkSkillTargetless(combat::SkillVo& vo);
    int checkSkillRange(combat::SkillVo& vo);
    bool canTakeOver(const ActorAction& act) const;
    void setSkillInputData(actor::Actor* target, glm::vec3 pos);
    void preUseSkill();
    // A skill cutting in breaks the hit recovery, with a rim flash in the class colour.
    void breakRecovery();

    // Steps of the frame the kinds of controllers change.
    virtual void onKeyTime(float deltaTime);
    virtual void moveOneStep_detail(float deltaTime) {}
    virtual void moveOneStep(float deltaTime);

    void rotateUpdate(float deltaTime);
    void pathMovement(float deltaTime);
    // The ground point under the path point the actor heads for (PathFindingHelper::getRealPos
    // straight down).
    glm::vec3 pathGround();
    void driftMove(float deltaTime);
    void checkFootPrint(float deltaTime);
    // Moves the actor by the offset: through the body when it has an enabled one, else placed.
    void moveBy(glm::vec3 offset);
    void placeAt(glm::vec3 position);
    glm::vec3 position() const;
    bool isHero() const;
    bool isAlive() const;
    bool cameraFollowsPath() const;
    void mountEffect(int effectId, float time);

    // What the frame's steps read of a walking actor comes first, together, in about the
    // order the two steps read it: the actor, its body, the hero's keys and the actions, the
    // timers counted down and the turn's rate, the flags and the move, the path and its
    // ground point, then the turn itself. What only some frames read follows.
    actor::Actor* _actor = nullptr;
    engine::Ref<engine::CharacterController> _charCtrl;
    std::unique_ptr<ManualCtrl> ownManual_;
    std::vector<std::unique_ptr<ActorAction>> _nextActionBuffer;
    std::unique_ptr<ActorAction> _currentAction;
    float _comboTimer = 0;
    float _jumpTimer = 0;
    float _seekTimer = 0;
    float _hitRecover = 0;
    float _knockTimer = 0;
    float _lockDir = 0;
    float _rotationHRate = ROTATE_RATE_NONE;
    float _rotationHSpeed = 0;
    bool _canUpdateDir = true;
    bool _inAir = false;
    // The last ground point under a path point, with the scene layer's stamp it was cast
    // under (engine::PhysicsScene::layersStamp), and the path index it was last asked for
    // (-1 once the path was set or cleared).
    bool _pathGroundKnown = false;
    int _pathIndex = 0;
    int _pathGroundIndex = -1;
    int _moveState = MOVE_STATE_NONE;
    float _maxMoveSpeedValue = 0;
    float _nextSpeedValue = -1;
    float _currentSpeedValue = 0;
    float _lockMoveState = 0;
    float _vSpeed = 0;
    float _gravityTimer = 0;
    float _driftTimer = 0;
    int _moveAnimState = 0;
    int _moveAnimIndex = 0;
    float _moveAnimTimeMul = 1;
    glm::vec3 _accDir{0.0f};
    glm::vec3 actualSpeedVec{0.0f};
    glm::vec3 _currentMoveDir{0.0f};

    std::vector<glm::vec3> _path;
    glm::vec3 _pathGroundOf{0.0f};
    glm::vec3 _pathGround{0.0f};
    std::uint64_t _pathGroundStamp = 0;

    glm::quat _originHRotate{1, 0, 0, 0};
    glm::quat _targetHRotate{1, 0, 0, 0};
    // The last horizontal direction turned toward, that direction made a unit (none while
    // it was too short to turn toward), and the rotation that faces it.
    glm::vec3 _lookFlat{0.0f};
    glm::vec3 _lookUnit{0.0f};
    glm::quat _lookRotation{1, 0, 0, 0};

    int _jumpTimes = 0;
    engine::Ref<engine::Object> _coCtrl;
    int _moveAnimCount = 1;
    float _actualAccValue = 0;
    bool _manualMoving = false;
    bool _pathEndAnim = true;
    // The corners of the last path seek (kept for its room).
    std::vector<glm::vec3> _seekCorners;

    bool _driftLock = false;
    glm::vec3 _driftDir{0.0f};
    glm::vec3 _driftPosOri{0.0f};
    float _driftDistance = 0;
    float _driftTime = 0;
    float _driftPow = 1;
    std::function<void()> _driftCallback;

    Locker _hitRecoverLocker;
    float _footPrintTimer = 0;

    float _actionMoveSendTimer = 0;
    glm::vec3 _lastSendPoint{0.0f};

    engine::Ref<actor::Actor> _lockTarget;
    float _skillSeekInterval = 0.1f;
    std::vector<combat::SkillInputData> _skillInputData;

public:
    // Tuning values the motion step does not apply (it reaches full speed at once).
    float moveAccValue = 40;
    float moveAccValueAir = 10;
    float moveDrag = 20;
    float moveDragAir = 3;
    bool detailAnimation = false;
    float gravityMul = 1;
    int jumpLimit = 10;
    float jumpCD = 0.3f;
    float jumpPower = 1;
    bool lockAction = false;
    bool lockMoveAction = false;
    float actionMoveInterval = 0.1f;
    float actionMoveLength = 0.25f;
};

}  // namespace control
