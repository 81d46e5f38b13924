#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/Shapes.h"

namespace engine {

class Camera;
class ComponentRegistry;
class Object;

// Registers the template kinds BoxCollider, SphereCollider, CapsuleCollider,
// CharacterController and GroundGeometry (docs/packages.md).
void registerPhysicsKinds(ComponentRegistry& kinds);

// Where a query met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Object* object() const { return collider != nullptr ? &collider->object() : nullptr; }
};

// The queries of the run's colliders. Layer masks select colliders by their object's layer
// (bit n for layer n; -1 for all). Triggers are found by queries like any collider. Results
// come nearest first; hits are valid until the colliders change.
class Physics {
public:
    static constexpr std::int32_t kAllLayers = -1;
    static constexpr float kInfinity = INFINITY;

    // The first collider along the ray from `origin` in `direction` (need not be unit
    // length) within `maxDistance`. A ray starting inside a collider does not hit that one.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::int32_t layerMask = kAllLayers);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity, std::int32_t layerMask = kAllLayers);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::int32_t layerMask = kAllLayers) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    // From the camera through a point of the screen (pixels, origin bottom left), as a tap
    // aims: the ray starts on the camera's near plane.
    static bool raycastFromScreen(const Camera& camera, const glm::vec2& screenPoint,
                                  RaycastHit& hit, float maxDistance = kInfinity,
                                  std::int32_t layerMask = kAllLayers);
    // Every collider along the ray, each once (its first hit), nearest first.
    static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              std::int32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::int32_t layerMask = kAllLayers) {
        return raycastAll(ray.origin, ray.direction, maxDistance, layerMask);
    }
    // The first collider on the segment from `start` to `end`.
    static bool linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         std::int32_t layerMask = kAllLayers);
    static bool linecast(const glm::vec3& start, const glm::vec3& end,
                         std::int32_t layerMask = kAllLayers);
    // The colliders that share a point with the ball, in the order they were made.
    static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                                std::int32_t layerMask = kAllLayers);

    // The collision table: whether colliders on two layers meet at all (triggers and
    // character controllers both read it). It starts as the project's table
    // (PhysicsScene::resetLayerCollisions).
    static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool getIgnoreLayerCollision(int layer1, int layer2);
    // The layers that a collider on `layer` meets, as a mask.
    static std::int32_t layerCollisionMask(int layer);

    // One fixed step of trigger work: which bodies are inside which triggers now, and the
    // enter, stay and exit calls that follow. The frame loop runs it in every fixed step.
    static void simulate();
};

