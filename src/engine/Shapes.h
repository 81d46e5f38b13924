#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <type_traits>

// World-space shapes and the geometric tests the physics queries and the character
// controller are made of. Everything here is plain maths: no objects, no allocation.
namespace engine::shapes {

// Whether x and y hold the same bits (an equal value of another sign of zero differs, a NaN
// equals its copy). Word by word and inline: the moves compare points and shapes this way many
// times a frame, and a call to memcmp for each costs more than the comparison.
template <class T>
[[gnu::always_inline]] inline bool sameBits(const T& x, const T& y) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint32_t) == 0,
                  "compared as words");
    constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
    // Each word read where it lies: copies of the whole into arrays aside were made as stores
    // and loads of their own.
    const auto* px = reinterpret_cast<const unsigned char*>(&x);
    const auto* py = reinterpret_cast<const unsigned char*>(&y);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint32_t a, b;
        std::memcpy(&a, px + i * sizeof a, sizeof a);
        std::memcpy(&b, py + i * sizeof b, sizeof b);
        differ |= a ^ b;
    }
    return differ == 0;
}

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb grown(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
    // The box swept along a displacement.
    Aabb swept(const glm::vec3& d) const {
        return {glm::min(min, min + d), glm::max(max, max + d)};
    }
};

// A segment with a radius. A sphere is a capsule whose two ends coincide.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    Aabb bounds() const {
        return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
    }
    Capsule moved(const glm::vec3& d) const { return {a + d, b + d, radius}; }
};

// An oriented box: centre, unit axes (the columns of `axes`) and half the size along each.
struct Obb {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};

    Aabb bounds() const;
    // A point in the box's own frame (origin at the centre, along its axes) and back.
    glm::vec3 toLocal(const glm::vec3& p) const { return glm::transpose(axes) * (p - center); }
    glm::vec3 toWorld(const glm::vec3& local) const { return center + axes * local; }
};

struct Triangle {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};

    Aabb bounds() const { return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}; }
};

// Where a ray meets a shape: the distance along the (unit) direction and the surface normal
// there. Rays that start inside a solid shape do not hit it.
struct RayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Obb& box,
             RayHit& hit);
bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Capsule& cap,
             RayHit& hit);
// Both faces of a triangle are hit; the normal faces the ray's origin.
bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Triangle& tri,
             RayHit& hit);

// The nearest points of two shapes, `onFirst` on the first one named, and their distance
// (0 when they touch or cross).
struct Closest {
    float distance = 0.0f;
    glm::vec3 onFirst{0.0f};
    glm::vec3 onSecond{0.0f};
};

// Segment p-q against another segment, a triangle and a box.
Closest closestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2);
Closest closestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const Triangle& tri);
// What that test reads of the triangle alone: its edges, its normal (not unit length) and its
// length, the edges' squares and the largest magnitude among the corners' coordinates.
struct TriangleFrame {
    glm::vec3 ab{0.0f}, ac{0.0f}, bc{0.0f};
    glm::vec3 normal{0.0f};
    float normalLength = 0.0f;
    float ab2 = 0.0f, ac2 = 0.0f, bc2 = 0.0f;
    float extent = 0.0f;
};
TriangleFrame frameOf(const Triangle& tri);
// The same answer to the bit, for a triangle tested many times with its frame made once.
Closest closestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const Triangle& tri,
                               const TriangleFrame& frame);
Closest closestSegmentObb(const glm::vec3& p, const glm::vec3& q, const Obb& box);
glm::vec3 closestPointTriangle(const glm::vec3& p, const Triangle& tri);
// Whether glm::length(closestPointTriangle(p, tri) - p) > r, to the bit, told by the square of
// the distance where it is clear of r by more than rounding and by the root otherwise.
bool fartherThan(const glm::vec3& p, const Triangle& tri, float r);
glm::vec3 closestPointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

// Do two shapes share a point (touching counts)?
bool overlaps(const Capsule& x, const Capsule& y);
bool overlaps(const Capsule& x, const Obb& y);
bool overlaps(const Obb& x, const Obb& y);
bool overlaps(const Capsule& x, const Triangle& y);

}  // namespace engine::shapes
