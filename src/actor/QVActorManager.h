#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actor/AbstractActorManager.h"
#include "engine/Ref.h"

namespace actor {

class Actor;

// The registry of the actors of the current scene: the live actors by instance key, the
// hero, the corpses kept for a while, the dead waiting for their destruction and the drama
// actors. The game context makes the one instance (once the actor subsystem's set-up has
// installed it) and hands it out; the scene's area-of-interest component registers, removes
// and reports the deaths of the actors. Main thread only.
//
// The registry holds handles: an actor destroyed by other means reads as absent and is
// skipped. The three lists are the run's, shared by every registry of the run.
class QVActorManager : public AbstractActorManager {
public:
    // The registry of the game context; a context made without the actor subsystem's set-up
    // has none, which is a programming error here.
    static QVActorManager& Instance();

    QVActorManager();
    ~QVActorManager() override;

    Actor* getHeroActor() const;
    // Registers the hero, makes it the one hero, fires "Actor_HeroActive" and points the
    // camera and the sound at it.
    void activeHero(AbstractActor* hero) override;
    // Keeps the hero's floored position, releases the camera, clears the hero and fires
    // "Actor_HeroDeactive".
    void deactiveHero() override;
    void syncPlayerVo() override;
    // Registers the actor under its instance key; a taken key keeps the first actor.
    void addActor(AbstractActor* actor) override;
    AbstractActor* findActor(const std::string& actorId) override;
    void removeAll(bool includeMain) override;

    void clearDramaActor();
    void addDramaActor(Actor* actor);
    void removeActor(Actor* actor, bool isDispose);
    void removeActor(const std::string& actorId, bool isDispose);
    Actor* getActor(const std::string& actorId) const;
    Actor* getActor(const std::string& actorId, bool includeDeath) const;
    Actor* getDeadActor(const std::string& instId) const;
    Actor* getTmpDeadActor(const std::string& instId) const;
    void onRoleDead(Actor* actor, bool des);
    void onRoleDes(Actor* actor);
    void onRoleRevive(Actor* actor);
    Actor* getActorByRoleId(int32_t roleId) const;
    Actor* getActorByObjId(int32_t objId) const;
    void SetAnimPlayerResId(int32_t index, const std::string& resId);
    // Counts the changes of the registered actors by key (for caches of looked-up actors).
    std::uint64_t changes() const { return changes_; }
    std::string GetAnimPlayerResId(int32_t index) const override;

    // The live registered actors (snapshots, in no particular order).
    std::vector<Actor*> actors() const;
    std::size_t actorCount() const;
    std::vector<Actor*> deadList() const;
    std::vector<Actor*> tmpDeadList() const;
    std::vector<Actor*> dramaList() const;

private:
    // Keeps the hero's floored position when there is one, and clears the hero.
    void deactiveHeroAt(std::optional<glm::vec3> at);

    std::unordered_map<std::string, engine::Ref<Actor>> actorDict;
    std::uint64_t changes_ = 0;
    std::map<int32_t, std::string> animPlayerResIdList;
};

}  // namespace actor
