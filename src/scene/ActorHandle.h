#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace actor {
class AbstractActor;
}
namespace engine {
class ComponentRegistry;
}

namespace scene {

// Binds an actor of a cutscene to an actor made for the drama. It sits on the object a
// cutscene's actor item names; the director preloads every handle of a cutscene, in the
// cutscene's order, before it starts it. A main handle stands for the hero; with isMainEx
// (main or trigger handle) the actor takes the looks the scripts put in the registry's slots
// for a drama with the players' own looks.
class ActorHandle : public engine::Cloneable<ActorHandle> {
public:
    static constexpr const char* kKind = "ActorHandle";

    // The actor resource row and move speed of the drama actor, and its weapon ("" for the
    // row's own).
    int32_t ActorResId = 0;
    int32_t Speed = 0;
    std::string weaponStr;
    bool isMain = false;
    bool isMainEx = false;
    bool isTrigger = false;
    // The drama actor's body has loaded.
    bool loaded = false;

    ActorHandle() = default;
    // For instantiate: the settings; the copy has no actor yet.
    ActorHandle(const ActorHandle& other);

    // The actor made for this handle, or none.
    actor::AbstractActor* bindActor() const;
    // The actor that triggered the drama being played, or none.
    static actor::AbstractActor* triggerActor();
    static void setTriggerActor(actor::AbstractActor* actor);

    // Makes the drama actor, hands it to the scene and waits, a frame end at a time, until
    // its body has loaded. A main handle without isMainEx makes nothing: it waits one frame.
    engine::Routine preloadActor();
    // Makes the drama actor at once, without waiting for its body, when there is none yet.
    void loadActorRunTime();

private:
    // Takes the slots' looks for a main or trigger handle with isMainEx.
    void takeSlotLooks();
    // Makes the actor and offers it to the scene; false when none could be made.
    bool make(bool waitForBody);

    engine::Ref<actor::AbstractActor> bindActor_;
};

// Registers "ActorHandle" (fields ActorResId, Speed, weaponStr, isMain, isMainEx, isTrigger)
// for the scenes' drama objects. Registering twice does nothing.
void registerDramaKinds(engine::ComponentRegistry& registry);

}  // namespace scene
