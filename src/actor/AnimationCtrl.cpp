/*
 * Sends states, clips, the movement blend and the playback speed to an actor's animators, or plays
 * clips on one skinning player when the animator list is empty. setState, playAnim, setMixValue
 * and freez start something; update then carries blends and freeze timers forward and clears used
 * triggers. The player takes clip names, not codes, so lookUpAnimName and changeAnimName translate
 * for it. The state read from the first animator is cached and dropped at the end of update.
 */
#include "actor/AnimationCtrl.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actor/Actor.h"
#include "fx/Effect.h"
#include "fx/EffectRes.h"

namespace actor {

namespace {

const std::string kTrigger = "trigger";
const std::string kSpeed = "speed";
constexpr const char* kStand1 = "stand1";
constexpr const char* kRun1 = "run1";
constexpr float kMoveFade = 0.8f;
constexpr float kStateFade = 0.2f;

}  // namespace

// The result views either the static table or the caller's own text, so it must not outlive the
// argument; changeAnimName copies it at once.
std::string_view AnimationCtrl::animator2GSkName(std::string_view stem) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kNames{{
        {"jump", "born"},
        {"standup", "standby"},
        {"born", "born"},
        {"attack", "attack"},
        {"standby", "standby"},
        {"skill", "attack"},
        {"hit", "beaten"},
        {"die", "death"},
    }};
    for (const auto& [from, to] : kNames)
        if (from == stem) return to;
    return stem;
}

std::string AnimationCtrl::lookUpAnimName(int state) {
    // For example, 2013 leaves 13, which is category 10 with digit 3, and 2013 / 1000 gives the
    // suffix 2: the name is "Base Layer.attack3_2".
    const int category = (state % 1000) / 10 * 10;
    std::string name;
    switch (category) {
        case MOVE_STATE:
            name = MOVE_STATE_STR;
            break;
        case ATTACK_STATE:
        case SKILL_STATE:
        case DEATH_STATE:
        case JUMP_STATE:
        case HIT_STATE:
        case TURN_STATE:
        case IDLE_STATE:
        case BORN_STATE:
        case MOUNTED_STATE: {
            // Indexed by category / 10. The two null entries are never read: 0 is the move
            // category with its own case, and 9 is COLLECT_STATE, which falls to the default and
            // gives "none".
            static constexpr std::array<const char*, 11> kNames{
                nullptr,        ATTACK_STATE_STR, SKILL_STATE_STR,  DEATH_STATE_STR,
                JUMP_STATE_STR, HIT_STATE_STR,    TURN_STATE_STR,   IDLE_STATE_STR,
                BORN_STATE_STR, nullptr,          MOUNTED_STATE_STR};
            name = kNames[static_cast<std::size_t>(category / 10)];
            name += static_cast<char>('0' + state % 10);
            break;
        }
        default:
            return "none";
    }
    if (const int suffix = state / 1000; suffix >= 1) {
        name += '_';
        name += std::to_string(suffix);
    }
    return name;
}

std::string AnimationCtrl::changeAnimName(std::string_view name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    // Variant digits start at 0 and clip numbers at 1: "Base Layer.hit0" loses its prefix and
    // digit and becomes "beaten1". Without a digit the number stays 1, so "Base Layer.stand"
    // becomes "stand1".
    int number = 1;
    if (!name.empty() && name.back() >= '0' && name.back() <= '9') {
        number = name.back() - '0' + 1;
        name.remove_suffix(1);
    }
    std::string out(animator2GSkName(name));
    out += std::to_string(number);
    return out;
}

void AnimationCtrl::addAnimator(Actor* actor, engine::Animator* anim, bool applyRootMotion,
                                bool applyAlwaysAni) {
    // Set before the null check, so a call without an animator still renews the actor whose
    // effects setAnimSpeed scales.
    _actor = actor;
    if (anim == nullptr) return;
    const engine::Ref<engine::Animator> ref(anim);
    if (std::find(_animators.begin(), _animators.end(), ref) != _animators.end()) return;
    _animators.push_back(ref);
    anim->applyRootMotion = applyRootMotion;
    anim->cullingMode =
        applyAlwaysAni || anim->cullingMode == engine::AnimatorCullingMode::AlwaysAnimate
            ? engine::AnimatorCullingMode::AlwaysAnimate
            : engine::AnimatorCullingMode::CullUpdateTransforms;
    anim->speed = 1;
}

void AnimationCtrl::addGPUAnimator(engine::SkinningPlayer* gpuAnimator) {
    _playerAnim = gpuAnimator;
}

void AnimationCtrl::delAnimator(engine::Animator* anim) {
    if (anim == nullptr) return;
    std::erase(_animators, engine::Ref<engine::Animator>(anim));
}

engine::Animator* AnimationCtrl::firstAnimator() const {
    return _animators.empty() ? nullptr : _animators.front().get();
}

void AnimationCtrl::crossFadeMove() {
    if (engine::SkinningPlayer* player = _playerAnim.get())
        player->CrossFade(_mixValue < 1 ? kStand1 : kRun1, kMoveFade);
}

void AnimationCtrl::setState(int state) {
    // The player is used only when the list is empty, not when the listed animators are merely
    // inactive.
    if (!_animators.empty()) {
        for (const auto& ref : _animators)
            if (engine::Animator* anim = ref.get(); anim && active(*anim))
                anim->SetInteger(kTrigger, state);
        return;
    }
    engine::SkinningPlayer* player = _playerAnim.get();
    if (player == nullptr) return;
    if (state == MOVE_STATE)
        crossFadeMove();
    else
        player->CrossFade(changeAnimName(lookUpAnimName(state)), kStateFade);
}

