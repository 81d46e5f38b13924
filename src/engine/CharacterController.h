#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <glm/vec3.hpp>

#include "engine/Collider.h"

namespace engine {

class PhysicsScene;

// Which sides a move touched something on.
enum CollisionFlags : std::uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// The closest points between a body's axis and the ground triangles (or boxes) its last
// sweeps started from, with what they were found for. A walker's step starts where its last
// fall ended, to the bit, most of the time: the answer is taken again for exactly the same
// axis and shape. Inline: a move looks at every start it makes.
template <class Shape>
class SweepStarts {
public:
    const shapes::Closest* find(const glm::vec3& a, const glm::vec3& b, const Shape& s) const {
        // To the bit: the answer is a function of exactly these. The ends kept apart are read
        // first, all in one line, newest first: a walker's fall starts where it has never
        // been, and its next step where its last fall ended.
        for (std::uint8_t k = 1; k <= count_; ++k) {
            const std::size_t i = (next_ + kEntries - k) % kEntries;
            if (!shapes::sameBits(from_[i], a)) continue;
            const Entry& e = entries_[i].entry;
            if (shapes::sameBits(e.b, b) && shapes::sameBits(e.shape, s)) return &e.closest;
        }
        return nullptr;
    }
    void keep(const glm::vec3& a, const glm::vec3& b, const Shape& s, const shapes::Closest& c) {
        // In place of the oldest.
        from_[next_] = a;
        entries_[next_].entry = {b, s, c};
        next_ = static_cast<std::uint8_t>((next_ + 1) % kEntries);
        if (count_ < kEntries) ++count_;
    }

private:
    static constexpr std::size_t kEntries = 4;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float) &&
                      (sizeof(Shape) == sizeof(shapes::Triangle) ||
                       sizeof(Shape) == sizeof(shapes::Obb)),
                  "compared as bytes");
    struct Entry {
        glm::vec3 b;
        Shape shape;
        shapes::Closest closest;
    };
    // The entries and their first ends are read only once kept: a new body leaves them
    // unwritten (a body is made with every actor, and a fresh one sweeps from nothing).
    union Kept {
        Kept() {}
        Entry entry;
    };
    std::array<glm::vec3, kEntries> from_;  // each entry's a
    std::uint8_t count_ = 0;
    std::uint8_t next_ = 0;
    std::array<Kept, kEntries> entries_;
};
static_assert(sizeof(shapes::Triangle) == 9 * sizeof(float) &&
                  sizeof(shapes::Obb) == 15 * sizeof(float),
              "compared as bytes");

// What a body keeps of its last sweeps' starts, by the kind of shape they started from.
struct KeptStarts {
    SweepStarts<shapes::Triangle> triangles;
    SweepStarts<shapes::Obb> boxes;
};

// An upright capsule that moves its object with collide-and-slide against the solid
// colliders and the ground (not triggers, not its own object's colliders, nor layers the
// collision table keeps apart from its own). It is the body that enters triggers.
//
// The capsule is `height` long in all, round ends included, `radius` thick, around the
// object's point `center`; it stays `skinWidth` away from what it touches. A move slides
// along what it meets; ground no steeper than `slopeLimit` degrees carries it (and counts as
// ground below), anything steeper is a wall that it cannot climb but may slide down, and an
// edge no higher than `stepOffset` above its base is stepped onto.
class CharacterController : public Cloneable<CharacterController, Collider> {
public:
    ShapeValue<float> radius{this, 0.5f};
    ShapeValue<float> height{this, 2.0f};
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    // Not defaulted here: a body made for a template would be zero-filled whole first, where
    // what its moves keep is written before it is read.
    CharacterController();
    CharacterController(const CharacterController& other)
        : Cloneable(other),
          radius(this, other.radius),
          height(this, other.height),
          slopeLimit(other.slopeLimit),
          stepOffset(other.stepOffset),
          skinWidth(other.skinWidth),
          flags_(other.flags_) {}

    // Moves by `motion` as far as the world lets it and reports where it touched. A disabled
    // controller, or one on an inactive object, does not move.
    CollisionFlags Move(const glm::vec3& motion);
    // The last move touched ground below.
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Puts the object at `position` without a sweep; the grounded flag clears.
    void teleport(const glm::vec3& position);

    bool isBody() const override { return true; }
    using Collider::worldShape;
    WorldShape worldShape(const Placement& at) const override;

private:
    // The last move: what it was given, what it gathered and found. A move given the same, to
    // the bit, where nothing it could have gathered has changed since, finds the same.
    struct LastMove {
        const PhysicsScene* scene = nullptr;  // none: no move to repeat
        std::uint64_t since = 0;              // the scene's changeStamp it holds at
        std::int32_t meets = 0;
        glm::vec3 from{0.0f};
        glm::vec3 motion{0.0f};
        shapes::Capsule shape;
        float skinWidth = 0.0f;
        float stepOffset = 0.0f;
        float slopeLimit = 0.0f;
        shapes::Aabb gathered;
        glm::vec3 to{0.0f};
        CollisionFlags flags = CollisionNone;
    };

    // What a gather took of the large colliders (PhysicsScene::forEachLargeNear) for a region
    // a little wider than a move's: the moves that follow gather within it, and while the
    // scene's largeStamp stays they take the large ones from here, each as a gather of their
    // own would, and gather only the small ones. A body walking on a map stays within it for
    // several frames.
    struct KeptLarge {
        // A solid collider whose shape met the region, or one of the ground's triangles whose
        // bounds met it; by its place in the scene's list, each in the order the gather took
        // it. A triangle's distance from the region's middle, rounding included, lies between
        // `atLeast` and `atMost`.
        struct Item {
            const shapes::Triangle* triangle;  // none for a collider
            const shapes::TriangleFrame* frame;
            std::uint32_t index;
            float atMost;
            float atLeast;
        };
        static constexpr std::size_t kItems = 12;
        const PhysicsScene* scene = nullptr;  // none: nothing kept
        std::uint64_t stamp = 0;
        std::int32_t meets = 0;
        bool full = false;  // more than kItems met the region: nothing is kept for it
        std::uint8_t count = 0;
        shapes::Aabb region;
        glm::vec3 mid{0.0f};
        std::array<Item, kItems> items;
    };

    // In the order a move reads them, each after the body's own values: the last move (read
    // by every move), then what the gathers kept, then the sweeps' starts.
    CollisionFlags flags_ = CollisionNone;
    LastMove last_;
    KeptLarge large_;
    KeptStarts starts_;
};

}  // namespace engine
