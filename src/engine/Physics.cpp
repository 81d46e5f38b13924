#include "engine/Physics.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

// Present in a runtime once its frame loop runs the physics step.
struct PhysicsStepHook {};

constexpr int kMaxCellsPerShape = 16;

// The query index: a grid over x and z, its cells folded into a fixed number of buckets, 64
// by 64, so that cells side by side along x have buckets side by side (two cells in one
// bucket, 64 cells apart, only cost a look at each other's colliders).
constexpr float kIndexCell = 2.0f;
constexpr int kBucketsAcross = 64;
constexpr std::size_t kBuckets = kBucketsAcross * kBucketsAcross;
constexpr std::uint32_t kBucketRoom = 2;  // the least room a bucket is laid out with
constexpr long kMaxIndexCells = 256;      // larger shapes are looked at by every query
constexpr long kMaxQueryCells = 1024;     // larger regions look at every collider
constexpr long kMaxRaySteps = 1024;
// Small colliders (characters' bodies) sit in cells half as wide, each once.
constexpr int kSmallPerCell = 2;
constexpr float kSmallCell = kIndexCell / kSmallPerCell;
constexpr float kSmallSize = kSmallCell - 0.05f;  // the widest small collider

// floor(v) as an int for v within the cells' clamp: what static_cast<int>(std::floor(v))
// gives, in a few instructions instead of the dozen that keep floor's own result a float.
[[gnu::always_inline]] inline int floorInt(float v) {
    const int t = static_cast<int>(v);  // towards zero: above v when v is negative
    return v < static_cast<float>(t) ? t - 1 : t;
}
// Cells are found with a margin, so rounding near a cell's edge never leaves one out.
float margin(float v) {
    return 0.01f + 1e-5f * std::fabs(v);
}
int cellBelow(float v) {
    return floorInt(std::clamp((v - margin(v)) / kIndexCell, -1e8f, 1e8f));
}
int cellAbove(float v) {
    return floorInt(std::clamp((v + margin(v)) / kIndexCell, -1e8f, 1e8f));
}
[[gnu::always_inline]] inline int smallCell(float v) {
    return floorInt(std::clamp(v / kSmallCell, -1e8f, 1e8f));
}
std::size_t bucketOf(int x, int z) {
    constexpr std::uint32_t kFold = kBucketsAcross - 1;
    return (static_cast<std::uint32_t>(z) & kFold) * kBucketsAcross +
           (static_cast<std::uint32_t>(x) & kFold);
}
// The grid of change marks: cells of half a metre, folded 128 by 128 into a table as the
// index's buckets are (cells side by side along x have slots side by side); a change over
// more cells than this marks everywhere, and a region over more is never found unchanged.
constexpr float kChangeCellsPerUnit = 2.0f;
constexpr int kChangeFoldBits = 7;
constexpr int kChangeSlotBits = 2 * kChangeFoldBits;
constexpr long kMaxChangeCells = 64;
[[gnu::always_inline]] inline int changeCell(float v) {
    return floorInt(std::clamp(v * kChangeCellsPerUnit, -1e8f, 1e8f));
}
[[gnu::always_inline]] inline std::size_t changeSlot(int x, int z) {
    constexpr std::uint32_t kFold = (1u << kChangeFoldBits) - 1;
    return (static_cast<std::uint32_t>(z) & kFold) << kChangeFoldBits |
           (static_cast<std::uint32_t>(x) & kFold);
}
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

static_assert(sizeof(shapes::Capsule) == 7 * sizeof(float) &&
                  sizeof(shapes::Obb) == 15 * sizeof(float),
              "compared as bytes");

// Two placed shapes of a collider, to the bit; ground never counts as the same.
bool sameShape(const WorldShape& x, const WorldShape& y) {
    if (x.kind != y.kind) return false;
    switch (x.kind) {
        case WorldShape::Kind::Capsule:
            return shapes::sameBits(x.capsule, y.capsule);
        case WorldShape::Kind::Box:
            return shapes::sameBits(x.box, y.box);
        case WorldShape::Kind::Ground:
            break;
    }
    return false;
}

bool shapesTouch(const WorldShape& x, const WorldShape& y) {
    using K = WorldShape::Kind;
    if (x.kind == K::Capsule && y.kind == K::Capsule) return shapes::overlaps(x.capsule, y.capsule);
    if (x.kind == K::Capsule && y.kind == K::Box) return shapes::overlaps(x.capsule, y.box);
    if (x.kind == K::Box && y.kind == K::Capsule) return shapes::overlaps(y.capsule, x.box);
    if (x.kind == K::Box && y.kind == K::Box) return shapes::overlaps(x.box, y.box);
    return false;
}

template <class F>
void notify(Object& object, F&& call) {
    // By index each time: a listener may add or remove behaviours.
    for (std::size_t i = 0; i < object.behaviourCount(); ++i) {
        Behaviour* b = object.behaviour(i);
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(b);
        if (listener == nullptr) continue;
        try {
            call(*listener);
        } catch (...) {
            Log::exception("exception in a trigger call");
        }
    }
}

bool castOne(const Collider& c, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
             RaycastHit& out) {
    shapes::RayHit h;
    if (!c.raycast(origin, dir, maxDistance, h)) return false;
    out.point = origin + dir * h.distance;
    out.normal = h.normal;
    out.distance = h.distance;
    out.collider = const_cast<Collider*>(&c);
    return true;
}

// A unit direction, or false for a zero or broken one.
bool unit(const glm::vec3& v, glm::vec3& out) {
    const float len = glm::length(v);
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    out = v / len;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- Physics

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, std::int32_t layerMask) {
    glm::vec3 dir;
    if (!unit(direction, dir) || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    RaycastHit candidate;
    PhysicsScene& scene = PhysicsScene::current();
    scene.forEachAlong(origin, dir, maxDistance, layerMask, [&](std::size_t i) {
        if ((scene.layerBitOf(i) & static_cast<std::uint32_t>(layerMask)) == 0) return;
        const Collider* c = scene.colliders()[i];
        if (castOne(*c, origin, dir, found ? hit.distance : maxDistance, candidate) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    });
    return found;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::int32_t layerMask) {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::raycastFromScreen(const Camera& camera, const glm::vec2& screenPoint, RaycastHit& hit,
                                float maxDistance, std::int32_t layerMask) {
    return raycast(camera.screenPointToRay({screenPoint, 0.0f}), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::int32_t layerMask) {
    std::vector<RaycastHit> hits;
    glm::vec3 dir;
    if (!unit(direction, dir) || !(maxDistance >= 0.0f)) return hits;
    RaycastHit candidate;
    PhysicsScene& scene = PhysicsScene::current();
    scene.forEachAlong(origin, dir, maxDistance, layerMask, [&](std::size_t i) {
        if ((scene.layerBitOf(i) & static_cast<std::uint32_t>(layerMask)) != 0 &&
            castOne(*scene.colliders()[i], origin, dir, maxDistance, candidate))
            hits.push_back(candidate);
    });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    });
    return hits;
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       std::int32_t layerMask) {
    const float length = glm::length(end - start);
    if (!(length > 0.0f)) return false;
    return raycast(start, end - start, hit, length, layerMask);
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, std::int32_t layerMask) {
    RaycastHit hit;
    return linecast(start, end, hit, layerMask);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius,
                                              std::int32_t layerMask) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    const shapes::Aabb ball{center - glm::vec3(radius), center + glm::vec3(radius)};
    PhysicsScene& scene = PhysicsScene::current();
    scene.forEachNear(ball, layerMask, [&](std::size_t i) {
        if ((scene.layerBitOf(i) & static_cast<std::uint32_t>(layerMask)) == 0) return;
        Collider* c = scene.colliders()[i];
        if (c->bounds().overlaps(ball) && c->overlapsSphere(center, radius)) out.push_back(c);
    });
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return out;
}

void Physics::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsScene::current().setIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::getIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsScene::current().layersMeet(layer1, layer2);
}