// The colliders of one run and the state of its triggers. Physics reaches it; colliders
// join and leave it as they are enabled and disabled.
//
// Triggers: in each fixed step every trigger is tested against every body it may meet (the
// collision table) whose bounds it shares a cell of a coarse grid with; a pair that touches
// now and did not in the last step gets enter, one that did gets stay, and one that touched
// then but not now (moved apart, or a side disabled or deactivated since) gets exit. The
// calls go to the listeners that are active and enabled on both objects, the trigger's side
// first, in a fixed order (trigger, then body, by the order the colliders were made). A pair
// whose collider was destroyed ends without a call. A collider whose bounds are not finite
// (scales that multiply beyond a float) takes no part. The step allocates nothing once its
// lists have grown to the scene's size.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The run's scene (made on first use).
    static PhysicsScene& current();

    const std::vector<Collider*>& colliders() const { return colliders_; }
    // The object of each collider, at the same place in its own list: scans that look at
    // layers first touch only these.
    const std::vector<const Object*>& owners() const { return owners_; }
    // Inline: every move asks it twice.
    std::int32_t layerCollisionMask(int layer) const {
        if (layer < 0 || layer >= 32) return 0;
        return static_cast<std::int32_t>(meets_[static_cast<std::size_t>(layer)]);
    }
    void setIgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool layersMeet(int layer1, int layer2) const;
    // Back to the project's table (docs/physics.md), by the layer names of the run: every
    // pair meets except that trigger areas ("Trigger", "LitTrigger") meet only the hero,
    // scene-object boxes ("SceneObject", kept for taps) stop no actor, hero walls
    // ("HeroWall") stop only the hero, and actors that must not block monsters
    // ("IgnoreMon") pass through "Role".
    void resetLayerCollisions();

    // Grid cell size (world units, x and z) for the trigger step; the default suits
    // trigger areas of a few metres.
    float triggerCellSize = 4.0f;

    void step();
    std::int64_t stepCount() const { return steps_; }

    // Queries look only at the colliders whose grid cells (x and z) the query's region or
    // ray passes, and at those too large or not placed for the grid (ground); they find
    // exactly what testing every collider finds, in the same order. False makes them test
    // every collider (for checks against the index).
    bool broadPhase = true;

    // Calls f(i) in ascending order for the place i (in colliders()) of every collider whose
    // bounds may meet `region`: a superset of those that do.
    template <class F>
    void forEachNear(const shapes::Aabb& region, F&& f) {
        forEachNear(region, Physics::kAllLayers, f);
    }
    // The same for the colliders the ray (unit direction) may meet within `maxDistance`.
    template <class F>
    void forEachAlong(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& f) {
        forEachAlong(origin, dir, maxDistance, Physics::kAllLayers, f);
    }
    // The same, but the index leaves out colliders whose object's layer is not in
    // `layerMask` where it can (f must still check the layer).
    template <class F>
    void forEachNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f);
    template <class F>
    void forEachAlong(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                      std::int32_t layerMask, F&& f);
    // forEachNear(region, layerMask, f) in two parts: the small colliders (characters'
    // bodies, which move all the time) and all the others (ground, walls, large shapes), each
    // in ascending order, which together call f for the places forEachNear calls it for.
    // False, calling nothing, where the index cannot answer for the region (forEachNear looks
    // at every collider there).
    template <class F>
    bool forEachSmallNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f);
    template <class F>
    bool forEachLargeNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f);
    // A number that changes whenever forEachLargeNear may find otherwise, or what it finds may
    // have another shape, layer, solidity, parent or place in colliders(): given anew at every
    // change but the move of a small collider that stays small. Numbers are never given twice,
    // not even by another run's scene. What moved is placed first, as a query on the layers
    // of `layerMask` places it.
    std::uint64_t largeStamp(std::int32_t layerMask) {
        placeFor(static_cast<std::uint32_t>(layerMask));
        return largeChanges_;
    }
    // The world shape of the collider at place i for one of those calls: as the index placed
    // it (the index places what moved before each), or made afresh when the index is off.
    WorldShape shapeOf(std::size_t i) const {
        const Collider* c = colliders_[i];
        return broadPhase ? c->placed_ : c->worldShape();
    }
    // The same where the index keeps it, for a caller that reads only a part of it; only
    // while `broadPhase` is on.
    const WorldShape& placedShapeOf(std::size_t i) const { return colliders_[i]->placed_; }
    // The capsule of a body's shape now, taken from the index when it holds the collider.
    // Inline, and copied from where the index keeps it: a whole shape made aside and copied
    // stalls the reads of it that follow.
    shapes::Capsule capsuleNow(const Collider& c) {
        if (!broadPhase || c.sceneIndex_ >= colliders_.size() || colliders_[c.sceneIndex_] != &c)
            return c.worldShape().capsule;
        return placedNow(c).capsule;
    }
    // For one of those calls: the layer of the collider at place i as a bit (none for layers
    // outside 0 to 31), and whether it is on `root` or below it. Both are kept beside the
    // index's records, so that a scan that leaves most colliders out reads neither their
    // objects nor those above.
    std::uint32_t layerBitOf(std::size_t i) const { return slots_[i].layerBit; }
    bool isWithin(std::size_t i, const Object& root) const;

    // A number that changes whenever a query against the layers of `layerMask` may answer
    // otherwise than before: a collider on one of them joined, left, moved (with its object or
    // one above), changed its shape, or its object changed layer. Numbers are never given
    // twice, not even by another run's scene, so an answer kept with its number holds for as
    // long as the number stays.
    std::uint64_t layersStamp(std::int32_t layerMask);
    // The object's layer was `from`: its colliders now answer queries on another layer.
    static void layerChanged(const Object& o, int from);

    // Where things change: a number, never given twice (not even by another run's scene),
    // that every change after it exceeds where the change happens. A collider placed, moved,
    // reshaped, made solid or not, put on another layer, joining or leaving, marks where its
    // shape was and where it is now; ground, very large shapes, changes of parents and of
    // the collision table mark everywhere.
    std::uint64_t changeStamp() const { return changes_; }
    // Whether `forEachNear(region, layerMask, ...)` would find the same colliders with the
    // same shapes, layers, solidity and parents as at `since` (a changeStamp of this scene):
    // nothing has been marked where the region reaches since. False also where it cannot
    // tell (a region too large or not finite, the index off).
    bool unchangedNear(const shapes::Aabb& region, std::int32_t layerMask, std::uint64_t since);

