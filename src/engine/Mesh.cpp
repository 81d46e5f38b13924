/*
 * Grows and transforms axis-aligned boxes, checks triangle indices before a mesh takes them, and
 * gives an object its private mesh. Indices are checked against the vertices present at the call,
 * so vertices go in first. Bounds follow the vertices only when recalculated, and clearing the
 * arrays leaves them as they were.
 */
#include "engine/Mesh.h"

#include <glm/common.hpp>

#include "engine/Log.h"

namespace engine {

void Bounds::encapsulate(const glm::vec3& point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    const glm::vec3 lo = min(), hi = max();
    glm::vec3 a(0.0f), b(0.0f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y, hi.z.
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        // The first corner seeds both ends; starting from zero would pull the origin into the box.
        a = i == 0 ? p : glm::min(a, p);
        b = i == 0 ? p : glm::max(b, p);
    }
    return fromMinMax(a, b);
}

bool Mesh::setTriangles(std::vector<std::uint32_t> triangles) {
    if (!validTriangles(triangles)) return false;
    triangles_ = std::move(triangles);
    return true;
}

bool Mesh::assignTriangles(std::span<const std::uint32_t> triangles) {
    if (!validTriangles(triangles)) return false;
    triangles_.assign(triangles.begin(), triangles.end());
    return true;
}

bool Mesh::validTriangles(std::span<const std::uint32_t> triangles) const {
    if (triangles.size() % 3 != 0) {
        Log::error("Mesh \"{}\": {} triangle indices are not whole triangles", name,
                   triangles.size());
        return false;
    }
    for (std::uint32_t i : triangles) {
        if (i >= vertices.size()) {
            Log::error("Mesh \"{}\": triangle index {} names no vertex (the mesh has {})", name, i,
                       vertices.size());
            return false;
        }
    }
    return true;
}

void Mesh::clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    triangles_.clear();
}

void Mesh::recalculateBounds() {
    ++recalculations_;
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

Mesh& MeshFilter::mesh() {
    // Once the copy is made, later calls return the same mesh until setSharedMesh clears the flag.
    // A copied filter starts with the flag clear, so it makes its own copy.
    if (!own_) {
        sharedMesh_ = sharedMesh_ ? std::make_shared<Mesh>(*sharedMesh_) : std::make_shared<Mesh>();
        if (!sharedMesh_->name.empty()) sharedMesh_->name += " Instance";
        own_ = true;
    }
    return *sharedMesh_;
}

}  // namespace engine
