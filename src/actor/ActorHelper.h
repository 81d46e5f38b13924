#pragma once

#include "actor/AbstractActor.h"
#include "actor/AbstractActorManager.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "net/QVGameContext.h"

namespace actor {

// A small static facade over the registry and the scene's target component, for scripts,
// combat and control code. getMainHero is inline, so that the layers below the actors reach
// the hero through it.
class ActorHelper {
public:
    // The hero of the game context's registry, or none (also without a runtime).
    static AbstractActor* getMainHero() {
        if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
        net::QVGameContext* context = net::QVGameContext::Instance();
        return context ? context->getActorManager().getHero() : nullptr;
    }

    // The actor on that engine object, or none.
    static AbstractActor* getActorOf(const engine::Object& object) {
        return object.getBehaviour<AbstractActor>();
    }

    // Offers the actor to the current scene as entering it (its area-of-interest component
    // registers it).
    static void addActor(AbstractActor* actor);
    // Asks the current scene to remove the actor by its instance key; includeDead is not
    // passed on.
    static void removeActor(AbstractActor* actor, bool includeDead);
    // The locked target of the current scene's target component; none without one.
    static AbstractActor* getLockTarget();
    static void setLockTarget(AbstractActor* target);
};

}  // namespace actor
