#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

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
class ObjectTemplate;
class Transform;
}  // namespace engine

namespace fx {

class EffectBhv;
class EffectRes;

// One use of a visual effect (a hit spark, a projectile, a buff aura, a marker), a behaviour
// on its own node, identified by a resource id. Instances come only from getEffect and end
// with dispose: an ended instance waits, inactive, in a class-wide pool by resource path
// under the node "effectPool" and is handed out again by the next request for that path.
// Counted uses (hit effects) respect the graphics setting's cap. An instance is usable at
// once; its resource arrives later and is instantiated under it. Main thread only.
//
// States: loading (no resource yet), live, draining (ended, inactive, its trails still with
// the trail proxy), idle (in the pool), destroyed.
class Effect : public engine::Behaviour {
public:
    static constexpr const char* DEFAULT_PATH = "external_res/effects/prefabs/";
    static constexpr const char* POOL_NAME = "effectPool";

    using OnResComplete = std::function<void()>;
    using OnPreLoadComplete = std::function<void()>;

    Effect();
    ~Effect() override;

    // A pooled or new instance of the effect; none when a counted request finds the cap
    // reached (the request then changes nothing). lifeTime 0 or less: no limit. A reused
    // instance stays inactive unless `active`; `detail` false hides the detail nodes.
    static Effect* getEffect(int32_t resId, float lifeTime, int32_t layer, bool active, bool detail,
                             bool bShowCount);
    // Returns the instance to the pool at once, without ending its behaviour or letting its
    // trails finish. It leaves its actor's list and the scene's projectile registry, and an
    // instance already in the pool is left alone.
    static void collectEffect(Effect* fx);
    // Empties the pool and destroys its holder with every idle instance under it; the count
    // of counted uses starts again from 0 (a scene is disposed).
    static void clearPool();
    // Loads the default-path resources of the ids one after another, then calls back.
    static void preLoadRes(const std::vector<int32_t>& ids, OnPreLoadComplete callback);
    // Logs the instances still alive, for the developer tools.
    static void ShowEffectObj();
    // The resource path of an id: its table row's path, or the default folder and the id.
    static std::string resolvePath(int32_t resId);

    // The number of live counted uses.
    static int32_t showCount();
    // Idle instances of the path.
    static std::size_t pooledCount(const std::string& path);
    // The pool's holder, none before the first request.
    static engine::Object* poolObject();

    // Ends this use: `delayTails` > 0 lets the trails run on that many seconds (the instance
    // is collected when the last one is back). Nothing when already ended.
    void dispose(float delayTails = 0);
    void setLife(float seconds) { _lifeTimer = seconds; }
    float life() const { return _lifeTimer; }
    void setLayer(int32_t layer);
    int32_t layer() const { return _layer; }
    // Colour writes of the resource's materials (alpha on or off).
    void setColorMask(bool on);
    bool colorMask() const { return _colorMask; }
    // The particle size factor.
    void setScale(float value);
    float scale() const { return _scale; }
    bool isResReady() const;
    // A solid box collider of that size standing on the node, and the node on the layer.
    void setColliderNoTrigger(float x, float y, float z, int32_t layer);
    // True while the instance sits in the pool.
    bool isIdle() const { return idle_; }

    // On an actor at the mount point of that name ("zero" or empty: the actor's own node),
    // bound there; the actor lists the effect among its own.
    Effect* mountEffect(actor::AbstractActor* target, const std::string& anchorName);
    // On an actor at the anchor of the effect's row. Bound: parented at the offset. Else at the
    // anchor's position moved by the offset, facing where the actor turns to with syncDir (the
    // offset then in the effect's own axes). The actor lists the effect among its own.
    Effect* mountEffect(actor::AbstractActor* target, bool isBind, bool syncDir,
                        glm::vec3 posOffset);
    // On a node, the same without listing; syncDir faces the node's forward direction.
    Effect* mountEffect(engine::Transform* target, bool isBind, bool syncDir, glm::vec3 posOffset);
    // As above, and the local scale set afterwards.
    Effect* mountEffect(engine::Transform* target, bool isBind, bool syncDir, glm::vec3 posOffset,
                        glm::vec3 scale);

    EffectBhv& behaviour() { return *bhv; }

    OnResComplete resComplete;
    std::shared_ptr<const data::TplEffect> tpl;
    std::shared_ptr<EffectRes> res;
    std::unique_ptr<EffectBhv> bhv;
    std::string effectResPath;
    int32_t effectID = 0;
    // A skill projectile, registered with the scene under its hit processor's key.
    bool isMagic = false;
    bool disposed = false;
    bool BShowCount = false;
    bool showDetail = true;
    // The actor whose effect list holds this instance.
    engine::Ref<actor::AbstractActor> mount;
    // False: destroyed instead of pooled.
    bool canCached = true;

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    static Effect& createInstance(int32_t resId, const std::string& path, int32_t layer,
                                  float lifeTime, bool detail);
    bool onResArrived(const std::shared_ptr<const engine::ObjectTemplate>& asset);
    void onTailCollected();
    // The counted use ends: the cap's count goes down (once, and only for a use counted since
    // the pool was last cleared).
    void uncount();
    // Leaves the actor's list and the scene's projectile registry.
    void leaveRegistries();
    void placeAt(engine::Transform& anchor, bool isBind, bool syncDir, glm::vec3 offset,
                 glm::vec3 facing, bool unitScale);

    int32_t _layer = 0;
    float _lifeTimer = 0;
    bool _colorMask = true;
    float _scale = 1;
    bool idle_ = false;
    std::uint64_t countEpoch_ = 0;
};

}  // namespace fx