std::int32_t Physics::layerCollisionMask(int layer) {
    return PhysicsScene::current().layerCollisionMask(layer);
}

void Physics::simulate() {
    PhysicsScene::current().step();
}

// ---------------------------------------------------------------- PhysicsScene

namespace {

// The numbers of layersStamp, shared by every run's scene so that none is given twice. One
// runtime at a time uses a scene, on its thread, so the next number is a plain load and store:
// a locked increment for every collider placed would cost more than the rest of touchLayer.
std::atomic<std::uint64_t> lastStamp{0};

std::uint64_t nextStamp() {
    const std::uint64_t next = lastStamp.load(std::memory_order_relaxed) + 1;
    lastStamp.store(next, std::memory_order_relaxed);
    return next;
}

}  // namespace

PhysicsScene::PhysicsScene() : changedCells_(std::size_t{1} << kChangeSlotBits, 0) {
    layerStamps_.fill(nextStamp());
    // Above whatever another scene gave: what was kept under its numbers holds nothing here.
    changedEverywhere_ = changes_ = largeChanges_ = nextStamp();
    resetLayerCollisions();
    if (Runtime* rt = Runtime::tryCurrent()) {
        if (rt->find<PhysicsStepHook>() == nullptr) {
            rt->emplace<PhysicsStepHook>();
            rt->world().addHook(FrameHook::FixedStep, [] { Physics::simulate(); });
        }
    }
}

PhysicsScene::~PhysicsScene() {
    // Colliders outliving the scene forget it, and so do their objects and those above.
    for (Collider* c : colliders_) {
        c->sceneIndex_ = SIZE_MAX;
        c->indexed_ = Collider::Indexed::No;
        c->waiting_ = false;
        c->steppingAt_ = UINT32_MAX;
        c->nextOnObject_ = nullptr;
        Transform& t = c->object().transform();
        t.colliders_ = nullptr;
        t.queued_ = false;
        for (Transform* p = &t; p != nullptr; p = p->parent()) p->watchers_ = p->waitingBelow_ = 0;
    }
}

PhysicsScene& PhysicsScene::current() {
    return perRun<PhysicsScene>();
}

void PhysicsScene::touchLayer(int layer) {
    if (layer >= 0 && layer < 32) layerStamps_[static_cast<std::size_t>(layer)] = nextStamp();
}

std::uint64_t PhysicsScene::layersStamp(std::int32_t layerMask) {
    // What moved since the last query changes its layers' numbers as it is placed.
    placeFor(static_cast<std::uint32_t>(layerMask));
    std::uint64_t stamp = 0;
    for (auto m = static_cast<std::uint32_t>(layerMask); m != 0; m &= m - 1)
        stamp = std::max(stamp, layerStamps_[static_cast<std::size_t>(std::countr_zero(m))]);
    return stamp;
}

void PhysicsScene::changedIn(const shapes::Aabb& from, const shapes::Aabb& to) {
    const shapes::Aabb both{glm::min(from.min, to.min), glm::max(from.max, to.max)};
    if (finite(both.min) && finite(both.max)) {
        // The cells are found once, for the test and the marks.
        const int x0 = changeCell(both.min.x), x1 = changeCell(both.max.x);
        const int z0 = changeCell(both.min.z), z1 = changeCell(both.max.z);
        if (long(x1 - x0 + 1) * long(z1 - z0 + 1) <= kMaxChangeCells) {
            markCells(x0, z0, x1, z1);
            return;
        }
    }
    changedIn(from);
    changedIn(to);
}

void PhysicsScene::changedIn(const shapes::Aabb& bounds) {
    if (!finite(bounds.min) || !finite(bounds.max)) {
        changedEverywhere();
        return;
    }
    const int x0 = changeCell(bounds.min.x), x1 = changeCell(bounds.max.x);
    const int z0 = changeCell(bounds.min.z), z1 = changeCell(bounds.max.z);
    if (long(x1 - x0 + 1) * long(z1 - z0 + 1) > kMaxChangeCells) {
        changedEverywhere();
        return;
    }
    markCells(x0, z0, x1, z1);
}

void PhysicsScene::markCells(int x0, int z0, int x1, int z1) {
    changes_ = nextStamp();
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) changedCells_[changeSlot(x, z)] = changes_;
}

void PhysicsScene::changedAt(const Collider& c) {
    switch (c.indexed_) {
        case Collider::Indexed::No:
            break;
        case Collider::Indexed::Grid:
            changedLarge();
            changedIn(slots_[c.sceneIndex_].bounds);
            break;
        case Collider::Indexed::Small:
            changedIn(slots_[c.sceneIndex_].bounds);
            break;
        case Collider::Indexed::Always:
            changedEverywhere();
            break;
    }
}

void PhysicsScene::changedEverywhere() {
    changedEverywhere_ = changes_ = nextStamp();
    changedLarge();
}

void PhysicsScene::changedLarge() {
    largeChanges_ = nextStamp();
}

bool PhysicsScene::unchangedNear(const shapes::Aabb& region, std::int32_t layerMask,
                                 std::uint64_t since) {
    if (!broadPhase) return false;
    // What moved is placed first, as the gather places it.
    placeFor(static_cast<std::uint32_t>(layerMask));
    if (changedEverywhere_ > since || !finite(region.min) || !finite(region.max)) return false;
    // The gather takes what meets the region with the cells' margin.
    const float reach = std::max({std::fabs(region.min.x), std::fabs(region.min.z),
                                  std::fabs(region.max.x), std::fabs(region.max.z)});
    const shapes::Aabb wide = region.grown(margin(reach));
    const int x0 = changeCell(wide.min.x), x1 = changeCell(wide.max.x);
    const int z0 = changeCell(wide.min.z), z1 = changeCell(wide.max.z);
    if (long(x1 - x0 + 1) * long(z1 - z0 + 1) > kMaxChangeCells) return false;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            if (changedCells_[changeSlot(x, z)] > since) return false;
    return true;
}

