#pragma once

#include <string>

#include "foundation/HandlerList.h"

namespace actor {
class AbstractActor;
}
namespace engine {
class Behaviour;
class Object;
}  // namespace engine

namespace scene {

// What plays a scene's dramas for the drama component: it knows the scene's cutscenes by
// name, plays one on a host behaviour and tells when one starts and when it has finished.
class IDramaDirector {
public:
    // sender: the cutscene's engine object; args: the trigger actor, or none.
    using DramaHandler = void(engine::Object* sender, actor::AbstractActor* args);

    virtual ~IDramaDirector() = default;

    foundation::HandlerList<DramaHandler> DramaFinish;
    foundation::HandlerList<DramaHandler> DramaStart;

    // Takes the cutscenes of the drama object's direct children, by child name.
    virtual void init(engine::Object* dramaObject) = 0;
    // The current cutscene is playing.
    virtual bool IsPlay() const = 0;
    virtual bool containsKey(const std::string& id) const = 0;
    // False without a host, for an unknown name, and for a triggered request of a cutscene
    // played before.
    virtual bool playDrama(engine::Behaviour* host, const std::string& id,
                           actor::AbstractActor* triggerActor, bool isTrigger) = 0;
    // The cutscene at that place of the name order, from 0.
    virtual bool playDrama(engine::Behaviour* host, int index) = 0;
    virtual void skipDrama() = 0;
    virtual void skipDramaTalk() = 0;
};

}  // namespace scene
