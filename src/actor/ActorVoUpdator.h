#pragma once

#include <memory>

namespace actor {

class Actor;
class ActorVo;

// Turns one waiting value record of a remote actor into a scene actor, by the record's kind:
// monsters, other players, NPCs, pets, guards, the flags of the three-versus-three battle,
// collectables and fairies. Every builder skips a key that has a live actor already, places
// the actor on the ground under the reported position, creates it through the factory, lets
// it enter the scene and turns it to the reported facing; the kinds differ as each builder
// says. The interpreter calls them from its step; main thread only.
class ActorVoUpdator {
public:
    // A builder: the new actor, or none when nothing was built.
    using Updator = Actor* (*)(std::shared_ptr<ActorVo> vo);

    // The builder of the record's kind; none for the hero, companions and every kind
    // without one.
    static Updator GetVoUpdator(const ActorVo& actorVo);

    static Actor* UpdateMonster(std::shared_ptr<ActorVo> vo);
    static Actor* UpdatePlayer(std::shared_ptr<ActorVo> vo);
    static Actor* UpdateNpc(std::shared_ptr<ActorVo> vo);
    static Actor* UpdatePet(std::shared_ptr<ActorVo> vo);
    static Actor* UpdateGuard(std::shared_ptr<ActorVo> vo);
    static Actor* Update3V3Flag(std::shared_ptr<ActorVo> vo);
    static Actor* UpdateCollect(std::shared_ptr<ActorVo> vo);
    static Actor* UpdateFairy(std::shared_ptr<ActorVo> vo);

    // The other player's property observers: pet, boss-owner flag, looks, foot effect,
    // spouse, server and team names, camp and the good-and-evil titles.
    static void RegisterPlayerPropertyEvent(Actor* actor);
};

}  // namespace actor