void PhysicsScene::layerChanged(const Object& o, int from) {
    if (o.transform().colliders_ == nullptr) return;
    PhysicsScene& scene = current();
    scene.touchLayer(from);
    scene.touchLayer(o.layer());
    const std::uint32_t bit = layerBit(o.layer());
    for (Collider* c = o.transform().colliders_; c != nullptr; c = c->nextOnObject_) {
        // One that waits has its old place on its old layer: it is placed before it leaves.
        if (c->waiting_) scene.placeNow(*c);
        scene.changedAt(*c);
        scene.slots_[c->sceneIndex_].layerBit = bit;
        if (c->indexed_ == Collider::Indexed::Small) {
            const std::size_t b = bucketOf(c->cellX0_, c->cellZ0_);
            scene.small_.at(b, c->smallAt_).layerBit = bit;
            scene.small_.addLayer(b, bit);
        }
        if (c->indexed_ == Collider::Indexed::Grid) scene.relayerInCells(*c, bit);
    }
}

void PhysicsScene::add(Collider& c) {
    if (c.sceneIndex_ != SIZE_MAX) return;
    touchLayer(c.layer());
    c.sceneIndex_ = colliders_.size();
    colliders_.push_back(&c);
    owners_.push_back(&c.object());
    slots_.push_back({layerBit(c.layer()), false, {}});
    if (marks_.size() * 64 < colliders_.size()) marks_.push_back(0);
    Transform& t = c.object().transform();
    c.nextOnObject_ = t.colliders_;
    t.colliders_ = &c;
    for (Transform* p = &t; p != nullptr; p = p->parent()) ++p->watchers_;
    restep(c);
    // One that is to wait (an actor's tap box) waits from now: its object need not be queued,
    // nor its actor's tree walked for it, when what moved is next placed.
    if (waits(c)) {
        wait(c);
        return;
    }
    moved(c.object());
}

void PhysicsScene::restep(Collider& c) {
    const bool steps = c.isBody() || !c.isSolid();
    if (steps == (c.steppingAt_ != UINT32_MAX)) return;
    if (!steps) {
        unstep(c);
        return;
    }
    std::vector<Collider*>& list = steppingOf(c);
    c.steppingAt_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&c);
}

void PhysicsScene::unstep(Collider& c) {
    if (c.steppingAt_ == UINT32_MAX) return;
    std::vector<Collider*>& list = steppingOf(c);
    Collider* last = list.back();
    list[c.steppingAt_] = last;
    last->steppingAt_ = c.steppingAt_;
    list.pop_back();
    c.steppingAt_ = UINT32_MAX;
}

void PhysicsScene::remove(Collider& c) {
    const std::size_t i = c.sceneIndex_;
    if (i >= colliders_.size() || colliders_[i] != &c) return;
    touchLayer(c.layer());
    changedAt(c);
    unplace(c);
    if (c.waiting_) unwait(c);
    unstep(c);
    Transform& t = c.object().transform();
    for (Collider** link = &t.colliders_; *link != nullptr; link = &(*link)->nextOnObject_) {
        if (*link == &c) {
            *link = c.nextOnObject_;
            break;
        }
    }
    c.nextOnObject_ = nullptr;
    for (Transform* p = &t; p != nullptr; p = p->parent()) --p->watchers_;
    // Queries sort what they return, so the list's own order does not matter; a move takes
    // what it meets in that order, so the last one's new place is a change where it is.
    const std::size_t last = colliders_.size() - 1;
    if (i != last) changedAt(*colliders_[last]);
    if (i != last && colliders_[last]->indexed_ == Collider::Indexed::Grid)
        renumberInCells(*colliders_[last], static_cast<std::uint32_t>(last),
                        static_cast<std::uint32_t>(i));
    if (i != last && colliders_[last]->indexed_ == Collider::Indexed::Small) {
        const Collider& moved = *colliders_[last];
        small_.at(bucketOf(moved.cellX0_, moved.cellZ0_), moved.smallAt_).index =
            static_cast<std::uint32_t>(i);
    }
    colliders_[i] = colliders_.back();
    owners_[i] = owners_.back();
    slots_[i] = slots_.back();
    colliders_[i]->sceneIndex_ = i;
    colliders_.pop_back();
    owners_.pop_back();
    slots_.pop_back();
    c.sceneIndex_ = SIZE_MAX;
}

// ---------------------------------------------------------------- the query index

void PhysicsScene::moved(Object& o) {
    Transform& t = o.transform();
    if (t.queued_) return;
    t.queued_ = true;
    moved_.emplace_back(&o);
}

void PhysicsScene::placeMoved() {
    // Placing reads shapes only, so nothing joins the list meanwhile.
    for (const Ref<Object>& r : moved_) {
        Object* o = r.get();
        if (o == nullptr) continue;
        Transform& t = o->transform();
        t.queued_ = false;
        if (t.watchers_ != 0) placeTree(*o, Placement::of(t));
    }
    moved_.clear();
}

void PhysicsScene::placeFor(std::uint32_t layerMask) {
    placeMoved();
    if ((layerMask & apart_) != 0 && !waiting_.empty()) placeWaiting();
}

// The colliders at or below each object up the chain that wait: one more or one fewer.
void PhysicsScene::countWaiting(Collider& c, bool more) {
    for (Transform* p = &c.object().transform(); p != nullptr; p = p->parent())
        p->waitingBelow_ = more ? p->waitingBelow_ + 1 : p->waitingBelow_ - 1;
}

void PhysicsScene::wait(Collider& c) {
    if (c.waiting_) return;
    c.waiting_ = true;
    countWaiting(c, true);
    // Its object may have changed parents meanwhile.
    slots_[c.sceneIndex_].topmost = false;
    c.waitingAt_ = static_cast<std::uint32_t>(waiting_.size());
    waiting_.push_back(&c);
}

void PhysicsScene::unwait(Collider& c) {
    Collider* last = waiting_.back();
    waiting_[c.waitingAt_] = last;
    last->waitingAt_ = c.waitingAt_;
    waiting_.pop_back();
    c.waiting_ = false;
    countWaiting(c, false);
}

void PhysicsScene::placeWaiting() {
    // From the roots down, as the shape made afresh is: the same placement to the bit.
    for (Collider* c : waiting_) {
        c->waiting_ = false;
        countWaiting(*c, false);
        place(*c, Placement::of(c->object().transform()));
    }
    waiting_.clear();
}

