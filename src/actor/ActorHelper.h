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

    // The hero actor, or none when no hero exists.
    static Actor* getMainHero() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->source ? slot->source() : nullptr;
    }
    static void setHeroSource(HeroSource source) {
        engine::Runtime::current().singleton<Slot>().source = std::move(source);
    }

private:
    struct Slot {
        HeroSource source;
    };
};

}  // namespace actor