void AnimationCtrl::playAnim(std::string_view name) {
    if (!_animators.empty()) {
        const std::string state(name);
        for (const auto& ref : _animators)
            if (engine::Animator* anim = ref.get(); anim && active(*anim)) anim->Play(state);
        return;
    }
    if (engine::SkinningPlayer* player = _playerAnim.get())
        player->CrossFade(changeAnimName(name), kStateFade);
}

void AnimationCtrl::setMixValue(float value, float mixTime) {
    if (mixTime <= 0) {
        for (const auto& ref : _animators)
            if (engine::Animator* anim = ref.get(); anim && active(*anim))
                anim->SetFloat(kSpeed, value);
        _currentMixValue = value;
        // -1 marks that no blend is running, so a timed blend can't aim at -1. Setting it here
        // also drops a blend in progress.
        _mixValue = -1;
        return;
    }
    _mixTime = _mixingTimer = mixTime;
    _mixValue = value;
}

void AnimationCtrl::setAnimSpeed(float speed) {
    for (const auto& ref : _animators) {
        engine::Animator* anim = ref.get();
        if (anim == nullptr || !anim->object().activeSelf()) continue;
        // The first animator's state decides for the whole list, and it may be the one cached
        // earlier in the frame.
        if (getStateInfo().fullPath == MOVE_STATE_STR) anim->speed = speed;
    }
    if (!_scaleFX) return;
    if (Actor* actor = _actor.get()) {
        for (fx::Effect* effect : actor->getMagicFX())
            if (effect->res) effect->res->setTimeScale(speed);
    }
}

void AnimationCtrl::freez(float scale, float time, float delay, bool freezFX) {
    // With a delay, update sets the speed when the delay runs out. With a time of 0 update's timer
    // doesn't run, so the speed holds until another call changes it.
    if (delay == 0) setAnimSpeed(scale);
    _scaleTimer = time;
    _scaleDelay = delay;
    _scaleFX = freezFX;
    _scaleValue = scale;
}

void AnimationCtrl::endFreeze() {
    setAnimSpeed(1);
    _scaleTimer = 0;
}

const engine::AnimatorStateInfo& AnimationCtrl::getStateInfo() {
    // Without an animator the flag stays false and the caller gets the last state read, or the
    // initial one. The reference is to the member, so a later refresh changes what it shows.
    if (!_stateInfoRefresh) {
        if (const engine::Animator* anim = firstAnimator()) {
            anim->readCurrentAnimatorStateInfo(0, _stateInfo);
            _stateInfoRefresh = true;
        }
    }
    return _stateInfo;
}

bool AnimationCtrl::canDoHitAct() {
    const engine::AnimatorStateInfo& info = getStateInfo();
    // True in the move state and in the first hit variant, the name that code 50 gives.
    return info.fullPath == MOVE_STATE_STR || info.fullPath == std::string_view("Base Layer.hit0");
}

bool AnimationCtrl::isInTransition() const {
    const engine::Animator* anim = firstAnimator();
    return anim != nullptr && anim->IsInTransition(0);
}

void AnimationCtrl::applyRootMotion(bool value) {
    for (const auto& ref : _animators)
        if (engine::Animator* anim = ref.get()) anim->applyRootMotion = value;
}

void AnimationCtrl::update(float deltaTime) {
    bool blended = false;
    if (_mixValue != -1) {
        _mixingTimer -= deltaTime;
        if (_mixingTimer <= 0) {
            _currentMixValue = _mixValue;
            _mixValue = -1;
        } else {
            // The step is a growing share of what is left, not of the whole way. From 0 to 1 over
            // 0.5 s in frames of 0.125 s the values are 0.25, 0.625, 0.90625 and then exactly 1
            // from the branch above.
            _currentMixValue += (_mixValue - _currentMixValue) * (1 - _mixingTimer / _mixTime);
        }
        blended = true;
    }
    if (!_animators.empty()) {
        for (const auto& ref : _animators) {
            engine::Animator* anim = ref.get();
            if (anim == nullptr || !active(*anim)) continue;
            // Once cleared the trigger stays -1: writing it again would change nothing. The
            // trigger is looked at first: most frames it is clear and the layer is not read.
            if (const int trigger = anim->GetInteger(kTrigger);
                trigger != 0 && trigger != -1 && !anim->IsInTransition(0))
                anim->SetInteger(kTrigger, -1);
            if (blended) anim->SetFloat(kSpeed, _currentMixValue);
        }
    } else if (engine::SkinningPlayer* player = _playerAnim.get();
               player && player->IsTimeAtTheEndOfLoop()) {
        // The player has no trigger to clear, so the end of a clip's loop is the cue to go back to
        // the move clips.
        crossFadeMove();
    }
    // The hit stop's time runs only once its delay is over.
    const bool delayPending = _scaleDelay > 0;
    // The flag was taken before this subtraction, so the frame that ends the delay uses up none of
    // the freeze time.
    if (delayPending) {
        _scaleDelay -= deltaTime;
        if (_scaleDelay <= 0) {
            setAnimSpeed(_scaleValue);
            _scaleDelay = 0;
        }
    }
    if (_scaleTimer > 0 && !delayPending) {
        _scaleTimer -= deltaTime;
        if (_scaleTimer <= 0) {
            setAnimSpeed(1);
            _scaleTimer = 0;
        }
    }
    // This comes last because the setAnimSpeed calls above may have filled the cache; the next
    // frame must read the state afresh.
    _stateInfoRefresh = false;
}

}  // namespace actor