void PhysicsScene::placeNow(Collider& c) {
    unwait(c);
    place(c, Placement::of(c.object().transform()));
}

bool PhysicsScene::isWithin(std::size_t i, const Object& root) const {
    const Object* o = owners_[i];
    if (o == &root) return true;
    // With the index off, what moved waits unplaced.
    if (broadPhase && slots_[i].topmost) return false;
    for (o = o->parent(); o != nullptr; o = o->parent())
        if (o == &root) return true;
    return false;
}

const WorldShape& PhysicsScene::placedNow(const Collider& c) {
    placeMoved();
    if (c.waiting_) placeNow(const_cast<Collider&>(c));
    return c.placed_;
}

bool PhysicsScene::waits(const Collider& c) const {
    // On a layer apart, and not ground (which keeps its triangles by its placements). One the
    // index has never held waits as well: an actor's tap box is made with its actor, and no
    // query need know where it is until one asks for its layer.
    if ((slots_[c.sceneIndex_].layerBit & apart_) == 0) return false;
    if (c.indexed_ != Collider::Indexed::No) return c.placed_.kind != WorldShape::Kind::Ground;
    // Before it is placed, ground is known by its class alone (compared, not cast: a cast
    // walks every new tap box's chain of classes).
    return typeid(c) != typeid(GroundGeometry);
}

void PhysicsScene::placeTree(Object& o, const Placement& at) {
    // Each object's placement is made once, from its parent's, for all it holds. A collider
    // that waits needs none, and is not even looked for.
    std::uint32_t below = o.transform().watchers_ - o.transform().waitingBelow_;
    for (Collider* c = o.transform().colliders_; c != nullptr; c = c->nextOnObject_) {
        if (c->waiting_) continue;
        if (waits(*c)) {
            wait(*c);
        } else {
            place(*c, at);
        }
        --below;
    }
    // The children are looked at only until every collider below has been placed. Most
    // trees end here (an actor's body, its tap box waiting): the list is not even read.
    if (below == 0) return;
    for (Object* child : o.children()) {
        if (below == 0) break;
        const Transform& t = child->transform();
        const std::uint32_t placed = t.watchers_ - t.waitingBelow_;
        if (placed == 0) continue;
        below -= placed;
        // A child whose colliders are all to wait, with none below it (an actor's tap box the
        // first time), is not placed at all.
        std::uint32_t waiting = 0;
        for (const Collider* c = t.colliders_; c != nullptr && waits(*c); c = c->nextOnObject_)
            ++waiting;
        if (waiting == t.watchers_) {
            for (Collider* c = t.colliders_; c != nullptr; c = c->nextOnObject_) wait(*c);
            continue;
        }
        placeTree(*child, at.child(t));
    }
}

void PhysicsScene::place(Collider& c, const Placement& at) {
    // A change of parents moves what lies below: it is placed anew before the next query.
    slots_[c.sceneIndex_].topmost = c.object().parent() == nullptr;
    const WorldShape shape = c.worldShape(at);
    // The shape the index holds already, to the bit, leaves every answer as it was: a
    // body's upright capsule turned about the vertical, as a walker turns before each step,
    // keeps its place and its layer's number. Ground keeps its triangles by its placements.
    if (c.indexed_ != Collider::Indexed::No && sameShape(shape, c.placed_)) return;
    touchLayer(c.layer());
    // Only a small collider that stays small leaves the large ones' answers as they were.
    if (c.indexed_ == Collider::Indexed::Grid || c.indexed_ == Collider::Indexed::Always)
        changedLarge();
    // Where it was and where it goes are marked together below, as one box where that is
    // small: a walker's step is marked once.
    const bool inCells =
        c.indexed_ == Collider::Indexed::Grid || c.indexed_ == Collider::Indexed::Small;
    const shapes::Aabb was = slots_[c.sceneIndex_].bounds;
    if (!inCells) changedAt(c);
    c.placed_ = shape;
    ++c.placements_;
    const WorldShape& s = c.placed_;
    bool always = s.kind == WorldShape::Kind::Ground;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    if (!always) {
        const shapes::Aabb b =
            s.kind == WorldShape::Kind::Capsule ? s.capsule.bounds() : s.box.bounds();
        always = !finite(b.min) || !finite(b.max);
        if (!always) {
            x0 = cellBelow(b.min.x);
            z0 = cellBelow(b.min.z);
            x1 = cellAbove(b.max.x);
            z1 = cellAbove(b.max.z);
            always = long(x1 - x0 + 1) * long(z1 - z0 + 1) > kMaxIndexCells;
        }
        if (!always) {
            slots_[c.sceneIndex_].bounds = b;
            if (inCells) {
                changedIn(was, b);
            } else {
                changedIn(b);
            }
        }
        if (!always && b.max.x - b.min.x <= kSmallSize && b.max.z - b.min.z <= kSmallSize) {
            placeSmall(c, b, x0, z0, x1, z1);
            return;
        }
    }
    if (always) {
        changedEverywhere();
        if (c.indexed_ == Collider::Indexed::Always) return;
        unplace(c);
        c.indexed_ = Collider::Indexed::Always;
        c.alwaysAt_ = static_cast<std::uint32_t>(always_.size());
        always_.push_back(&c);
        return;
    }
    if (c.indexed_ == Collider::Indexed::Grid && c.cellX0_ == x0 && c.cellZ0_ == z0 &&
        c.cellX1_ == x1 && c.cellZ1_ == z1)
        return;
    unplace(c);
    changedLarge();
    c.indexed_ = Collider::Indexed::Grid;
    c.gridOf_ = static_cast<std::uint8_t>(gridFor(slots_[c.sceneIndex_].layerBit));
    c.cellX0_ = x0;
    c.cellZ0_ = z0;
    c.cellX1_ = x1;
    c.cellZ1_ = z1;
    addToCells(c);
}

void PhysicsScene::unplace(Collider& c) {
    if (c.indexed_ == Collider::Indexed::Always) {
        Collider* last = always_.back();
        always_[c.alwaysAt_] = last;
        last->alwaysAt_ = c.alwaysAt_;
        always_.pop_back();
    } else if (c.indexed_ == Collider::Indexed::Grid) {
        removeFromCells(c);
    } else if (c.indexed_ == Collider::Indexed::Small) {
        removeSmall(c);
    }
    c.indexed_ = Collider::Indexed::No;
}

void PhysicsScene::holdCells(int x0, int z0, int x1, int z1) {
    if (inGrid_++ == 0) {
        extentX0_ = x0;
        extentZ0_ = z0;
        extentX1_ = x1;
        extentZ1_ = z1;
    } else {
        growExtent(x0, z0, x1, z1);
    }
}

