#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/Actor.h"
#include "foundation/QVConcreteComponent.h"

namespace combat {
class BuffMgr;
class BuffVo;
}  // namespace combat

namespace actor {

class Actor;

// The actor component (tag "buffComponent") that fits the actor's buff manager to the
// actor's life: it makes buff records from ids, starts them, counts them down each frame,
// ends them when they run out, clears them on death and on a scene change (the hero's are
// carried over through the game data), and forwards display and disposal to the manager.
class QVActorBuffComponent : public foundation::QVConcreteComponent<Actor>,
                             public AbstractActorBuffComponent {
public:
    QVActorBuffComponent();
    ~QVActorBuffComponent() override;

    // Makes the manager for the actor.
    void init(Actor* actor);
    void ready() override {}
    void suspend() override {}
    combat::BuffMgr* BuffMgr() const { return buffMgr_.get(); }

    // A buff of the template for leftTime seconds; nothing on a dead actor or for an unknown
    // template. showText has no effect.
    void addBuff(int32_t buffId, float leftTime, bool showText);
    void addBuff(std::shared_ptr<combat::BuffVo> buff) override;
    // Starts every record the manager holds (a remote player built with its buffs).
    void startBuffInVo();
    void startBuffList(const std::vector<std::shared_ptr<combat::BuffVo>>& list);
    bool hasBuff(int32_t buffId) const override;
    // Among the records whose template has a show name, the one with the most time left.
    combat::BuffVo* FindAShowingBuff() const;
    void removeBuff(int32_t buffId);
    // Ends and removes every record of the state bit.
    void removeBuffState(int32_t state);
    void removeAllBuff_dead();
    void removeAllBuff_scene();
    // The per-frame step: records count down, and those run out (not forever) end.
    void updateBuff(float deltaTime);
    // Clears the effects of every record; the records stay.
    void destroy() override;
    void Dispose();
    void PlayAllDisplay();

private:
    // Ends and removes every record of bucket b, and clears its bit.
    void endBucket(std::size_t b);
    std::size_t bucketIndex(int32_t state) const;

    std::unique_ptr<combat::BuffMgr> buffMgr_;
};

}  // namespace actor
