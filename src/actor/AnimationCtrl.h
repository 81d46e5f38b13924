#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SkinningPlayer.h"

namespace actor {

class Actor;

// Drives the animation of one actor's models: the animators of the body, weapons and mount
// together, or, for a model skinned on the graphics card, one skinning player. A state is an
// integer code (a category, a variant digit and 1000 times a suffix number) that the animator
// tables read through the integer parameter "trigger"; movement blends through the float
// parameter "speed". It also slows or stops the animation for hit stops. The actor's proxy
// makes it on the body's first animator and steps it late in each frame.
class AnimationCtrl {
public:
    static constexpr int MOVE_STATE = 0;
    static constexpr int ATTACK_STATE = 10;
    static constexpr int SKILL_STATE = 20;
    static constexpr int DEATH_STATE = 30;
    static constexpr int JUMP_STATE = 40;
    static constexpr int HIT_STATE = 50;
    static constexpr int TURN_STATE = 60;
    static constexpr int IDLE_STATE = 70;
    static constexpr int BORN_STATE = 80;
    static constexpr int COLLECT_STATE = 90;
    static constexpr int MOUNTED_STATE = 100;
    static constexpr int GET_UP_STATE = 1;
    static constexpr int STAND_DEF_STATE = 2;

    static constexpr const char* MOVE_STATE_STR = "Base Layer.stand";
    static constexpr const char* GET_UP_STATE_STR = "Base Layer.getup";
    static constexpr const char* STAND_DEF_STATE_STR = "Base Layer.stand";
    static constexpr const char* ATTACK_STATE_STR = "Base Layer.attack";
    static constexpr const char* SKILL_STATE_STR = "Base Layer.skill";
    static constexpr const char* DEATH_STATE_STR = "Base Layer.die";
    static constexpr const char* JUMP_STATE_STR = "Base Layer.jump";
    static constexpr const char* HIT_STATE_STR = "Base Layer.hit";
    static constexpr const char* TURN_STATE_STR = "Base Layer.run";
    static constexpr const char* IDLE_STATE_STR = "Base Layer.idle";
    static constexpr const char* BORN_STATE_STR = "Base Layer.born";
    static constexpr const char* COLLECT_STATE_STR = "Base Layer.collect";
    static constexpr const char* MOUNTED_STATE_STR = "Base Layer.mounted";

    // The skinning player's clip stem for an animator clip stem; the stem itself when it has
    // none.
    static std::string_view animator2GSkName(std::string_view stem);

    // The full state name of a state code: its category's name and variant digit (the move
    // category without a digit), then "_" and the suffix number when there is one; "none" for
    // a category without a name.
    static std::string lookUpAnimName(int state);
    // The skinning player's clip of a state name: the stem after the last "." mapped to the
    // player's stem, numbered from 1 (the variant digit plus one).
    static std::string changeAnimName(std::string_view name);

    // Drives the animator too (a missing or listed one is ignored): root motion as asked,
    // always animated when asked (or when it already was), at speed 1.
    void addAnimator(Actor* actor, engine::Animator* anim, bool applyRootMotion,
                     bool applyAlwaysAni);
    void addGPUAnimator(engine::SkinningPlayer* gpuAnimator);
    void delAnimator(engine::Animator* anim);
    // Forgets the animators (the skinning player stays).
    void clearCtrl() { _animators.clear(); }

    void setState(int state);
    void playAnim(std::string_view name);
    // The movement blend: at once when mixTime is 0 or less, else over mixTime.
    void setMixValue(float value, float mixTime);
    float getCurrentMixValue() const { return _currentMixValue; }
    // The animators' speed, applied only while the first one stands; the actor's effects
    // follow the speed during a freeze that asked for it.
    void setAnimSpeed(float speed);
    // A hit stop: the speed `scale` after `delay` seconds, for `time` seconds.
    void freez(float scale, float time, float delay, bool freezFX);
    void endFreeze();

    // The first animator's state on layer 0, read once a frame.
    const engine::AnimatorStateInfo& getStateInfo();
    bool canDoHitAct();
    bool isInTransition() const;
    void applyRootMotion(bool value);

    // Once a frame, late: the blend, the trigger reset, the freeze timers.
    void update(float deltaTime);

    std::size_t animatorCount() const { return _animators.size(); }
    engine::SkinningPlayer* player() const { return _playerAnim.get(); }

private:
    static bool active(const engine::Animator& anim) { return anim.object().activeInHierarchy(); }
    engine::Animator* firstAnimator() const;
    void crossFadeMove();

    // What each frame's step reads comes first, on one line; the cached state last.
    std::vector<engine::Ref<engine::Animator>> _animators;
    engine::Ref<engine::SkinningPlayer> _playerAnim;
    bool _stateInfoRefresh = false;
    float _currentMixValue = 0;
    float _mixTime = 0;
    float _mixingTimer = 0;
    float _mixValue = -1;
    float _scaleTimer = 0;
    float _scaleDelay = 0;
    float _scaleValue = 1;
    bool _scaleFX = false;
    engine::Ref<Actor> _actor;
    engine::AnimatorStateInfo _stateInfo;
};

}  // namespace actor