void PhysicsScene::growExtent(int x0, int z0, int x1, int z1) {
    extentX0_ = std::min(extentX0_, x0);
    extentZ0_ = std::min(extentZ0_, z0);
    extentX1_ = std::max(extentX1_, x1);
    extentZ1_ = std::max(extentZ1_, z1);
}

void PhysicsScene::placeSmall(Collider& c, const shapes::Aabb& bounds, int x0, int z0, int x1,
                              int z1) {
    const int hx = smallCell(bounds.min.x);
    const int hz = smallCell(bounds.min.z);
    if (c.indexed_ == Collider::Indexed::Small && c.cellX0_ == hx && c.cellZ0_ == hz) {
        small_.at(bucketOf(hx, hz), c.smallAt_).bounds = bounds;
        // Its grid cells may have grown past the extent while its small cell stayed.
        growExtent(x0, z0, x1, z1);
        return;
    }
    unplace(c);
    c.indexed_ = Collider::Indexed::Small;
    c.cellX0_ = c.cellX1_ = hx;
    c.cellZ0_ = c.cellZ1_ = hz;
    const std::uint32_t bit = slots_[c.sceneIndex_].layerBit;
    c.smallAt_ =
        small_.push(bucketOf(hx, hz), {bounds, static_cast<std::uint32_t>(c.sceneIndex_), bit});
    holdCells(x0, z0, x1, z1);
}

void PhysicsScene::removeSmall(Collider& c) {
    const std::size_t b = bucketOf(c.cellX0_, c.cellZ0_);
    small_.erase(b, c.smallAt_);
    if (small_.begin(b) + c.smallAt_ != small_.end(b))
        colliders_[small_.at(b, c.smallAt_).index]->smallAt_ = c.smallAt_;
    --inGrid_;
}

void PhysicsScene::addToCells(Collider& c) {
    holdCells(c.cellX0_, c.cellZ0_, c.cellX1_, c.cellZ1_);
    const CellRecord record{c.cellX0_,
                            c.cellZ0_,
                            c.cellX1_,
                            c.cellZ1_,
                            static_cast<std::uint32_t>(c.sceneIndex_),
                            slots_[c.sceneIndex_].layerBit};
    Buckets<CellRecord>& grid = grids_[c.gridOf_];
    for (int z = c.cellZ0_; z <= c.cellZ1_; ++z)
        for (int x = c.cellX0_; x <= c.cellX1_; ++x) grid.push(bucketOf(x, z), record);
}

void PhysicsScene::removeFromCells(Collider& c) {
    // A collider is in its bucket once per cell of its own that falls there.
    const auto index = static_cast<std::uint32_t>(c.sceneIndex_);
    Buckets<CellRecord>& grid = grids_[c.gridOf_];
    for (int z = c.cellZ0_; z <= c.cellZ1_; ++z) {
        for (int x = c.cellX0_; x <= c.cellX1_; ++x) {
            const std::size_t b = bucketOf(x, z);
            CellRecord* first = grid.begin(b);
            CellRecord* last = grid.end(b);
            CellRecord* it = std::find_if(
                first, last, [index](const CellRecord& r) { return r.index == index; });
            if (it != last) grid.erase(b, static_cast<std::uint32_t>(it - first));
        }
    }
    --inGrid_;
}

void PhysicsScene::renumberInCells(const Collider& c, std::uint32_t from, std::uint32_t to) {
    Buckets<CellRecord>& grid = grids_[c.gridOf_];
    for (int z = c.cellZ0_; z <= c.cellZ1_; ++z) {
        for (int x = c.cellX0_; x <= c.cellX1_; ++x) {
            const std::size_t b = bucketOf(x, z);
            for (CellRecord* r = grid.begin(b); r != grid.end(b); ++r) {
                if (r->index != from) continue;
                r->index = to;
                break;
            }
        }
    }
}

void PhysicsScene::relayerInCells(Collider& c, std::uint32_t bit) {
    const std::size_t to = gridFor(bit);
    if (to != c.gridOf_) {
        // To the grid of its new layer.
        removeFromCells(c);
        c.gridOf_ = static_cast<std::uint8_t>(to);
        addToCells(c);
        return;
    }
    const auto index = static_cast<std::uint32_t>(c.sceneIndex_);
    Buckets<CellRecord>& grid = grids_[c.gridOf_];
    for (int z = c.cellZ0_; z <= c.cellZ1_; ++z) {
        for (int x = c.cellX0_; x <= c.cellX1_; ++x) {
            const std::size_t b = bucketOf(x, z);
            grid.addLayer(b, bit);
            for (CellRecord* r = grid.begin(b); r != grid.end(b); ++r)
                if (r->index == index) r->layerBit = bit;
        }
    }
}

template <class Record>
std::uint32_t PhysicsScene::Buckets<Record>::push(std::size_t b, const Record& r) {
    if (ranges_.empty()) {
        ranges_.resize(kBuckets);
        layOut();
    }
    if (ranges_[b].count == ranges_[b].room) grow(b);
    Range& range = ranges_[b];
    pool_[range.begin + range.count] = r;
    range.layers |= r.layerBit;
    layers_ |= r.layerBit;
    ++held_;
    return range.count++;
}

template <class Record>
void PhysicsScene::Buckets<Record>::erase(std::size_t b, std::uint32_t i) {
    Range& range = ranges_[b];
    Record* records = pool_.data() + range.begin;
    records[i] = records[range.count - 1];
    if (--range.count == 0) range.layers = 0;
    if (--held_ == 0) layers_ = 0;
}

template <class Record>
void PhysicsScene::Buckets<Record>::grow(std::size_t b) {
    Range& range = ranges_[b];
    const std::uint32_t room = range.room * 2;
    if (range.begin + range.room == pool_.size()) {
        // The last bucket grows where it lies.
        pool_.resize(range.begin + room);
    } else if (spare_ + range.room > held_ + kBuckets) {
        // Laid out afresh, every bucket has room for one more.
        layOut();
        return;
    } else {
        const auto at = static_cast<std::uint32_t>(pool_.size());
        pool_.resize(at + room);
        std::copy_n(pool_.begin() + range.begin, range.count, pool_.begin() + at);
        spare_ += range.room;
        range.begin = at;
    }
    range.room = room;
}

template <class Record>
void PhysicsScene::Buckets<Record>::layOut() {
    // Each bucket with room for half as many again as it holds, and at least the least room.
    std::size_t total = 0;
    for (Range& r : ranges_)
        total += std::max(kBucketRoom, std::bit_ceil(r.count + r.count / 2 + 1));
    std::vector<Record> fresh;
    // With as much room again for the buckets that outgrow theirs and move to the end: a lay
    // out that left none would have the first of them copy the whole array, as happens right
    // after the first lay out, when a scene's colliders are first placed.
    fresh.reserve(2 * total);
    fresh.resize(total);
    std::size_t at = 0;
    for (Range& r : ranges_) {
        std::copy_n(pool_.begin() + r.begin, r.count, fresh.begin() + at);
        r.begin = static_cast<std::uint32_t>(at);
        r.room = std::max(kBucketRoom, std::bit_ceil(r.count + r.count / 2 + 1));
        at += r.room;
    }
    pool_.swap(fresh);
    spare_ = 0;
}

