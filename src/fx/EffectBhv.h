#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "combat/MagicSkillProcesser.h"
#include "engine/Ref.h"
#include "fx/LinkEffectData.h"

namespace actor {
class AbstractActor;
}
namespace combat {
class ISkillVo;
}
namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace fx {

class Effect;

// The behaviour of one effect instance, made with it and kept for its whole life: it moves
// the instance (homing on a node, flying straight, following an actor), runs a projectile's
// hit checks through its hit processor, shakes the camera, asks for the hit stop and plays the
// flight and hit sounds. Projectile launches configure it; buff effects and markers only
// switch it on to follow an actor. Stepped by its instance once a frame while `active`.
class EffectBhv {
public:
    static constexpr int NONE_TYPE = 0;
    static constexpr int TRANS_TRACE = 1;
    static constexpr int TRANS_FLY_DIR = 2;
    static constexpr int TRANS_FOLLOW = 3;
    // The hit multiplier of skill hits (the hit stop's length without the second flag).
    static constexpr float HIT_MUL = 1;
    static constexpr float MAX_FLY_SPEED = 50;

    explicit EffectBhv(Effect& effect) { init(effect); }
    EffectBhv(const EffectBhv&) = delete;
    EffectBhv& operator=(const EffectBhv&) = delete;

    void init(Effect& effect) { _effect = &effect; }

    // Switches the behaviour on as a damaging projectile of the caster's skill.
    void setSkillData(combat::ISkillVo* skillVo, actor::AbstractActor* caster, int skillObjId,
                      int dmgPhase, float dmgRange, float trailRange, float trailHeight, bool aoe,
                      bool dmgHit);
    void setRemoteMode();
    // The movement mode and its targets; `targetPos` is not kept.
    void setMovement(int type, actor::AbstractActor* targetActor, engine::Object* targetNode,
                     bool destroyOnHit, int hitEffectId, glm::vec3 flyDir, glm::vec3 targetPos,
                     float speed, float acceleration, float delay);
    // A random twist of the flight direction, fading into homing over the first second.
    void setTwist(float turn, glm::vec3 dir, glm::vec3 rand);
    void setTimeScale(float scale, float time, float delay);
    // Delay -1: the shake comes with the first hit instead of after a time.
    void setShake(int type, float amount, float time, float delay, float frequency);
    // The flight sound after `delay` seconds (0: on the first step) and the hit sound.
    void setSound(std::string soundId, std::string hitSoundId, float delay);
    void setImpactCheck(float interval, bool oneShot);
    void setTimerCheck(float delay, int times, float interval);
    // The target shows and hides the instance with its own model while on.
    void setFollowTargetVisible(bool on);
    // The server reports this projectile's hit.
    void doRemoteHit(bool isHit, bool isCrit);

    // The actor's mount point of that name, or none.
    engine::Transform* findMountTarget(actor::AbstractActor* target, const std::string& name);
    // A non-zero layer goes on every node under the instance.
    void setLayer(int layer);
    void linkObjs() {}
    void setLink(const LinkEffectData& link) { _linkData = link; }

    // The instance's calls: once a frame while active, when it is disposed, when it goes back
    // to the pool.
    void update(float dt);
    void dispose();
    void reset();

    combat::MagicSkillProcesser* processor() const { return effectSP.get(); }
    actor::AbstractActor* caster() const;
    actor::AbstractActor* target() const;
    engine::Object* traceTarget() const { return _traceTarget.get(); }
    int transUpdateType() const { return _transUpdateType; }
    float speed() const { return _speed; }
    float acceleration() const { return _acceleration; }
    glm::vec3 flyDir() const { return _flyDir; }
    const std::optional<LinkEffectData>& linkData() const { return _linkData; }

    bool active = false;
    bool isFollowTargetVisible = false;
    bool dmgOnHit = true;
    bool destroyOnHit = false;
    float preHitDis = 1;
    float hitBackDis = 0;
    int endEffectId = 0;
    int hitEffectId = 0;

private:
    void moveStep(float dt);
    void sceneInteraction(float dt);
    void impactHit(float span);
    void timedHit();
    bool traceHitCheck();
    void hitStop(bool secondFlag);
    void shake();
    void playSound(const std::string& id);
    glm::vec3 position() const;
    engine::Transform& own() const;
    // The caster is none or the hero.
    bool casterIsHeroOrNone() const;
    // Ends the instance with one second for its trails.
    void end();

    Effect* _effect = nullptr;
    engine::Ref<actor::AbstractActor> _caster;
    engine::Ref<actor::AbstractActor> _target;
    engine::Ref<engine::Object> _traceTarget;
    glm::vec3 _traceOffset{0.0f};
    int _transUpdateType = NONE_TYPE;
    bool _checkedDmg = false;
    float _flyTurnRate = 1;
    float _speed = 0;
    float _acceleration = 0;
    glm::vec3 _flyDir{0, 0, 1};
    float _moveDelay = 0;
    float _timeScale = 1;
    float _timeScaleTime = 0;
    float _timeScaleDelay = 0;
    float _sumTime = 0;
    float _impactCheckInterval = 0.1f;
    float _impactCheckTimer = -1;
    bool _impactOneShot = false;
    float _timeCheckTimer = -1;
    float _timeCheckInterval = 0.1f;
    int _timeCheckTimes = 1;
    float _sceneCheckTimer = 0;
    float _sceneCheckInterval = 0.1f;
    float _shakeAmount = 0;
    float _shakeTime = 0;
    float _shakeDelay = 0;
    float _shakeFreq = 0;
    int _shakeType = 0;
    std::unique_ptr<combat::MagicSkillProcesser> effectSP;
    std::string _soundId;
    float _soundTime = 0;
    std::string _hitSoundId;
    std::optional<LinkEffectData> _linkData;
};

}  // namespace fx
