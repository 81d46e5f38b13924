#pragma once

#include <functional>
#include <utility>

#include "actor/Actor.h"
#include "engine/Runtime.h"

namespace actor {

// Reaches the hero. The game context's actor manager installs where the hero comes from;
// until then (and without a runtime) there is no hero.
class ActorHelper {
public:
    using HeroSource = std::function<Actor*()>;
    using ActorLookup = std::function<Actor*(const engine::Object&)>;

    // The hero actor, or none when no hero exists.
    static Actor* getMainHero() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->source ? slot->source() : nullptr;
    }
    static void setHeroSource(HeroSource source) {
        engine::Runtime::current().singleton<Slot>().source = std::move(source);
    }

    // The actor whose engine object that is, or none. The actor subsystem installs the lookup;
    // until then no object has an actor.
    static Actor* getActorOf(const engine::Object& object) {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->lookup ? slot->lookup(object) : nullptr;
    }
    static void setActorLookup(ActorLookup lookup) {
        engine::Runtime::current().singleton<Slot>().lookup = std::move(lookup);
    }

private:
    struct Slot {
        HeroSource source;
        ActorLookup lookup;
    };
};

}  // namespace actor
