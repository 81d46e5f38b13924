#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/Collider.h"

namespace engine {

// The ground of a scene as triangles in the object's own space: what ground ray casts and
// character controllers stand on, and what the navigation mesh is built from. Either a list
// of triangles or a height grid (heights `step` apart along +x and +z from the object's
// origin). Both faces are solid. It is never a trigger and never a body.
//
// `walkable` ground feeds the navigation mesh as surface to walk on (on `area`, 0..15); other
// ground only blocks it.
class GroundGeometry : public Cloneable<GroundGeometry, Collider> {
public:
    static constexpr int kAreaCount = 16;

    bool walkable = true;
    int area = 0;

    // Three indices per triangle into `vertices`. Returns false, keeping the triangles it had,
    // when the index count is not a multiple of three or an index is out of range.
    bool setTriangles(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    // `columns` x `rows` heights, row by row (+z), each row along +x; at least 2 x 2, at
    // most 4,194,304 points, finite heights and a positive step, else false and nothing
    // changes.
    bool setHeightGrid(int columns, int rows, float step, const std::vector<float>& heights);

    // The height grid the triangles were made from, when they were (columns 0 otherwise).
    int gridColumns() const { return gridColumns_; }
    int gridRows() const { return gridRows_; }
    float gridStep() const { return gridStep_; }
    const std::vector<float>& gridHeights() const { return gridHeights_; }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    bool isSolid() const override { return true; }
    using Collider::worldShape;
    WorldShape worldShape(const Placement& at) const override;
    shapes::Aabb bounds() const override;
    bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                 shapes::RayHit& hit) const override;
    bool overlapsSphere(const glm::vec3& point, float radius) const override;

    // The triangles in the world now.
    const std::vector<shapes::Triangle>& worldTriangles() const;
    // The frame (shapes::frameOf) of one of worldTriangles(), made with them.
    const shapes::TriangleFrame& frameOf(const shapes::Triangle& t) const {
        return cache_.frames[static_cast<std::size_t>(&t - cache_.triangles.data())];
    }
    // Calls f(triangle) once for each world triangle whose bounds meet `box`.
    template <class F>
    void forEachTriangle(const shapes::Aabb& box, F&& f) const;
    // For one of worldTriangles() (as they are now) whose bounds meet `box`: where
    // forEachTriangle(box, f) calls f for it among the others, which come in the order of
    // their keys. It walks the cells row by row from the box's low corner and meets each
    // triangle first in the lowest cell of both, where the cell lists its triangles in order.
    std::uint64_t visitKey(const shapes::Aabb& box, const shapes::Triangle& t) const;

    GroundGeometry() = default;
    GroundGeometry(const GroundGeometry& other);

private:
    // The triangles placed in the world, with a grid over x and z that lists the triangles
    // crossing each cell. Rebuilt when the object's placement or the triangles change.
    // One transform of the chain from the object up to its root, with the local values the
    // cache was made or last checked under.
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Cache {
        glm::mat4 matrix{0.0f};
        bool valid = false;
        // The placement is a function of these local values alone: while none of them
        // changes, neither does the matrix, and it need not be made again to be compared.
        std::vector<Link> chain;
        // The physics index's count of placements of this ground when the chain was last
        // found unchanged.
        std::uint32_t placements = 0;
        std::vector<shapes::Triangle> triangles;
        std::vector<shapes::TriangleFrame> frames;  // one per triangle
        shapes::Aabb bounds;
        float cell = 1.0f;
        int cols = 0;
        int rows = 0;
        std::vector<std::uint32_t> cellStart;  // cols * rows + 1 offsets into cellItems
        std::vector<std::uint32_t> cellItems;
        std::vector<std::uint32_t> stamp;  // per triangle: the last visit that looked at it
        std::uint32_t visit = 0;
    };

    const Cache& cache() const;
    bool placedUnchanged() const;
    bool chainUnchanged() const;
    void keepChain() const;
    void rebuild(const glm::mat4& m) const;
    std::uint32_t nextVisit() const;
    int cellX(float x) const;
    int cellZ(float z) const;

    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    int gridColumns_ = 0;
    int gridRows_ = 0;
    float gridStep_ = 0.0f;
    std::vector<float> gridHeights_;
    mutable Cache cache_;
};

// Inline: each query of the triangles asks for four of them.
[[gnu::always_inline]] inline int GroundGeometry::cellX(float x) const {
    const float f = std::floor((x - cache_.bounds.min.x) / cache_.cell);
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(cache_.cols - 1)));
}

[[gnu::always_inline]] inline int GroundGeometry::cellZ(float z) const {
    const float f = std::floor((z - cache_.bounds.min.z) / cache_.cell);
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(cache_.rows - 1)));
}

inline std::uint64_t GroundGeometry::visitKey(const shapes::Aabb& box,
                                              const shapes::Triangle& t) const {
    const shapes::Aabb b = t.bounds();
    const auto x = static_cast<std::uint64_t>(std::max(cellX(b.min.x), cellX(box.min.x)));
    const auto z = static_cast<std::uint64_t>(std::max(cellZ(b.min.z), cellZ(box.min.z)));
    const auto i = static_cast<std::uint64_t>(&t - cache_.triangles.data());
    return (z * static_cast<std::uint64_t>(cache_.cols) + x) << 32 | i;
}

template <class F>
void GroundGeometry::forEachTriangle(const shapes::Aabb& box, F&& f) const {
    const Cache& c = cache();
    if (c.triangles.empty() || !box.overlaps(c.bounds)) return;
    const std::uint32_t visit = nextVisit();
    const int x0 = cellX(box.min.x), x1 = cellX(box.max.x);
    const int z0 = cellZ(box.min.z), z1 = cellZ(box.max.z);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(z) * c.cols + x;
            for (std::uint32_t k = c.cellStart[cell]; k < c.cellStart[cell + 1]; ++k) {
                const std::uint32_t i = c.cellItems[k];
                if (cache_.stamp[i] == visit) continue;
                cache_.stamp[i] = visit;
                if (c.triangles[i].bounds().overlaps(box)) f(c.triangles[i]);
            }
        }
    }
}

}  // namespace engine
