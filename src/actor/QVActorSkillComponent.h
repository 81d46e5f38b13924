#pragma once

#include "actor/Actor.h"
#include "foundation/QVConcreteComponent.h"

namespace combat {
class ISkillManager;
}

namespace actor {

class Actor;

// The actor component (tag "SkillComponent") that takes the server's skill messages offered
// to the actor to the interpreter, applies the server's cool-downs to the actor's skills, and
// turns the local use-skill request into a request to the actor's skill manager.
class QVActorSkillComponent : public foundation::QVConcreteComponent<Actor> {
public:
    // Takes the actor's skill manager and listens for the four requests.
    void ready() override;
    void suspend() override {}
    void destroy() override {}

    combat::ISkillManager* skillMgr() const { return skillMgr_; }

private:
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
    void HandleG2C_Use_ChainLightSkill(foundation::QVSimulationObject* sender, const Pack& pack);
    void HandleG2C_Use_Skill(foundation::QVSimulationObject* sender, const Pack& pack);
    void HandleG2C_Skill_CD(foundation::QVSimulationObject* sender, const Pack& pack);
    void RequestUseSkill(foundation::QVSimulationObject* sender, const Pack& pack);

    combat::ISkillManager* skillMgr_ = nullptr;
};

}  // namespace actor