// Takes the collider at `index` among the candidates once.
inline void PhysicsScene::mark(std::uint32_t index, std::uint32_t layerMask) {
    // The query would pass over a collider on another layer: it need not see it at all.
    if ((slots_[index].layerBit & layerMask) == 0) return;
    take(index);
}

inline void PhysicsScene::take(std::uint32_t index) {
    std::uint64_t& word = marks_[index >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (index & 63u);
    if ((word & bit) != 0) return;
    word |= bit;
    candidates_.push_back(index);
}

// The candidates in the order of their places, and the marks clear.
void PhysicsScene::takeMarked() {
    // A move's gather takes a handful: sorted in place, as a general sort would.
    if (candidates_.size() <= 16) {
        for (std::size_t i = 1; i < candidates_.size(); ++i) {
            const std::uint32_t v = candidates_[i];
            std::size_t j = i;
            for (; j > 0 && candidates_[j - 1] > v; --j) candidates_[j] = candidates_[j - 1];
            candidates_[j] = v;
        }
    } else {
        std::sort(candidates_.begin(), candidates_.end());
    }
    for (const std::uint32_t i : candidates_) marks_[i >> 6] = 0;
}

void PhysicsScene::gatherCells(int x0, int z0, int x1, int z1, std::uint32_t layerMask,
                               const shapes::Aabb* region) {
    for (std::size_t g = 0; g < grids_.size(); ++g)
        if ((grids_[g].layers() & layerMask) != 0) gatherGrid(g, x0, z0, x1, z1, layerMask, region);
    if (region != nullptr || (small_.layers() & layerMask) == 0) return;
    // A ray's step: the small colliders whose bounds, with the cells' margin, reach its cells.
    const float lo[2] = {static_cast<float>(x0) * kIndexCell, static_cast<float>(z0) * kIndexCell};
    const float hi[2] = {static_cast<float>(x1 + 1) * kIndexCell,
                         static_cast<float>(z1 + 1) * kIndexCell};
    const float pad =
        2.0f *
        margin(std::max({std::fabs(lo[0]), std::fabs(lo[1]), std::fabs(hi[0]), std::fabs(hi[1])}));
    const shapes::Aabb cells{{lo[0] - pad, -FLT_MAX, lo[1] - pad},
                             {hi[0] + pad, FLT_MAX, hi[1] + pad}};
    gatherSmall(x0 * kSmallPerCell - 1, z0 * kSmallPerCell - 1, x1 * kSmallPerCell + 1,
                z1 * kSmallPerCell + 1, layerMask, cells);
}

void PhysicsScene::gatherGrid(std::size_t grid, int x0, int z0, int x1, int z1,
                              std::uint32_t layerMask, const shapes::Aabb* region) {
    const Buckets<CellRecord>& cells = grids_[grid];
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const auto& range = cells.range(bucketOf(x, z));
            if ((range.layers & layerMask) == 0) continue;
            const CellRecord* records = cells.records(range);
            for (std::uint32_t k = 0; k < range.count; ++k) {
                const CellRecord& r = records[k];
                // Others sharing the bucket from cells far away are left out here, and so
                // are those on layers the query passes over and those whose bounds stay
                // clear of the region. The first tests are taken together: most records fail
                // one of them, in no order a branch could learn.
                const bool near = (r.x0 <= x1) & (r.x1 >= x0) & (r.z0 <= z1) & (r.z1 >= z0) &
                                  ((r.layerBit & layerMask) != 0);
                if (!near) continue;
                if (region != nullptr && !slots_[r.index].bounds.overlaps(*region)) continue;
                take(r.index);
            }
        }
    }
}

void PhysicsScene::gatherSmall(int x0, int z0, int x1, int z1, std::uint32_t layerMask,
                               const shapes::Aabb& region) {
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const auto& range = small_.range(bucketOf(x, z));
            if ((range.layers & layerMask) == 0) continue;
            const SmallRecord* records = small_.records(range);
            for (std::uint32_t k = 0; k < range.count; ++k) {
                // Others sharing the bucket from cells far away stay clear of the region.
                const SmallRecord& r = records[k];
                if ((r.layerBit & layerMask) != 0 && r.bounds.overlaps(region)) take(r.index);
            }
        }
    }
}

bool PhysicsScene::nearCells(const shapes::Aabb& region, std::uint32_t layerMask, NearCells& n) {
    if (!finite(region.min) || !finite(region.max)) return false;
    n.x0 = cellBelow(region.min.x);
    n.z0 = cellBelow(region.min.z);
    n.x1 = cellAbove(region.max.x);
    n.z1 = cellAbove(region.max.z);
    if (long(n.x1 - n.x0 + 1) * long(n.z1 - n.z0 + 1) > kMaxQueryCells) return false;
    n.small = false;
    if (inGrid_ == 0) return true;
    // With the cells' margin, so that bounds placed through the parents' placements and
    // bounds made afresh (which round apart) both meet it where either meets the region.
    const float reach = std::max({std::fabs(region.min.x), std::fabs(region.min.z),
                                  std::fabs(region.max.x), std::fabs(region.max.z)});
    n.wide = region.grown(margin(reach));
    // The margin follows the farthest coordinate, so a region far out along one axis is
    // widened along the other too: past the cells' limit, look at every collider.
    n.small = (small_.layers() & layerMask) != 0;
    n.sx0 = smallCell(n.wide.min.x) - 1;
    n.sz0 = smallCell(n.wide.min.z) - 1;
    n.sx1 = smallCell(n.wide.max.x);
    n.sz1 = smallCell(n.wide.max.z);
    return !(n.small && long(n.sx1 - n.sx0 + 1) * long(n.sz1 - n.sz0 + 1) >
                            kMaxQueryCells * kSmallPerCell * kSmallPerCell);
}

bool PhysicsScene::gatherNear(const shapes::Aabb& region, std::uint32_t layerMask, Part part) {
    if (!broadPhase) return false;
    placeFor(layerMask);
    return gatherPlaced(region, layerMask, part);
}

