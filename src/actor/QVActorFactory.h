#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "engine/PerRun.h"
#include "scene/SceneObjectData.h"

namespace actor {

class Actor;

// The actor factory's creators as the scenes reach them; the actor subsystem's set-up
// installs its one.
class QVActorFactoryImplement {
public:
    virtual ~QVActorFactoryImplement() = default;
    // A new value record with its construction values.
    virtual std::shared_ptr<ActorVo> newActorVo() = 0;
    // The player actor of the record (the hero when isMain), not yet registered.
    virtual AbstractActor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) = 0;
    // The NPC of a scene NPC record, placed on the ground; none when its row is missing.
    virtual AbstractActor* instNpc(const scene::SceneObjectData& npcRefData) = 0;
    // An actor of a drama, of the actor resource row resTpl; `loaded` is called once its
    // body has loaded. Not registered: the scene takes it when it is offered.
    virtual AbstractActor* instDramaRole(int32_t resTpl, int32_t speed,
                                         std::function<void(AbstractActor*)> loaded,
                                         const std::string& weaponStr) {
        return nullptr;
    }
};

// The creators of actors, one per kind. Each takes a new actor, gives it its record and
// instance key, initialises it with its controller kind, layer and shader, places it and adds
// the components and settings of its kind. None registers the actor: the caller does.
//
// newActorVo, the three-argument instPlayer and instNpc of a scene record are inline and go
// through the installed implementation (the actor subsystem's set-up installs the one that
// calls the creators below), so that the scenes reach them; without one nothing is built.
class QVActorFactory {
public:
    using LoadComplete = std::function<void(Actor*)>;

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
    static AbstractActor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) {
        auto impl = Implement();
        return impl ? impl->instPlayer(std::move(vo), isMain, combatUI) : nullptr;
    }
    static AbstractActor* instNpc(const scene::SceneObjectData& npcRefData) {
        auto impl = Implement();
        return impl ? impl->instNpc(npcRefData) : nullptr;
    }

    // The light model of actors: 3 when the actor shader level is 0, else 0.
    static int getLightModel();
    // "drama" and the next number of the run's counter (the first is 1).
    static std::string getDramaLocalId();

    static Actor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI,
                             LoadComplete callback, int lightModel);
    static Actor* instRemoteRole(std::shared_ptr<ActorVo> vo, float x, float y, float z,
                                 bool showBloodBar, LoadComplete callback);
    static Actor* instMonster(std::shared_ptr<ActorVo> vo, LoadComplete callback);
    static Actor* instNpc(std::shared_ptr<ActorVo> vo);
    // The NPC of a scene record: none when its row is missing.
    static Actor* buildNpc(const scene::SceneObjectData& npcRefData);
    static Actor* instStatueRole(std::shared_ptr<ActorVo> actorVo, float px, float py, float pz,
                                 float rx, float ry, float rz);
    static Actor* instDramaRole(int32_t resTpl, int32_t speed, LoadComplete callback,
                                const std::string& weaponStr);
    // None, with a script error line, when the resource row is missing.
    static Actor* instShowCharacter(int32_t tplId, int32_t weaponId, int32_t wingResId,
                                    int32_t mountId, int32_t fxId, int32_t footEffectId,
                                    int32_t LightModel, const std::string& shader,
                                    LoadComplete callback, int32_t looos_ID, bool attachUI);
    static Actor* instTestRole(int32_t resTpl, bool isMain, bool initCombatUI);
};

}  // namespace actor
