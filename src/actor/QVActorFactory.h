#pragma once

#include <memory>
#include <utility>

#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "engine/PerRun.h"
#include "scene/SceneObjectData.h"

namespace actor {

// The actor factory's creators as the scenes reach them; the actor subsystem installs its
// factory's one.
class QVActorFactoryImplement {
public:
    virtual ~QVActorFactoryImplement() = default;
    // A new value record of the actor subsystem's kind, with its construction values.
    virtual std::shared_ptr<ActorVo> newActorVo() = 0;
    // The player actor of the record (the hero when isMain), not yet registered.
    virtual Actor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) = 0;
    // The NPC of a scene NPC record, placed on the ground; none when its row is missing.
    virtual Actor* instNpc(const scene::SceneObjectData& npcRefData) = 0;
};

// The static front of the actor factory. Without an installed implementation (or without a
// runtime) nothing can be built: no record, no actor.
class QVActorFactory {
public:
    static void Implement(std::shared_ptr<QVActorFactoryImplement> implementation) {
        engine::InstalledSlot<QVActorFactoryImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<QVActorFactoryImplement> Implement() {
        return engine::InstalledSlot<QVActorFactoryImplement>::get();
    }

    static std::shared_ptr<ActorVo> newActorVo() {
        auto impl = Implement();
        return impl ? impl->newActorVo() : nullptr;
    }
    static Actor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) {
        auto impl = Implement();
        return impl ? impl->instPlayer(std::move(vo), isMain, combatUI) : nullptr;
    }
    static Actor* instNpc(const scene::SceneObjectData& npcRefData) {
        auto impl = Implement();
        return impl ? impl->instNpc(npcRefData) : nullptr;
    }
};

}  // namespace actor
