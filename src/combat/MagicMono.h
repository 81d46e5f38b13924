#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/SceneBase.h"

namespace actor {
class AbstractActor;
}

namespace combat {

class ISkillVo;

// A magic object a skill places in the scene (the trap objects derive from it). The current
// scene keeps the placed ones in its magic registry, where the server's reports find them by
// object id; ending one takes it out of that registry.
class MagicMono : public engine::Behaviour {
public:
    int32_t skillMode = 0;
    int32_t obj_id = 0;

    // The skill that placed it; the base keeps nothing.
    virtual void setSkillData(actor::AbstractActor* caster, ISkillVo* vo) {}
    // Ends the object: it leaves the current scene's magic registry.
    virtual void dispose() {
        auto* scene = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
        if (scene::QVSceneObjectComponent* objects =
                scene ? scene->getSceneObjectComponent() : nullptr)
            objects->removeSceneMagic(this);
    }
};

}  // namespace combat