private:
    friend class Collider;
    friend class Transform;
    // Marks of changes (changeStamp): what changed in `bounds`, at the collider's placed
    // shape (before it changes), or anywhere.
    void changedIn(const shapes::Aabb& bounds);
    void changedIn(const shapes::Aabb& from, const shapes::Aabb& to);
    // Marks the change cells x0..x1 by z0..z1 (no more than their limit).
    void markCells(int x0, int z0, int x1, int z1);
    void changedAt(const Collider& c);
    void changedEverywhere();
    // A large collider (not a small one) changed: largeStamp is given anew.
    void changedLarge();
    // The collider joins or leaves the trigger step's list as it is (or is not) a body or a
    // trigger now.
    void restep(Collider& c);
    void unstep(Collider& c);
    void add(Collider& c);
    void remove(Collider& c);

    // The index: objects whose colliders (or whose children's) moved wait in moved_ until
    // the next query places them anew.
    void moved(Object& o);
    void placeMoved();
    // The shape the index holds for c, placed first where it waits.
    const WorldShape& placedNow(const Collider& c);
    // What moved, and for a query on any of `layerMask` what waits too.
    void placeFor(std::uint32_t layerMask);
    void wait(Collider& c);
    static void countWaiting(Collider& c, bool more);
    void unwait(Collider& c);
    void placeWaiting();
    void placeNow(Collider& c);
    bool waits(const Collider& c) const;
    void placeTree(Object& o, const Placement& at);
    void place(Collider& c, const Placement& at);
    void unplace(Collider& c);
    void addToCells(Collider& c);
    void removeFromCells(Collider& c);
    // Which colliders a gather near a region takes: all, or one of the two parts.
    enum class Part : std::uint8_t { All, Small, Large };
    // The cells of the index a gather near `region` looks at; false where it cannot answer.
    struct NearCells {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;      // the grids' cells
        shapes::Aabb wide;                         // the region with the cells' margin
        bool small = false;                        // whether small colliders are looked for
        int sx0 = 0, sz0 = 0, sx1 = -1, sz1 = -1;  // the small cells
    };
    bool nearCells(const shapes::Aabb& region, std::uint32_t layerMask, NearCells& n);
    bool gatherNear(const shapes::Aabb& region, std::uint32_t layerMask, Part part = Part::All);
    // The same from the index as it stands, placing nothing first.
    bool gatherPlaced(const shapes::Aabb& region, std::uint32_t layerMask, Part part);
    bool gatherAlong(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                     std::uint32_t layerMask);
    void gatherCells(int x0, int z0, int x1, int z1, std::uint32_t layerMask,
                     const shapes::Aabb* region);
    void gatherGrid(std::size_t grid, int x0, int z0, int x1, int z1, std::uint32_t layerMask,
                    const shapes::Aabb* region);
    void mark(std::uint32_t index, std::uint32_t layerMask);
    void take(std::uint32_t index);
    void placeSmall(Collider& c, const shapes::Aabb& bounds, int x0, int z0, int x1, int z1);
    void removeSmall(Collider& c);
    void gatherSmall(int x0, int z0, int x1, int z1, std::uint32_t layerMask,
                     const shapes::Aabb& region);
    // A collider joins the grid's count and its cells the extent; the extent only grows.
    void holdCells(int x0, int z0, int x1, int z1);
    void growExtent(int x0, int z0, int x1, int z1);
    void takeMarked();
    void renumberInCells(const Collider& c, std::uint32_t from, std::uint32_t to);
    void relayerInCells(Collider& c, std::uint32_t bit);
    std::size_t gridFor(std::uint32_t layerBit) const { return (layerBit & apart_) != 0 ? 1 : 0; }
    template <class F>
    void visit(bool gathered, F&& f);

    // A body or trigger as the step found it: its shape where the index keeps it (a copy of
    // each cost more than the rest of the list).
    struct Placed {
        Collider* collider;
        const WorldShape* shape;
        shapes::Aabb bounds;
    };
    struct Pair {
        std::uint64_t triggerSerial;
        std::uint64_t bodySerial;
        Ref<Collider> trigger;
        Ref<Collider> body;
    };
    enum class Call : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Call call;
        Ref<Collider> trigger;
        Ref<Collider> body;
    };
    struct CellEntry {
        std::uint64_t key;
        std::uint32_t trigger;
    };

    void collect();
    // The body or trigger as the step finds it, into `to` unless it takes no part.
    static void stepPart(Collider& c, std::vector<Placed>& to);
    void findPairs();
    void deliver();
    std::uint64_t cellKey(int x, int z) const;

    std::vector<Collider*> colliders_;
    std::vector<const Object*> owners_;
    // The bodies and the triggers among them, each in no order: what the trigger step looks
    // at (a collider's steppingAt_ is its place in the one of its kind).
    std::vector<Collider*> steppingBodies_;
    std::vector<Collider*> steppingTriggers_;
    std::vector<Collider*>& steppingOf(const Collider& c) {
        return c.isBody() ? steppingBodies_ : steppingTriggers_;
    }
    // The places of the colliders the index finds near the step's triggers.
    std::vector<std::uint32_t> nearTriggers_;
    std::array<std::uint32_t, 32> meets_;
    std::vector<Placed> triggers_;
    std::vector<Placed> bodies_;
    std::vector<std::uint32_t> largeTriggers_;
    std::vector<CellEntry> cells_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    std::int64_t steps_ = 0;
    // Per layer, the number given at the last change of a collider on it (layersStamp).
    void touchLayer(int layer);
    std::array<std::uint64_t, 32> layerStamps_;

    // A collider's entry in a grid bucket: its cells, its place in colliders() and its
    // object's layer bit, so that a gather tells the cells and layers apart without touching
    // the collider.
    struct CellRecord {
        std::int32_t x0, z0, x1, z1;
        std::uint32_t index;
        std::uint32_t layerBit;
    };
    // Per place in colliders(): its object's layer as a bit (none outside 0 to 31), whether
    // its object had no parent when the index last placed it (false while it waits), and the
    // bounds the index last placed it with while it is in the grid.
    struct Slot {
        std::uint32_t layerBit;
        bool topmost;
        shapes::Aabb bounds;
    };

    // A small collider (no wider than a small cell, half a grid cell, in x and z) has one
    // entry, in the bucket of the small cell that holds its bounds' low corner, with its
    // bounds and layer bit: a gather reads nothing else of it, and a move within its cell
    // rewrites the entry in place (its place in the bucket is kept in the collider).
    struct SmallRecord {
        shapes::Aabb bounds;
        std::uint32_t index;
        std::uint32_t layerBit;
    };

    // A grid's buckets in one array: each bucket a range of it with room to grow, so that the
    // buckets of neighbouring cells (which neighbouring places in the array hold) are read
    // in one sweep. A bucket that outgrows its room moves to the array's end with twice the
    // room; once the room left behind outweighs what the array holds, the array is laid out
    // afresh in the order of the buckets.
    template <class Record>
    class Buckets {
    public:
        struct Range {
            std::uint32_t begin = 0;
            std::uint32_t count = 0;
            std::uint32_t room = 0;
            // The layer bits of the records it has held since it was last empty: a query
            // leaves out a bucket that holds none of its layers.
            std::uint32_t layers = 0;
        };
        bool empty() const { return held_ == 0; }
        // The layer bits of what the grid has held since it was last empty.
        std::uint32_t layers() const { return layers_; }
        const Range& range(std::size_t b) const { return ranges_[b]; }
        const Record* records(const Range& r) const { return pool_.data() + r.begin; }
        Record& at(std::size_t b, std::uint32_t i) { return pool_[ranges_[b].begin + i]; }
        Record* begin(std::size_t b) { return pool_.data() + ranges_[b].begin; }
        Record* end(std::size_t b) { return begin(b) + ranges_[b].count; }
        void addLayer(std::size_t b, std::uint32_t bit) {
            ranges_[b].layers |= bit;
            layers_ |= bit;
        }
        // Its place in the bucket.
        std::uint32_t push(std::size_t b, const Record& r);
        // The last record of the bucket takes the place of the one at `i`.
        void erase(std::size_t b, std::uint32_t i);

    private:
        void grow(std::size_t b);
        void layOut();
        std::vector<Range> ranges_;
        std::vector<Record> pool_;
        std::size_t held_ = 0;
        std::size_t spare_ = 0;  // room in the array no bucket holds
        std::uint32_t layers_ = 0;
    };

    std::vector<Ref<Object>> moved_;
    // Colliders on layers that queries seldom ask for (apart_) have a grid of their own, so
    // that the other queries never read them, and wait to be placed until one asks.
    std::array<Buckets<CellRecord>, 2> grids_;
    Buckets<SmallRecord> small_;
    std::uint32_t apart_ = 0;
    std::vector<Collider*> waiting_;
    std::vector<Slot> slots_;
    std::vector<Collider*> always_;
    std::vector<std::uint32_t> candidates_;
    // The colliders a gather has taken, one bit per place in colliders(), all clear between
    // gathers.
    std::vector<std::uint64_t> marks_;
    std::size_t inGrid_ = 0;
    // The cells the grid has held since it was last empty.
    int extentX0_ = 0, extentZ0_ = 0, extentX1_ = -1, extentZ1_ = -1;

    // The last change marked in each cell of a fine grid over x and z (hashed into a fixed
    // table: cells that share a slot share their marks), and the last marked everywhere.
    std::vector<std::uint64_t> changedCells_;
    std::uint64_t changedEverywhere_ = 0;
    std::uint64_t changes_ = 0;
    std::uint64_t largeChanges_ = 0;
};