bool PhysicsScene::gatherPlaced(const shapes::Aabb& region, std::uint32_t layerMask, Part part) {
    NearCells n;
    if (!nearCells(region, layerMask, n)) return false;
    candidates_.clear();
    if (inGrid_ != 0) {
        if (part != Part::Small)
            gatherCells(std::max(n.x0, extentX0_), std::max(n.z0, extentZ0_),
                        std::min(n.x1, extentX1_), std::min(n.z1, extentZ1_), layerMask, &n.wide);
        // A small collider reaches at most one small cell above the one its low corner is in.
        if (part != Part::Large && n.small)
            gatherSmall(n.sx0, n.sz0, n.sx1, n.sz1, layerMask, n.wide);
    }
    if (part != Part::Small)
        for (const Collider* c : always_)
            mark(static_cast<std::uint32_t>(c->sceneIndex_), layerMask);
    takeMarked();
    return true;
}

bool PhysicsScene::gatherAlong(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                               std::uint32_t layerMask) {
    if (!broadPhase) return false;
    placeFor(layerMask);
    if (!finite(origin) || !finite(dir) || std::isnan(maxDistance)) return false;
    candidates_.clear();
    if (inGrid_ != 0) {
        // The part of the ray over the cells the grid holds (one cell wider all round).
        const float lo[2] = {(extentX0_ - 1) * kIndexCell, (extentZ0_ - 1) * kIndexCell};
        const float hi[2] = {(extentX1_ + 2) * kIndexCell, (extentZ1_ + 2) * kIndexCell};
        const float o[2] = {origin.x, origin.z};
        const float d[2] = {dir.x, dir.z};
        float t0 = 0.0f;
        float t1 = maxDistance;
        bool over = true;
        for (int k = 0; k < 2 && over; ++k) {
            if (d[k] == 0.0f) {
                over = o[k] >= lo[k] && o[k] <= hi[k];
                continue;
            }
            float a = (lo[k] - o[k]) / d[k];
            float b = (hi[k] - o[k]) / d[k];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            over = t0 <= t1;
        }
        if (over) {
            const float across = std::sqrt(d[0] * d[0] + d[1] * d[1]);
            if (across == 0.0f) {
                gatherCells(cellBelow(origin.x), cellBelow(origin.z), cellAbove(origin.x),
                            cellAbove(origin.z), layerMask, nullptr);
            } else {
                if (!std::isfinite(t1)) {
                    takeMarked();
                    return false;
                }
                // In steps of at most one cell across, each step's cells with the margin.
                const double steps = std::ceil(double(t1 - t0) * across / kIndexCell) + 1.0;
                if (!(steps <= double(kMaxRaySteps))) {
                    takeMarked();
                    return false;
                }
                const int n = static_cast<int>(steps);
                const float dt = (t1 - t0) / static_cast<float>(n);
                for (int k = 0; k < n; ++k) {
                    const float ta = t0 + dt * static_cast<float>(k);
                    const float tb = k + 1 == n ? t1 : t0 + dt * static_cast<float>(k + 1);
                    const float xa = origin.x + dir.x * ta, xb = origin.x + dir.x * tb;
                    const float za = origin.z + dir.z * ta, zb = origin.z + dir.z * tb;
                    gatherCells(cellBelow(std::min(xa, xb)), cellBelow(std::min(za, zb)),
                                cellAbove(std::max(xa, xb)), cellAbove(std::max(za, zb)), layerMask,
                                nullptr);
                }
            }
        }
    }
    for (const Collider* c : always_) mark(static_cast<std::uint32_t>(c->sceneIndex_), layerMask);
    takeMarked();
    return true;
}

void PhysicsScene::resetLayerCollisions() {
    meets_.fill(0xffffffffu);
    changedEverywhere();
    const Layers& names = Layers::shared();
    auto ignore = [&](std::string_view a, std::string_view b) {
        const int la = names.nameToLayer(a);
        const int lb = names.nameToLayer(b);
        if (la >= 0 && lb >= 0) setIgnoreLayerCollision(la, lb, true);
    };
    static constexpr std::string_view kActors[] = {"Role", "Hero", "IgnoreMon", "Drama"};
    for (std::string_view area : {"Trigger", "LitTrigger"}) {
        const int la = names.nameToLayer(area);
        if (la < 0) continue;
        const int hero = names.nameToLayer("Hero");
        for (int l = 0; l < 32; ++l)
            if (l != hero) setIgnoreLayerCollision(la, l, true);
    }
    for (std::string_view actor : kActors) {
        ignore(actor, "SceneObject");
        if (actor != "Hero") ignore(actor, "HeroWall");
    }
    ignore("IgnoreMon", "Role");

    // The layers that meet no actor's: the queries of moves, the most frequent, never ask for
    // them (they hold the boxes kept for taps), so they are kept apart.
    std::uint32_t apart = 0;
    bool actors = false;
    for (std::string_view actor : kActors) {
        const int la = names.nameToLayer(actor);
        if (la < 0) continue;
        apart = actors ? apart & ~meets_[static_cast<std::size_t>(la)]
                       : ~meets_[static_cast<std::size_t>(la)];
        actors = true;
    }
    if (apart != apart_) {
        // Those that wait do so for the layers apart until now.
        placeWaiting();
        apart_ = apart;
    }
}

