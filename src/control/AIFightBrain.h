#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/Actor.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVGameEventManager.h"

namespace control {

// For player-versus-player play: keeps the list of the other players present in the scene
// and gives its player's AI manager the first of them as threat target whenever it has none.
// An actor component the actor factory adds to the main hero under the tag "AIFightBrain";
// the control subsystem installs the maker (Implement), and without one the hero has none.
//
// The list is shared by every instance (one per run). An instance's destruction takes out
// only its own actor's entry, and a new scene starts the list afresh.
class AIFightBrain : public foundation::QVConcreteComponent<actor::Actor> {
public:
    using Slot = engine::InstalledMaker<AIFightBrain, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    // The shared list, in the order the players entered.
    struct Entry {
        std::string id;
        engine::Ref<actor::Actor> actor;
    };
    static std::vector<Entry>& threatList();

    ~AIFightBrain() override;
    void ready() override;
    void suspend() override {}
    void destroy() override;
    void tick() override;
    void listenGameEvent();
    void listenActionEvent() {}
    void onActorEnterScene(foundation::QVSimulationObject* sender);
    void onActorLeaveScene(foundation::QVSimulationObject* sender);

private:
    void unlisten();

    foundation::QVGameEventManager::Handler _enter;
    foundation::QVGameEventManager::Handler _leave;
    bool _listening = false;
};

}  // namespace control