template <class F>
void PhysicsScene::visit(bool gathered, F&& f) {
    if (!gathered) {
        for (std::size_t i = 0, n = colliders_.size(); i < n; ++i) f(i);
        return;
    }
    // The candidates' colliders lie scattered over the heap: asking for them all first lets
    // their reads overlap instead of each waiting for the one before.
    for (std::uint32_t i : candidates_) {
        __builtin_prefetch(colliders_[i]);
        __builtin_prefetch(&colliders_[i]->placed_);
    }
    for (std::uint32_t i : candidates_) f(std::size_t{i});
}

template <class F>
void PhysicsScene::forEachNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f) {
    visit(gatherNear(region, static_cast<std::uint32_t>(layerMask)), f);
}

template <class F>
bool PhysicsScene::forEachSmallNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f) {
    if (!gatherNear(region, static_cast<std::uint32_t>(layerMask), Part::Small)) return false;
    visit(true, f);
    return true;
}

template <class F>
bool PhysicsScene::forEachLargeNear(const shapes::Aabb& region, std::int32_t layerMask, F&& f) {
    if (!gatherNear(region, static_cast<std::uint32_t>(layerMask), Part::Large)) return false;
    visit(true, f);
    return true;
}

template <class F>
void PhysicsScene::forEachAlong(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                std::int32_t layerMask, F&& f) {
    visit(gatherAlong(origin, dir, maxDistance, static_cast<std::uint32_t>(layerMask)), f);
}

}  // namespace engine