void PhysicsScene::setIgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::warn("layer collision of {} and {} refused: layers are 0 to 31", layer1, layer2);
        return;
    }
    auto set = [&](int a, int b) {
        auto& m = meets_[static_cast<std::size_t>(a)];
        if (ignore) {
            m &= ~(1u << b);
        } else {
            m |= 1u << b;
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    changedEverywhere();
}

bool PhysicsScene::layersMeet(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return (meets_[static_cast<std::size_t>(layer1)] >> layer2 & 1u) != 0;
}

std::uint64_t PhysicsScene::cellKey(int x, int z) const {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
}

void PhysicsScene::step() {
    ++steps_;
    placeMoved();
    collect();
    findPairs();
    deliver();
}

void PhysicsScene::collect() {
    triggers_.clear();
    bodies_.clear();
    // One on a layer apart that has turned body or trigger may wait: it is placed now. The
    // shapes then stay where the index keeps them: nothing is placed again until the step has
    // found its pairs.
    for (std::size_t k = 0; k < waiting_.size();) {
        Collider* c = waiting_[k];
        if (c->steppingAt_ == UINT32_MAX) {
            ++k;
            continue;
        }
        placeNow(*c);  // takes it out of the list, at k
    }
    for (Collider* c : steppingTriggers_) stepPart(*c, triggers_);
    if (triggers_.empty()) return;
    // The pairs are put in order afterwards: the list's own order does not matter. Only the
    // bodies whose bounds may meet a trigger's take part: the index finds them near each
    // trigger (what it holds is placed, as above), so that a map's few triggers do not read
    // every walker's collider each step.
    nearTriggers_.clear();
    bool found = broadPhase;
    for (std::size_t t = 0; found && t < triggers_.size(); ++t) {
        found = gatherPlaced(triggers_[t].bounds, ~0u, Part::All);
        if (found)
            nearTriggers_.insert(nearTriggers_.end(), candidates_.begin(), candidates_.end());
    }
    if (!found) {
        // The index cannot answer for a trigger: every body is looked at. The colliders lie
        // scattered over the heap: each is asked for a few ahead of its turn, so that the
        // reads overlap instead of each waiting for the one before.
        constexpr std::size_t kAhead = 8;
        for (std::size_t k = 0, n = steppingBodies_.size(); k < n; ++k) {
            if (k + kAhead < n) {
                __builtin_prefetch(steppingBodies_[k + kAhead]);
                __builtin_prefetch(&steppingBodies_[k + kAhead]->placed_);
            }
            stepPart(*steppingBodies_[k], bodies_);
        }
        return;
    }
    std::sort(nearTriggers_.begin(), nearTriggers_.end());
    nearTriggers_.erase(std::unique(nearTriggers_.begin(), nearTriggers_.end()),
                        nearTriggers_.end());
    for (const std::uint32_t i : nearTriggers_) {
        Collider* c = colliders_[i];
        if (c->steppingAt_ != UINT32_MAX && c->isBody()) stepPart(*c, bodies_);
    }
}

void PhysicsScene::stepPart(Collider& c, std::vector<Placed>& to) {
    const WorldShape& shape = c.placed_;
    if (shape.kind == WorldShape::Kind::Ground) return;
    Placed p{&c, &shape,
             shape.kind == WorldShape::Kind::Capsule ? shape.capsule.bounds() : shape.box.bounds()};
    // Bounds that are not numbers (scales that multiply beyond a float) touch nothing and
    // have no cell in the grid.
    if (!finite(p.bounds.min) || !finite(p.bounds.max)) return;
    to.push_back(p);
}

void PhysicsScene::findPairs() {
    const float inv = 1.0f / (triggerCellSize > 0.0f ? triggerCellSize : 4.0f);
    auto cellOf = [inv](float v) { return floorInt(std::clamp(v * inv, -1e9f, 1e9f)); };
    struct Range {
        int x0, x1, z0, z1;
        long count() const { return long(x1 - x0 + 1) * long(z1 - z0 + 1); }
    };
    auto rangeOf = [&](const shapes::Aabb& b) {
        return Range{cellOf(b.min.x), cellOf(b.max.x), cellOf(b.min.z), cellOf(b.max.z)};
    };

    cells_.clear();
    largeTriggers_.clear();
    // The cells any trigger in the grid holds: a body clear of them looks up none.
    Range held{1, 0, 1, 0};
    for (std::uint32_t i = 0; i < triggers_.size(); ++i) {
        const Range r = rangeOf(triggers_[i].bounds);
        if (r.count() > kMaxCellsPerShape) {
            largeTriggers_.push_back(i);
            continue;
        }
        if (held.x0 > held.x1) {
            held = r;
        } else {
            held = {std::min(held.x0, r.x0), std::max(held.x1, r.x1), std::min(held.z0, r.z0),
                    std::max(held.z1, r.z1)};
        }
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) cells_.push_back({cellKey(x, z), i});
    }
    std::sort(cells_.begin(), cells_.end(), [](const CellEntry& a, const CellEntry& b) {
        return a.key != b.key ? a.key < b.key : a.trigger < b.trigger;
    });

    current_.clear();
    auto test = [this](const Placed& t, const Placed& b) {
        Collider& tc = *t.collider;
        Collider& bc = *b.collider;
        if (&tc.object() == &bc.object()) return;
        if (!layersMeet(tc.layer(), bc.layer())) return;
        if (!t.bounds.overlaps(b.bounds) || !shapesTouch(*t.shape, *b.shape)) return;
        current_.push_back({tc.serial(), bc.serial(), Ref<Collider>(&tc), Ref<Collider>(&bc)});
    };
    for (const Placed& b : bodies_) {
        const Range br = rangeOf(b.bounds);
        if (br.count() > kMaxCellsPerShape) {
            for (const Placed& t : triggers_) test(t, b);
            continue;
        }
        const bool meetsHeld = held.x0 <= held.x1 && br.x0 <= held.x1 && br.x1 >= held.x0 &&
                               br.z0 <= held.z1 && br.z1 >= held.z0;
        for (int z = br.z0; meetsHeld && z <= br.z1; ++z) {
            for (int x = br.x0; x <= br.x1; ++x) {
                const std::uint64_t key = cellKey(x, z);
                auto it =
                    std::lower_bound(cells_.begin(), cells_.end(), key,
                                     [](const CellEntry& e, std::uint64_t k) { return e.key < k; });
                for (; it != cells_.end() && it->key == key; ++it) {
                    const Placed& t = triggers_[it->trigger];
                    // A pair that shares several cells is tested in the first one only.
                    const Range tr = rangeOf(t.bounds);
                    if (x != std::max(tr.x0, br.x0) || z != std::max(tr.z0, br.z0)) continue;
                    test(t, b);
                }
            }
        }
        for (std::uint32_t i : largeTriggers_) test(triggers_[i], b);
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) {
        return a.triggerSerial != b.triggerSerial ? a.triggerSerial < b.triggerSerial
                                                  : a.bodySerial < b.bodySerial;
    });
}

void PhysicsScene::deliver() {
    events_.clear();
    auto before = [](const Pair& a, const Pair& b) {
        return a.triggerSerial != b.triggerSerial ? a.triggerSerial < b.triggerSerial
                                                  : a.bodySerial < b.bodySerial;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
            events_.push_back({Call::Exit, previous_[i].trigger, previous_[i].body});
            ++i;
        } else if (i == previous_.size() || before(current_[j], previous_[i])) {
            events_.push_back({Call::Enter, current_[j].trigger, current_[j].body});
            ++j;
        } else {
            events_.push_back({Call::Stay, current_[j].trigger, current_[j].body});
            ++i;
            ++j;
        }
    }
    std::swap(previous_, current_);

    for (const Event& e : events_) {
        // Each side in turn, as long as both colliders still exist.
        for (int side = 0; side < 2; ++side) {
            Collider* trigger = e.trigger.get();
            Collider* body = e.body.get();
            if (trigger == nullptr || body == nullptr) break;
            Collider& self = side == 0 ? *trigger : *body;
            Collider& other = side == 0 ? *body : *trigger;
            if (!self.object().activeInHierarchy()) continue;
            notify(self.object(), [&](TriggerListener& l) {
                switch (e.call) {
                    case Call::Enter:
                        l.onTriggerEnter(other);
                        break;
                    case Call::Stay:
                        l.onTriggerStay(other);
                        break;
                    case Call::Exit:
                        l.onTriggerExit(other);
                        break;
                }
            });
        }
    }
}

}  // namespace engine
