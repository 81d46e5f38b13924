#include "engine/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/GroundGeometry.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 5;
constexpr int kMaxApproachSteps = 24;
constexpr float kTouch = 1e-4f;  // gaps this small count as touching
// A feature whose bounds stay this much farther than touching from a sweep's bounds cannot
// come within touch of it, whatever the rounding of the distances.
constexpr float kClear = 1e-3f;
// More than the rounding of a sweep's bounds at the coordinates of a map.
constexpr float kRounding = 1e-4f;
// How much wider than a move's region the large colliders are kept for (CharacterController's
// KeptLarge): a walker stays within it for a few frames.
constexpr float kKeptReach = 0.5f;

// Something a capsule can run into, in world space; `radius` rounds it (other capsules).
// `bounds` holds all of it, the rounding included. A triangle stays where its ground keeps
// it and a box among the move's boxes, so that the record stays small.
struct Feature {
    enum class Kind : std::uint8_t { Triangle, Box, Capsule } kind = Kind::Box;
    float radius = 0.0f;
    shapes::Aabb bounds;
    const shapes::Triangle* triangle = nullptr;
    const shapes::TriangleFrame* frame = nullptr;  // the triangle's, made with it
    std::size_t box = 0;
    glm::vec3 a{0.0f}, b{0.0f};
};

// The boxes of the move being made, where its box features point.
std::vector<shapes::Obb>& moveBoxes() {
    static std::vector<shapes::Obb> boxes;
    return boxes;
}

struct Contact {
    bool found = false;
    float t = 1.0f;  // share of the motion done before touching
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    Feature::Kind kind = Feature::Kind::Box;
};

shapes::Closest closestTo(const glm::vec3& a, const glm::vec3& b, const Feature& f) {
    switch (f.kind) {
        case Feature::Kind::Triangle:
            return shapes::closestSegmentTriangle(a, b, *f.triangle, *f.frame);
        case Feature::Kind::Box:
            return shapes::closestSegmentObb(a, b, moveBoxes()[f.box]);
        case Feature::Kind::Capsule:
            break;
    }
    return shapes::closestSegmentSegment(a, b, f.a, f.b);
}

// What the axis a-b with `reach` passes when swept by d, within touch: a feature whose bounds
// stay clear of it is never touched on that sweep.
[[gnu::always_inline]] inline shapes::Aabb passedBy(const glm::vec3& a, const glm::vec3& b,
                                                    float reach, const glm::vec3& d) {
    return shapes::Aabb{glm::min(a, b), glm::max(a, b)}.swept(d).grown(reach + kTouch + kClear);
}

