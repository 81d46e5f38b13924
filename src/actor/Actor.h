#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorVo.h"

namespace engine {
class Object;
}
namespace foundation {
class QVPropertyDictionary;
}

namespace combat {
class ICombatUIManager;
class SkillManager;
}  // namespace combat
namespace control {
class ActorCtrl;
}

namespace actor {

class QVActorBuffComponent;

// An actor of the scene, as far as the global game data and the scene controllers reach it:
// its record, its overhead display, controller, skills and buffs, and the operations that
// keep its presentation in step with its record. The operations with a body do nothing
// until the actor subsystem's kind of actor does them.
class Actor {
public:
    virtual ~Actor() = default;

    std::shared_ptr<ActorVo> actorVo;
    combat::ICombatUIManager* CombatUIMgr = nullptr;
    control::ActorCtrl* ActCtrl = nullptr;
    combat::SkillManager* skillMgr = nullptr;
    QVActorBuffComponent* BuffComponent = nullptr;

    // Adds the change to hp, caps it at hp_max, sets it to syncHp when that is 0 or more,
    // floors it at 0; fly shows a rise as a floating number for the hero.
    virtual bool checkHp(int64_t hpVar, int64_t syncHp, bool fly) = 0;
    virtual bool checkGodHp(int64_t hpVar, int64_t syncHp, bool fly) = 0;
    virtual void setMpVar(int32_t mpVar, int32_t syncMp) = 0;
    virtual void updateSkill(const std::vector<int32_t>& skills) = 0;
    // Rebuild the wing, body model, weapon, looks, artifact equipment or foot effect from the
    // record's current values.
    virtual void updateWingByWingItem() = 0;
    virtual void updateModelByCloth() = 0;
    virtual void updateWeaponByEquip() = 0;
    virtual void updateLooksByLooksID() = 0;
    virtual void updateEquip() = 0;
    virtual void updateFootEffectShow() = 0;
    virtual void UpdateFollowers(bool reAddFollower) = 0;
    virtual void AddPet(int32_t petId) = 0;
    virtual void RemovePet() = 0;
    virtual void ShowAllUIInfo(bool bShow) = 0;

    // The actor's engine object; none while it has none.
    virtual engine::Object* gameObject() const { return nullptr; }
    // Whether the actor's animators apply root motion.
    virtual void applyRootMotion(bool value) {}
    // Makes the dictionary the actor's property dictionary.
    virtual void setPropertyDictionary(std::shared_ptr<foundation::QVPropertyDictionary> pd) {}
    // Whether the actor's first animator is in the state of that full name
    // ("Base Layer.attack0").
    virtual bool isInAnimState(const std::string& fullName) const { return false; }
};

}  // namespace actor
