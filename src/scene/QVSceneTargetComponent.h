#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "foundation/QVConcreteComponent.h"
#include "fx/Effect.h"
#include "scene/SceneBase.h"

namespace actor {
class AbstractActor;
}

namespace scene {

// The scene component that holds the actor the hero has locked as its target: it marks the
// target with a ring effect that follows it, shows its name pad and hit-point bar, and tells
// the scripts which target the target panel shows ("UpdateTargetHPBar", "UpdatePlayerTarget",
// "LostTarget", "LostPlayerTarget"). A target whose actor is destroyed reads as none.
class QVSceneTargetComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    static constexpr const char* kTag = "SceneTargetComponent";
    // The ring effects: other monsters, bosses, any other kind.
    static constexpr int32_t MONSTER_EFFECT = 10333332;
    static constexpr int32_t BOSS_EFFECT = 10333334;
    static constexpr int32_t OTHER_EFFECT = 10333331;

    void ready() override {}
    void suspend() override {}

    actor::AbstractActor* getLockTarget() const { return lockTarget_.get(); }
    // Locks, changes or (with none) clears the target. A target that shows no click
    // information cannot be locked; when it is the current one the lock is cleared.
    void setLockTarget(actor::AbstractActor* target);
    // The actor goes away: when it is the locked target, the hero's controller drops it and
    // the hero's manual control hears it (which clears the lock here); without a hero the
    // lock is cleared at once.
    void disposeLockTarget(actor::AbstractActor* actor);

    static int32_t getTargetEffectId(actor::AbstractActor* target);
    // Makes the ring of that effect for a target that shows click information, sized to its
    // attack area (half the width, for a wide target that is no boss).
    void createLockEffect(actor::AbstractActor* target, int32_t effectId);
    // Makes the ring when there is none, or replaces it when the target needs another one.
    void checkLockEffect(actor::AbstractActor* target);
    fx::Effect* lockFX() const { return lockFX_.get(); }

private:
    void disposeLockEffect();

    engine::Ref<actor::AbstractActor> lockTarget_;
    engine::Ref<fx::Effect> lockFX_;
    int32_t lockFXId_ = 0;
};

}  // namespace scene