[[gnu::always_inline]] inline bool holds(const shapes::Aabb& outer, const shapes::Aabb& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

shapes::Aabb joined(const shapes::Aabb& x, const shapes::Aabb& y) {
    return {glm::min(x.min, y.min), glm::max(x.max, y.max)};
}

// The capsule's axis a-b with `reach` (its radius and the skin) swept by d: the first
// feature it comes within reach of while closing in. The distance to a convex feature is
// convex along a straight move, so each step towards the tangent's root stays short of the
// contact, and a feature that is not being closed in on now never will be on this move.
// Features the axis already crosses are left out, so a capsule caught inside can leave.
//
// `starts` keeps, beside each feature, what the sweep reads of it where a sweep last started
// (the closest points' distance, the direction away from it and the point on it): the slides
// of a blocked move start where it stands again and again, and a crowd gives every one of
// them a dozen features to look at. A start belongs to the position its `epoch` was given
// for; the position changes, the epoch goes on and every start is made anew when read.
struct Start {
    std::uint64_t epoch = 0;
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};
struct Starts {
    std::vector<Start> of;
    std::uint64_t epoch = 0;
    bool placed = false;
    glm::vec3 a{0.0f}, b{0.0f};
    // The features every sweep from here passes, in order, with those only some pass marked:
    // listed for the epoch `listed` and the reach `listedReach`. A sweep's bounds only grow
    // with its motion, so a feature that meets them standing still meets them all; one the
    // axis crosses is left out of the list.
    struct Listed {
        std::uint32_t at;
        bool some;
    };
    std::vector<Listed> list;
    std::uint64_t listed = 0;
    float listedReach = 0.0f;

    // Forgets every start (the features are gathered anew).
    void clear() {
        of.clear();
        placed = false;
    }
    // Sweeps start at a-b from here on.
    void startAt(const glm::vec3& atA, const glm::vec3& atB) {
        if (placed && atA == a && atB == b) return;
        placed = true;
        a = atA;
        b = atB;
        ++epoch;
    }
};

// The closest points of a-b and the feature; for a triangle or a box, as the body found them
// last when it did for the same axis and shape.
template <class Shape, class Find>
shapes::Closest keptOr(const glm::vec3& a, const glm::vec3& b, const Shape& shape,
                       SweepStarts<Shape>& known, Find&& closest) {
    if (const shapes::Closest* c = known.find(a, b, shape)) return *c;
    const shapes::Closest c = closest(a, b, shape);
    known.keep(a, b, shape, c);
    return c;
}

shapes::Closest startOf(const glm::vec3& a, const glm::vec3& b, const Feature& f,
                        KeptStarts& known) {
    switch (f.kind) {
        case Feature::Kind::Triangle:
            return keptOr(a, b, *f.triangle, known.triangles,
                          [&f](const glm::vec3& p, const glm::vec3& q, const shapes::Triangle& t) {
                              return shapes::closestSegmentTriangle(p, q, t, *f.frame);
                          });
        case Feature::Kind::Box:
            return keptOr(a, b, moveBoxes()[f.box], known.boxes,
                          [](const glm::vec3& p, const glm::vec3& q, const shapes::Obb& o) {
                              return shapes::closestSegmentObb(p, q, o);
                          });
        case Feature::Kind::Capsule:
            break;
    }
    return closestTo(a, b, f);
}

// `len` is the length of d and `passed` what it passes (passedBy), as the caller has them.
Contact sweep(const glm::vec3& a, const glm::vec3& b, float reach, const glm::vec3& d, float len,
              const shapes::Aabb& passed, const std::vector<Feature>& features, Starts& starts,
              KeptStarts& known) {
    Contact best;
    if (len < 1e-7f) return best;
    const float still = 1e-6f * len;
    // The best hit so far: at the start (its normal and point kept among the starts) or
    // approached.
    bool found = false;
    float bestT = 1.0f;
    float bestNy = 0.0f;
    std::size_t bestAt = 0;
    bool fromStart = false;
    glm::vec3 approachNormal{0.0f}, approachPoint{0.0f};
    starts.of.resize(features.size());
    starts.startAt(a, b);
    // At the start, a + d * t is a itself.
    auto start = [&](std::size_t j) -> const Start& {
        Start& s = starts.of[j];
        if (s.epoch != starts.epoch) {
            const shapes::Closest c = startOf(a, b, features[j], known);
            s.epoch = starts.epoch;
            s.distance = c.distance;
            s.point = c.onSecond;
            if (c.distance > 1e-6f) s.normal = (c.onFirst - c.onSecond) / c.distance;
        }
        return s;
    };
    if (starts.listed != starts.epoch || starts.listedReach != reach) {
        starts.list.clear();
        const shapes::Aabb standing = passedBy(a, b, reach, glm::vec3(0.0f));
        for (std::size_t j = 0; j < features.size(); ++j) {
            const bool some = !standing.overlaps(features[j].bounds);
            if (!some && start(j).distance <= 1e-6f) continue;
            starts.list.push_back({static_cast<std::uint32_t>(j), some});
        }
        starts.listed = starts.epoch;
        starts.listedReach = reach;
    }
    for (const Starts::Listed& listed : starts.list) {
        const std::size_t j = listed.at;
        const Feature& f = features[j];
        if (listed.some && (!passed.overlaps(f.bounds) || start(j).distance <= 1e-6f)) continue;
        const Start& s = starts.of[j];
        const float closing = -glm::dot(s.normal, d);
        const float gap = s.distance - f.radius - reach;
        if (gap <= kTouch) {
            // Touching: a hit if still closing in. Among hits at the same moment the most
            // upward-facing wins, so standing on ground beats a wall at the feet. A crowd's
            // slides meet these again and again: the hit is kept by its place alone.
            const bool better =
                !found || 0.0f < bestT - 1e-5f || (0.0f <= bestT + 1e-5f && s.normal.y > bestNy);
            if (closing > still && better) {
                found = true;
                bestT = 0.0f;
                bestNy = s.normal.y;
                bestAt = j;
                fromStart = true;
            }
            continue;
        }
        if (closing <= still) continue;
        float t = gap / closing;
        for (int k = 1; !(t > 1.0f) && !(found && t > bestT + 1e-5f) && k < kMaxApproachSteps;
             ++k) {
            const shapes::Closest c = closestTo(a + d * t, b + d * t, f);
            if (c.distance <= 1e-6f) break;
            const glm::vec3 n = (c.onFirst - c.onSecond) / c.distance;
            const float closingHere = -glm::dot(n, d);
            const float gapHere = c.distance - f.radius - reach;
            if (gapHere <= kTouch) {
                const bool better =
                    !found || t < bestT - 1e-5f || (t <= bestT + 1e-5f && n.y > bestNy);
                if (closingHere > still && better) {
                    found = true;
                    bestT = t;
                    bestNy = n.y;
                    bestAt = j;
                    fromStart = false;
                    approachNormal = n;
                    approachPoint = c.onSecond;
                }
                break;
            }
            if (closingHere <= still) break;
            t += gapHere / closingHere;
        }
    }
    if (!found) return best;
    best.found = true;
    best.t = bestT;
    best.kind = features[bestAt].kind;
    if (fromStart) {
        best.normal = starts.of[bestAt].normal;
        best.point = starts.of[bestAt].point;
    } else {
        best.normal = approachNormal;
        best.point = approachPoint;
    }
    return best;
}

}  // namespace

