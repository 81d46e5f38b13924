#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MathHelper.h"
#include "foundation/QVSimulationObject.h"

namespace combat {
class BuffVo;
class ICombatUIManager;
class ISkillManager;
}  // namespace combat
namespace control {
class IActorCtrl;
}
namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace fx {
class Effect;
}

namespace actor {

class Actor;
class ActorVo;

// The buff component of an actor as the game data reaches it.
class AbstractActorBuffComponent {
public:
    virtual ~AbstractActorBuffComponent() = default;
    // Adds the record to the actor and starts it with its own remaining time.
    virtual void addBuff(std::shared_ptr<combat::BuffVo> buff) = 0;
    // A running buff of that template.
    virtual bool hasBuff(int32_t buffId) const { return false; }
};

// An actor as the layers below the actors see it (the game data, the scenes, the effects):
// the simulation object with its record, its overhead display, controller, skills and buffs,
// its life flags, and the operations those layers call. The actor subsystem's Actor is the
// one real kind; the defaults here do nothing, so that the lower layers' tests can fake an
// actor with only what they look at.
class AbstractActor : public foundation::QVSimulationObject {
public:
    std::shared_ptr<ActorVo> actorVo;
    combat::ICombatUIManager* CombatUIMgr = nullptr;
    control::IActorCtrl* ActCtrl = nullptr;
    combat::ISkillManager* skillMgr = nullptr;
    AbstractActorBuffComponent* BuffComponent = nullptr;
    // The hero.
    bool isMain = false;
    bool isDead = false;
    // Its skills' camera shakes and hit stops are shown.
    bool isSkillImportant = false;
    // Destroyed: its per-frame steps do nothing any more.
    bool disposed = false;
    // Its name pad, bar and click box are shown; only then can it be locked as a target.
    bool showAllClickInfo = true;
    // The attack area on the ground (width along x, height along z), at the origin.
    foundation::Rect attRect;

    // The real actor, or none for another kind.
    virtual Actor* asActor() { return nullptr; }
    engine::Object* gameObject() { return &object(); }

    // Vitals: applies a change of hit points (with syncHp >= 0 the server's value replaces
    // the result); true when the actor is dead afterwards.
    virtual bool checkHp(int64_t hpVar, int64_t syncHp, bool fly) { return isDead; }
    virtual bool checkGodHp(int64_t hpVar, int64_t syncHp, bool fly) { return isDead; }
    virtual void setMpVar(int32_t mpVar, int32_t syncMp) {}
    // Pairs of skill id and enabled flag, one per skill slot.
    virtual void updateSkill(const std::vector<int32_t>& skills) {}

    // Rebuild the wing, body model, weapon, looks, extra equipment or foot effect from the
    // record's current values.
    virtual void updateWingByWingItem() {}
    virtual void updateModelByCloth() {}
    virtual void updateWeaponByEquip() {}
    virtual void updateLooksByLooksID() {}
    virtual void updateEquip() {}
    virtual void updateFootEffectShow() {}
    virtual void UpdateFollowers(bool reAddFollower) {}
    virtual void AddPet(int32_t petId) {}
    virtual void RemovePet() {}
    virtual void ShowAllUIInfo(bool bShow) {}
    // Shows the actor (with its overhead display when showUI); hides it after `time` seconds,
    // at once for 0 (with its overhead display when hideUI).
    virtual void show(bool showUI) {}
    virtual void hide(float time, bool hideUI) {}
    virtual void applyRootMotion(bool value) {}
    // Whether the actor's first animator is in the state of that full name
    // ("Base Layer.attack0").
    virtual bool isInAnimState(const std::string& fullName) const { return false; }

    // Effects on the actor: the mount point of that name (the actor's own transform when it
    // has none; none once its object is gone), and the list of effects mounted on it.
    virtual engine::Transform* getMount(const std::string& name) { return &transform(); }
    virtual void addMagicFX(fx::Effect* fx) {}
    virtual void removeMagicFX(fx::Effect* fx) {}
    // The model's origin height; 0 without a model.
    virtual float getOriginHeight() { return 0; }

    // The game settings' calls on the actors in view: the models' shader features follow the
    // device's actor shader level again (called with light model 0); the simple quad shadow
    // goes back to its pool, or comes back, as dynamic shadows are switched on or off.
    virtual void updateShaderFeature(int lightModel) {}
    virtual void disposeShadow() {}
    virtual void initQuadShadow() {}

    // Ends the actor: at once for time 0, otherwise after `time` seconds.
    virtual void dispose(float time) {}
};

}  // namespace actor
