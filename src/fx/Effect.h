#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace actor {
class AbstractActor;
}
namespace data {
struct TplEffect;
}
namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace fx {

// One use of a visual effect, a behaviour on its own engine object, identified by a resource
// id. Instances come only from getEffect and end with dispose; an ended instance that can be
// cached waits, inactive, in a pool by resource path for the next request of that path.
// Counted uses respect the game's cap on hit effects. Main thread only.
//
// What this build has: the pool, the cap, the life timer, mounting on actors and objects and
// the dispose sequence. The effect resource and the effect's own behaviour (movement, hits,
// trails) are not built yet: an instance has no resource, so it is destroyed, not pooled,
// when it ends.
class Effect : public engine::Behaviour {
public:
    static constexpr const char* DEFAULT_PATH = "external_res/effects/prefabs/";

    // A pooled or new instance of the effect; none when a counted request finds the cap
    // reached. lifeTime 0 or less: no limit.
    static Effect* getEffect(int32_t resId, float lifeTime, int32_t layer, bool active, bool detail,
                             bool bShowCount);
    // Empties the pool and destroys its holder with every idle instance under it.
    static void clearPool();
    // The resource path of an id: its table row's path, or the default path and the id.
    static std::string resolvePath(int32_t resId);
    // The number of live counted uses.
    static int32_t showCount();

    // Ends this use; delayTails > 0 would let the trails finish that long.
    void dispose(float delayTails = 0);
    void setLife(float seconds) { _lifeTimer = seconds; }
    float life() const { return _lifeTimer; }

    // On an actor: at the anchor of the effect's row (the actor's own object for "zero", an
    // empty anchor or no row). Bound: parented at the offset. Else at the anchor's position
    // moved by the offset (in the effect's axes, facing the actor's direction, with syncDir).
    // The actor lists the effect among its own.
    Effect* mountEffect(actor::AbstractActor* target, bool isBind, bool syncDir,
                        glm::vec3 posOffset);
    // On an object, the same without listing.
    Effect* mountEffect(engine::Transform* target, bool isBind, bool syncDir, glm::vec3 posOffset);
    Effect* mountEffect(engine::Transform* target, bool isBind, bool syncDir, glm::vec3 posOffset,
                        glm::vec3 scale);

    std::shared_ptr<const data::TplEffect> tpl;
    std::string effectResPath;
    int32_t effectID = 0;
    bool disposed = false;
    bool BShowCount = false;
    bool showDetail = true;
    // False: destroyed instead of pooled.
    bool canCached = true;
    // The actor whose effect list holds this instance.
    engine::Ref<actor::AbstractActor> mount;

protected:
    void onUpdate() override;

private:
    static Effect& createInstance(int32_t resId, const std::string& path, int32_t layer,
                                  float lifeTime, bool detail);
    static void collectEffect(Effect* fx);
    void placeAt(engine::Transform& anchor, bool isBind, bool syncDir, glm::vec3 offset,
                 glm::vec3 forward);

    int32_t _layer = 0;
    float _lifeTimer = 0;
    bool _colorMask = true;
};

}  // namespace fx