CharacterController::CharacterController() = default;

WorldShape CharacterController::worldShape(const Placement& at) const {
    const glm::vec3 scale = glm::abs(at.scale);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.capsule.radius = std::fabs(radius) * std::max(scale.x, scale.z);
    const float half = std::max(std::fabs(height) * scale.y * 0.5f - s.capsule.radius, 0.0f);
    const glm::vec3 c = at.point(center);
    s.capsule.a = c - glm::vec3(0.0f, half, 0.0f);
    s.capsule.b = c + glm::vec3(0.0f, half, 0.0f);
    return s;
}

void CharacterController::teleport(const glm::vec3& position) {
    transform().setPosition(position);
    flags_ = CollisionNone;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) return CollisionNone;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionNone;
    Transform& tr = transform();
    glm::vec3 pos = tr.position();
    const glm::vec3 start = pos;
    PhysicsScene& scene = PhysicsScene::current();
    const shapes::Capsule cap = scene.capsuleNow(*this);
    const glm::vec3 offA = cap.a - pos;
    const glm::vec3 offB = cap.b - pos;
    const float skin = std::max(skinWidth, 0.0f);
    const float reach = cap.radius + skin;
    const float step = std::max(stepOffset, 0.0f);
    // Bodies share a few slope limits: the cosine of the last one asked for is kept (moves
    // run on the main thread only).
    static bool lastKnown = false;
    static float lastLimit = 0.0f;
    static float lastCos = 0.0f;
    const float limit = std::clamp(slopeLimit, 0.0f, 90.0f);
    if (!lastKnown || std::memcmp(&limit, &lastLimit, sizeof limit) != 0) {
        lastKnown = true;
        lastLimit = limit;
        lastCos = std::cos(glm::radians(limit));
    }
    const float cosLimit = lastCos;

    // A body that stands still repeats its move frame after frame (its fall onto the ground
    // under it): the same move where nothing it gathered has changed finds the same.
    auto same = [](const auto& x, const auto& y) { return shapes::sameBits(x, y); };
    if (last_.scene == &scene && same(last_.from, pos) && same(last_.motion, motion) &&
        same(last_.shape, cap) && same(last_.skinWidth, skinWidth) &&
        same(last_.stepOffset, stepOffset) && same(last_.slopeLimit, slopeLimit) &&
        last_.meets == scene.layerCollisionMask(object().layer()) &&
        scene.unchangedNear(last_.gathered, last_.meets, last_.since)) {
        last_.since = scene.changeStamp();
        tr.setPosition(last_.to);
        flags_ = last_.flags;
        return flags_;
    }
    last_.scene = nullptr;

    // What the move could touch. The features are gathered for a region that holds what the
    // straight passes sweep; a sweep that reaches beyond it (a slide, a step) gathers them
    // again for everything within the move's length (and a step) of the capsule and what that
    // sweep passes, so every sweep sees all it could touch.
    static std::vector<Feature> features;
    const Object& self = object();
    const int ownLayer = self.layer();
    const std::int32_t meets = scene.layerCollisionMask(ownLayer);
    static Starts starts;
    shapes::Aabb gathered;
    // Changes from here on are after what the gathers find.
    const std::uint64_t since = scene.changeStamp();
    // A box or a capsule met by the region, of a collider that may stop the body.
    auto takeShape = [&](const WorldShape& s, const shapes::Aabb& region) {
        switch (s.kind) {
            case WorldShape::Kind::Box: {
                const shapes::Aabb bounds = s.box.bounds();
                if (bounds.overlaps(region)) {
                    std::vector<shapes::Obb>& boxes = moveBoxes();
                    features.push_back(
                        {Feature::Kind::Box, 0.0f, bounds, nullptr, nullptr, boxes.size()});
                    boxes.push_back(s.box);
                }
                break;
            }
            case WorldShape::Kind::Capsule: {
                const shapes::Aabb bounds = s.capsule.bounds();
                if (!bounds.overlaps(region)) break;
                // Filled where it stands: a crowd gives every move a dozen of these, and a
                // whole feature made aside and copied in costs more than the rest.
                Feature& f = features.emplace_back();
                f.kind = Feature::Kind::Capsule;
                f.a = s.capsule.a;
                f.b = s.capsule.b;
                f.radius = s.capsule.radius;
                f.bounds = bounds;
                break;
            }
            case WorldShape::Kind::Ground:
                break;
        }
    };
    auto takeTriangle = [&](const shapes::Triangle& t, const shapes::TriangleFrame& frame) {
        features.push_back({Feature::Kind::Triangle, 0.0f, t.bounds(), &t, &frame});
    };
    // The collider at place i, as a gather of everything near the region takes it.
    auto take = [&](std::size_t i, const shapes::Aabb& region, const glm::vec3& regionMid,
                    float regionBall) {
        if ((scene.layerBitOf(i) & static_cast<std::uint32_t>(meets)) == 0) return;
        const Collider* c = scene.colliders()[i];
        if (c == this) return;
        auto takeAs = [&](const WorldShape& s) {
            // What lies clear of the region goes before its solidity and family are asked.
            if (s.kind == WorldShape::Kind::Capsule && !s.capsule.bounds().overlaps(region)) return;
            if (!c->isSolid() || scene.isWithin(i, self)) return;
            if (s.kind != WorldShape::Kind::Ground) {
                takeShape(s, region);
                return;
            }
            s.ground->forEachTriangle(region, [&](const shapes::Triangle& t) {
                // A large triangle's bounds meet the region far more often than the triangle
                // does; one clear of the ball around the region cannot be met.
                if (!shapes::fartherThan(regionMid, t, regionBall))
                    takeTriangle(t, s.ground->frameOf(t));
            });
        };
        // Read where the index keeps it: a crowd's neighbours lie apart in memory, and a
        // capsule's part of the shape is all its move needs of one.
        if (scene.broadPhase)
            takeAs(scene.placedShapeOf(i));
        else
            takeAs(scene.shapeOf(i));
    };
    // What the kept gather holds of the large colliders, for a region it holds: each item
    // from place k on that belongs to the collider there, taken as `take` would take it.
    auto takeKept = [&](std::size_t& k, const shapes::Aabb& region, const glm::vec3& regionMid,
                        float regionBall) {
        const KeptLarge::Item* items = large_.items.data();
        const std::uint32_t index = items[k].index;
        if (items[k].triangle == nullptr) {
            takeShape(scene.placedShapeOf(index), region);
            ++k;
            return;
        }
        // The ground's triangles whose bounds meet the region and that lie within the ball,
        // in the order the ground's own walk over the region meets them. The distance kept
        // from the kept region's middle tells most of them apart at once (the middle has moved
        // by `shift`); those it leaves within rounding of the ball's edge are tested as `take`
        // tests them.
        const float shift = glm::length(regionMid - large_.mid);
        const GroundGeometry& ground = *scene.placedShapeOf(index).ground;
        struct Met {
            std::uint64_t key;
            const KeptLarge::Item* item;
        };
        std::array<Met, KeptLarge::kItems> met;
        std::size_t n = 0;
        for (; k < large_.count && items[k].index == index; ++k) {
            const KeptLarge::Item& item = items[k];
            const shapes::Triangle& t = *item.triangle;
            if (!t.bounds().overlaps(region)) continue;
            const bool within = item.atMost + shift < regionBall ||
                                (!(item.atLeast - shift > regionBall) &&
                                 !shapes::fartherThan(regionMid, t, regionBall));
            if (within) met[n++] = {0, &item};
        }
        if (n > 1) {
            for (std::size_t j = 0; j < n; ++j)
                met[j].key = ground.visitKey(region, *met[j].item->triangle);
            std::sort(met.begin(), met.begin() + static_cast<std::ptrdiff_t>(n),
                      [](const Met& x, const Met& y) { return x.key < y.key; });
        }
        for (std::size_t j = 0; j < n; ++j)
            takeTriangle(*met[j].item->triangle, *met[j].item->frame);
    };
    // Keeps what the large colliders offer within `region`; false where the index cannot
    // answer for it.
    auto keepLarge = [&](const shapes::Aabb& region, std::uint64_t stamp) {
        large_.scene = nullptr;
        large_.count = 0;
        large_.full = false;
        const glm::vec3 regionMid = (region.min + region.max) * 0.5f;
        auto keep = [&](const KeptLarge::Item& item) {
            if (large_.count == KeptLarge::kItems) {
                large_.full = true;
                return;
            }
            large_.items[large_.count++] = item;
        };
        const bool answered = scene.forEachLargeNear(region, meets, [&](std::size_t i) {
            if ((scene.layerBitOf(i) & static_cast<std::uint32_t>(meets)) == 0) return;
            const Collider* c = scene.colliders()[i];
            if (c == this) return;
            const WorldShape& s = scene.placedShapeOf(i);
            const auto at = static_cast<std::uint32_t>(i);
            switch (s.kind) {
                case WorldShape::Kind::Capsule:
                    if (!s.capsule.bounds().overlaps(region)) return;
                    break;
                case WorldShape::Kind::Box:
                    if (!s.box.bounds().overlaps(region)) return;
                    break;
                case WorldShape::Kind::Ground:
                    break;
            }
            if (!c->isSolid() || scene.isWithin(i, self)) return;
            if (s.kind != WorldShape::Kind::Ground) {
                keep({nullptr, nullptr, at, 0.0f, 0.0f});
                return;
            }
            s.ground->forEachTriangle(region, [&](const shapes::Triangle& t) {
                const shapes::TriangleFrame& frame = s.ground->frameOf(t);
                const float distance =
                    glm::length(shapes::closestPointTriangle(regionMid, t) - regionMid);
                // Far more than the rounding of the distances where the coordinates are this
                // large, a move or two away.
                const float room =
                    1e-3f + 1e-5f * std::max({std::fabs(regionMid.x), std::fabs(regionMid.y),
                                              std::fabs(regionMid.z), frame.extent, 1.0f});
                keep({&t, &frame, at, distance + room, distance - room});
            });
        });
        if (!answered) return false;
        large_.scene = &scene;
        large_.stamp = stamp;
        large_.meets = meets;
        large_.region = region;
        large_.mid = regionMid;
        return true;
    };
    // The large colliders as kept, with the small ones gathered now, in the order of their
    // places; false where that cannot be done.
    auto gatherKept = [&](const shapes::Aabb& region, const glm::vec3& regionMid,
                          float regionBall) {
        const std::uint64_t stamp = scene.largeStamp(meets);
        if (large_.scene != &scene || large_.stamp != stamp || large_.meets != meets ||
            !holds(large_.region, region)) {
            if (!keepLarge(region.grown(kKeptReach), stamp)) return false;
        }
        if (large_.full) return false;
        std::size_t k = 0;
        const bool answered = scene.forEachSmallNear(region, meets, [&](std::size_t i) {
            while (k < large_.count && large_.items[k].index < i)
                takeKept(k, region, regionMid, regionBall);
            take(i, region, regionMid, regionBall);
        });
        if (!answered) return false;
        while (k < large_.count) takeKept(k, region, regionMid, regionBall);
        return true;
    };
    auto gather = [&](const shapes::Aabb& region) {
        gathered = region;
        features.clear();
        starts.clear();
        moveBoxes().clear();
        const glm::vec3 regionMid = (region.min + region.max) * 0.5f;
        const float regionBall = glm::length(region.max - region.min) * 0.5f + 1e-3f;
        if (gatherKept(region, regionMid, regionBall)) return;
        scene.forEachNear(region, meets,
                          [&](std::size_t i) { take(i, region, regionMid, regionBall); });
    };
    const shapes::Aabb wide = cap.bounds().grown(glm::length(motion) + step + skin + 0.01f);
    // Slides across keep within the across motion's length of the start. The first slide's
    // sweep rounds its bounds otherwise than these, by a few units in the last place, so
    // these keep a little more: a region short of it by a rounding would be gathered again,
    // wider, on nearly every move that walks.
    const float sideways = glm::length(glm::vec3(motion.x, 0.0f, motion.z));
    gather(passedBy(cap.a, cap.b, reach + sideways + kRounding, glm::vec3(0.0f))
               .swept({0.0f, motion.y, 0.0f}));

    auto sweepFrom = [&](const glm::vec3& p, const glm::vec3& d, float len) {
        const glm::vec3 a = p + offA;
        const glm::vec3 b = p + offB;
        const shapes::Aabb passed = passedBy(a, b, reach, d);
        if (!holds(gathered, passed)) gather(joined(joined(gathered, wide), passed));
        return sweep(a, b, reach, d, len, passed, features, starts, starts_);
    };
    auto sweepAlong = [&](const glm::vec3& p, const glm::vec3& d) {
        return sweepFrom(p, d, glm::length(d));
    };
    auto walkable = [&](const glm::vec3& n) { return n.y >= cosLimit - 1e-5f; };

    // Up by the step, across, and down again onto walkable ground; false leaves p alone.
    auto tryStep = [&](glm::vec3& p, const glm::vec3& across) {
        const Contact up = sweepAlong(p, {0.0f, step, 0.0f});
        const glm::vec3 raised = p + glm::vec3(0.0f, step * up.t, 0.0f);
        const Contact side = sweepAlong(raised, across);
        if (side.t * glm::length(across) < 1e-4f) return false;
        const glm::vec3 moved = raised + across * side.t;
        const float drop = (raised.y - p.y) + skin;
        const Contact down = sweepAlong(moved, {0.0f, -drop, 0.0f});
        if (!down.found || !walkable(down.normal)) return false;
        p = moved + glm::vec3(0.0f, -drop * down.t, 0.0f);
        return true;
    };

    // The move goes in three passes, as a walker's would: up (a jump), across, and down (the
    // fall that keeps it on the ground). Across, walkable ground carries it up its
    // slope, anything steeper is a wall (stepped onto when low enough); down, it stops on
    // walkable ground and slides off steeper ground.
    enum class Pass { Up, Across, Down };
    std::uint8_t flags = CollisionNone;
    auto slide = [&](glm::vec3 remaining, Pass pass) {
        bool stepped = false;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = glm::length(remaining);
            if (!(length > 1e-6f)) return;
            const Contact c = sweepFrom(pos, remaining, length);
            pos += remaining * c.t;
            if (!c.found) return;
            glm::vec3 left = remaining * (1.0f - c.t);
            const glm::vec3& n = c.normal;
            if (walkable(n)) {
                flags |= CollisionBelow;
                if (pass == Pass::Down) return;
                left -= n * std::min(glm::dot(left, n), 0.0f);
            } else if (n.y < -1e-4f) {
                flags |= CollisionAbove;
                left -= n * std::min(glm::dot(left, n), 0.0f);
            } else if (pass == Pass::Across) {
                flags |= CollisionSides;
                const float foot = pos.y + offA.y - cap.radius;
                const float rise = c.point.y - foot;
                if (!stepped && step > 0.0f && c.kind != Feature::Kind::Capsule && rise <= step &&
                    rise >= -reach) {
                    stepped = true;
                    if (tryStep(pos, left)) {
                        flags |= CollisionBelow;
                        return;
                    }
                }
                // Nothing of the move goes into a wall or up a slope too steep to walk.
                glm::vec3 flat(n.x, 0.0f, n.z);
                const float flatLen = glm::length(flat);
                flat = flatLen > 1e-6f ? flat / flatLen : n;
                left -= flat * std::min(glm::dot(left, flat), 0.0f);
                left.y = std::min(left.y, 0.0f);
            } else {
                flags |= CollisionSides;
                left -= n * std::min(glm::dot(left, n), 0.0f);
            }
            remaining = left;
        }
    };
    if (motion.y > 0.0f) slide({0.0f, motion.y, 0.0f}, Pass::Up);
    slide({motion.x, 0.0f, motion.z}, Pass::Across);
    if (motion.y < 0.0f) slide({0.0f, motion.y, 0.0f}, Pass::Down);
    tr.setPosition(pos);
    flags_ = static_cast<CollisionFlags>(flags);
    if (scene.broadPhase) {
        // Field by field: a whole record made aside and copied in stalls on its own stores.
        last_.scene = &scene;
        last_.since = since;
        last_.meets = meets;
        last_.from = start;
        last_.motion = motion;
        last_.shape = cap;
        last_.skinWidth = skinWidth;
        last_.stepOffset = stepOffset;
        last_.slopeLimit = slopeLimit;
        last_.gathered = gathered;
        last_.to = pos;
        last_.flags = flags_;
    }
    return flags_;
}

}  // namespace engine
