/*
 * Keeps ground triangles in object space and answers ray, sphere and box queries on a world-space
 * copy made when first asked for. The setters replace the source arrays and mark the cache
 * invalid; queries go through cache(), which places the triangles again only after they or the
 * matrix changed. rebuild() also lists the triangles in a grid over x and z, so that a query looks
 * only at the cells it meets. Queries share visit stamps in the mutable cache, so even const ones
 * write and must not run at the same time on one ground.
 */
#include "engine/GroundGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Cells of the query grid: about two triangles each, and never more than this many.
constexpr double kMaxCells = 1 << 22;

}  // namespace

// The cache is not copied: its chain names the transforms above the other object, so the copy
// makes its own at its first query.
GroundGeometry::GroundGeometry(const GroundGeometry& other)
    : Cloneable(other),
      walkable(other.walkable),
      area(other.area),
      vertices_(other.vertices_),
      indices_(other.indices_),
      gridColumns_(other.gridColumns_),
      gridRows_(other.gridRows_),
      gridStep_(other.gridStep_),
      gridHeights_(other.gridHeights_) {}

bool GroundGeometry::setTriangles(std::vector<glm::vec3> vertices,
                                  std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    // One NaN or infinity would spread into the bounds and from there into the cell size and the
    // cell numbers.
    for (const glm::vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    gridColumns_ = gridRows_ = 0;
    gridStep_ = 0.0f;
    gridHeights_.clear();
    cache_.valid = false;
    shapeChanged();
    return true;
}

bool GroundGeometry::setHeightGrid(int columns, int rows, float step,
                                   const std::vector<float>& heights) {
    if (columns < 2 || rows < 2 || !(step > 0.0f) || !std::isfinite(step)) return false;
    const auto cols = static_cast<std::size_t>(columns);
    const auto rws = static_cast<std::size_t>(rows);
    if (cols * rws > (std::size_t{1} << 22) || heights.size() != cols * rws) return false;
    for (float h : heights)
        if (!std::isfinite(h)) return false;
    std::vector<glm::vec3> vertices;
    vertices.reserve(heights.size());
    for (std::size_t z = 0; z < rws; ++z)
        for (std::size_t x = 0; x < cols; ++x)
            vertices.emplace_back(static_cast<float>(x) * step, heights[z * cols + x],
                                  static_cast<float>(z) * step);
    std::vector<std::uint32_t> indices;
    indices.reserve((cols - 1) * (rws - 1) * 6);
    for (std::size_t z = 0; z + 1 < rws; ++z) {
        for (std::size_t x = 0; x + 1 < cols; ++x) {
            // Wound so that the face normal points up.
            const auto v00 = static_cast<std::uint32_t>(z * cols + x);
            const auto v10 = v00 + 1;
            const auto v01 = static_cast<std::uint32_t>((z + 1) * cols + x);
            const auto v11 = v01 + 1;
            indices.insert(indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    }
    // A large step times a column can still overflow to infinity and be refused here, before any
    // grid field is touched. The call also resets those fields, so they are written after it.
    if (!setTriangles(std::move(vertices), std::move(indices))) return false;
    gridColumns_ = columns;
    gridRows_ = rows;
    gridStep_ = step;
    gridHeights_ = heights;
    return true;
}

WorldShape GroundGeometry::worldShape(const Placement&) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Ground;
    s.ground = this;
    return s;
}

shapes::Aabb GroundGeometry::bounds() const {
    return cache().bounds;
}

const std::vector<shapes::Triangle>& GroundGeometry::worldTriangles() const {
    return cache().triangles;
}

// Checks go from cheap to dear: the index's placement count, then the local values of the chain,
// then the matrix. A chain can change and leave the matrix equal, as when an unturned, unscaled
// parent moves from x 0 to 2 and its child from 2 to 0; the triangles then stay and only the chain
// is noted again.
const GroundGeometry::Cache& GroundGeometry::cache() const {
    if (cache_.valid && placedUnchanged()) return cache_;
    if (!cache_.valid || !chainUnchanged()) {
        const glm::mat4 m = transform().localToWorldMatrix();
        if (!cache_.valid || m != cache_.matrix) rebuild(m);
        keepChain();
    }
    cache_.placements = placements();
    return cache_;
}

bool GroundGeometry::placedUnchanged() const {
    // The physics index hears of every change along the chain: a changed transform waits
    // among its moved ones until the index places what lies below it, this ground too. While
    // none waits and the index has not placed the ground again, nothing changed.
    if (!indexed() || placements() != cache_.placements) return false;
    for (const Object* o = &object(); o != nullptr; o = o->parent())
        if (o->transform().queued_) return false;
    return true;
}

bool GroundGeometry::chainUnchanged() const {
    std::size_t i = 0;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent(), ++i) {
        if (i == cache_.chain.size()) return false;
        const Link& l = cache_.chain[i];
        if (l.transform != t || l.position != t->localPosition() ||
            l.rotation != t->localRotation() || l.scale != t->localScale())
            return false;
    }
    // A chain that lost its upper links matches at every link walked and is told apart only by its
    // length.
    return i == cache_.chain.size();
}

void GroundGeometry::keepChain() const {
    cache_.chain.clear();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        cache_.chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

std::uint32_t GroundGeometry::nextVisit() const {
    // Stamp 0 means not yet visited, so when the counter wraps the old stamps are wiped and
    // counting starts again at 1.
    if (++cache_.visit == 0) {
        std::fill(cache_.stamp.begin(), cache_.stamp.end(), 0u);
        cache_.visit = 1;
    }
    return cache_.visit;
}

void GroundGeometry::rebuild(const glm::mat4& m) const {
    Cache& c = cache_;
    c.matrix = m;
    c.valid = true;
    c.triangles.clear();
    const std::size_t n = triangleCount();
    c.triangles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto at = [&](std::size_t k) {
            return glm::vec3(m * glm::vec4(vertices_[indices_[i * 3 + k]], 1.0f));
        };
        c.triangles.push_back({at(0), at(1), at(2)});
    }
    c.frames.clear();
    c.frames.reserve(n);
    for (const shapes::Triangle& t : c.triangles) c.frames.push_back(shapes::frameOf(t));
    c.stamp.assign(n, 0u);
    c.visit = 0;
    c.bounds = {};
    // Callers test for empty triangles before using cellX or cellZ, whose clamp to cols - 1 needs
    // at least one column.
    if (n == 0) {
        c.cols = c.rows = 0;
        c.cellStart.assign(1, 0u);
        c.cellItems.clear();
        return;
    }
    c.bounds = c.triangles[0].bounds();
    for (const auto& t : c.triangles) {
        const shapes::Aabb b = t.bounds();
        c.bounds.min = glm::min(c.bounds.min, b.min);
        c.bounds.max = glm::max(c.bounds.max, b.max);
    }
    // Ground with no extent along an axis, such as an upright wall, still gets a width above zero
    // to divide by.
    const double w = std::max<double>(c.bounds.max.x - c.bounds.min.x, 1e-3);
    const double d = std::max<double>(c.bounds.max.z - c.bounds.min.z, 1e-3);
    const double wanted = std::min(std::max(static_cast<double>(n) / 2.0, 1.0), kMaxCells);
    // 200 triangles over 10 by 10 want 100 cells, so the cell is 1 wide and the grid gets 11
    // columns and 11 rows.
    c.cell = static_cast<float>(std::max(std::sqrt(w * d / wanted), 1e-3));
    c.cols = static_cast<int>(std::min(std::floor(w / c.cell) + 1.0, 1e6));
    c.rows = static_cast<int>(std::min(std::floor(d / c.cell) + 1.0, 1e6));
    while (static_cast<double>(c.cols) * c.rows > kMaxCells) {
        c.cell *= 2.0f;
        c.cols = static_cast<int>(std::floor(w / c.cell) + 1.0);
        c.rows = static_cast<int>(std::floor(d / c.cell) + 1.0);
    }
    const std::size_t cells = static_cast<std::size_t>(c.cols) * static_cast<std::size_t>(c.rows);
    c.cellStart.assign(cells + 1, 0u);
    // Uses the triangle's bounds, so a cell may list a triangle that only comes near it. Both
    // passes below must meet the same cells, or the items would overrun their ranges.
    auto forCells = [&](const shapes::Triangle& t, auto&& f) {
        const shapes::Aabb b = t.bounds();
        for (int z = cellZ(b.min.z); z <= cellZ(b.max.z); ++z)
            for (int x = cellX(b.min.x); x <= cellX(b.max.x); ++x)
                f(static_cast<std::size_t>(z) * c.cols + x);
    };
    // Counts go one place up so that the running sum turns them into starts: cells with 2, 0 and 1
    // triangles give 0 2 0 1, then 0 2 2 3.
    for (const auto& t : c.triangles)
        forCells(t, [&](std::size_t cell) { ++c.cellStart[cell + 1]; });
    for (std::size_t i = 0; i < cells; ++i) c.cellStart[i + 1] += c.cellStart[i];
    c.cellItems.assign(c.cellStart[cells], 0u);
    std::vector<std::uint32_t> fill(c.cellStart.begin(), c.cellStart.end() - 1);
    // Going up by triangle keeps each cell's list ascending, which the order given by visitKey
    // rests on.
    for (std::uint32_t i = 0; i < n; ++i)
        forCells(c.triangles[i], [&](std::size_t cell) { c.cellItems[fill[cell]++] = i; });
}

bool GroundGeometry::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                             shapes::RayHit& hit) const {
    const Cache& c = cache();
    if (c.triangles.empty()) return false;
    // The part of the ray inside the bounds.
    float t0 = 0.0f;
    float t1 = maxDistance;
    // Flat ground has no thickness; the margin keeps rounding from rejecting a ray that meets it.
    const shapes::Aabb box = c.bounds.grown(1e-3f);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        float a = (box.min[i] - origin[i]) / dir[i];
        float b = (box.max[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // Walk the cells the ray crosses over x and z, nearest first.
    const glm::vec3 p = origin + dir * t0;
    int ix = cellX(p.x);
    int iz = cellZ(p.z);
    const int sx = dir.x > 0.0f ? 1 : -1;
    const int sz = dir.z > 0.0f ? 1 : -1;
    // Gives the ray parameter at which the ray leaves cell i on one axis. With cells 1 wide from
    // 0, origin 0.5 and d 0.5, cell 2 ends at 3 and is left at 5.
    auto nextBoundary = [&](int i, int s, float lo, float o, float d) {
        if (std::fabs(d) < 1e-12f) return INFINITY;
        const float at = lo + static_cast<float>(i + (s > 0 ? 1 : 0)) * c.cell;
        return (at - o) / d;
    };
    float tx = nextBoundary(ix, sx, c.bounds.min.x, origin.x, dir.x);
    float tz = nextBoundary(iz, sz, c.bounds.min.z, origin.z, dir.z);
    const float dtx = std::fabs(dir.x) < 1e-12f ? INFINITY : c.cell / std::fabs(dir.x);
    const float dtz = std::fabs(dir.z) < 1e-12f ? INFINITY : c.cell / std::fabs(dir.z);
    const std::uint32_t visit = nextVisit();
    bool found = false;
    float best = maxDistance;
    for (;;) {
        const std::size_t cell = static_cast<std::size_t>(iz) * c.cols + ix;
        for (std::uint32_t k = c.cellStart[cell]; k < c.cellStart[cell + 1]; ++k) {
            const std::uint32_t i = c.cellItems[k];
            // A triangle is tested against the whole ray, not the part in this cell, so one test
            // is enough.
            if (cache_.stamp[i] == visit) continue;
            cache_.stamp[i] = visit;
            shapes::RayHit h;
            if (shapes::raycast(origin, dir, best, c.triangles[i], h) &&
                (!found || h.distance < best)) {
                hit = h;
                best = h.distance;
                found = true;
            }
        }
        const float next = std::min(tx, tz);
        // A hit may lie beyond this cell: with best 7 and the cell left at 5, a later cell may
        // still hold one at 6. A vertical ray has both boundaries at infinity and stops after its
        // one cell.
        if ((found && best <= next) || next > t1) break;
        if (tx < tz) {
            ix += sx;
            tx += dtx;
        } else {
            iz += sz;
            tz += dtz;
        }
        if (ix < 0 || ix >= c.cols || iz < 0 || iz >= c.rows) break;
    }
    return found;
}

bool GroundGeometry::overlapsSphere(const glm::vec3& point, float radius) const {
    bool touched = false;
    const shapes::Aabb ball{point - glm::vec3(radius), point + glm::vec3(radius)};
    // The walk cannot be stopped early, so the flag spares the distance work once one triangle
    // touched. Only the surface counts: a ball wholly below the ground overlaps nothing.
    forEachTriangle(ball, [&](const shapes::Triangle& t) {
        if (!touched && glm::length(shapes::closestPointTriangle(point, t) - point) <= radius)
            touched = true;
    });
    return touched;
}

}  // namespace engine
