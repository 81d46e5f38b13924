#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"

namespace actor {

class AbstractActor;

// The scene's area-of-interest component as the scene and the settings reach it: it turns
// the server's area-of-interest messages into actors, and the scene steps it, hands it the
// NPCs it builds and clears it when the scene goes; the settings have it apply a changed
// display setting to the actors in view. The actor subsystem supplies the component
// (Create); until then a scene has none.
class QVAOIComponent : public foundation::QVConcreteComponent<scene::SceneBase> {
public:
    static constexpr const char* kTag = "AOIComponent";
    using Slot = engine::InstalledMaker<QVAOIComponent, std::shared_ptr<QVAOIComponent>()>;
    using Maker = Slot::Maker;

    // A new component of the actor subsystem's kind, or none without one installed.
    static std::shared_ptr<QVAOIComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    // The component of the current scene; none without a live scene or when it has none.
    static QVAOIComponent* current() {
        scene::AbstractScene* scene = scene::LevelManager::existingScene();
        return scene ? dynamic_cast<QVAOIComponent*>(scene->getComponent(kTag)) : nullptr;
    }

    // Registers an actor that has been built and enters the scene.
    virtual void enterScene(AbstractActor* actor) = 0;
    // Removes every actor (with disposal) and clears the sets of the kinds.
    virtual void removeAll(bool isChangeScene) = 0;
    // The live actor with that instance id when the id is in the set of that kind, or none.
    virtual AbstractActor* getActor(int32_t type, const std::string& id) = 0;
    // The per-frame step the scene calls with the unscaled frame time.
    virtual void update(float deltaTime) = 0;

    // A display setting changed: applies it again to the actors in view (the limit on shown
    // other players, monsters, pets, companions).
    virtual void setMaxPlayerShow() {}
    virtual void setMonsterShow() {}
    virtual void setPartnerShow() {}
    virtual void setShenqiShow() {}
    // Calls `callback` for every live actor of the area-of-interest list (all kinds), in the
    // list's order; nothing without actors.
    virtual void lookupActors(const std::function<void(AbstractActor&)>& callback) {}
};

}  // namespace actor
