#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

// An axis-aligned box by centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    // Grows to take in the point, or the other box.
    void encapsulate(const glm::vec3& point);
    void encapsulate(const Bounds& other);
    // The box around this one carried by a matrix (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
    bool operator==(const Bounds&) const = default;
};

// Geometry handed to renderers: vertex positions with optional normals, two uv sets and
// colours, and triangles as 32-bit indices (three per triangle). Arrays are kept exactly as
// they are handed over, padding included; nothing is drawn.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;
    std::vector<glm::vec4> colors;

    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // Refused (false, an error on the engine log, the old triangles kept) when the count is
    // not a multiple of three or an index names no vertex.
    bool setTriangles(std::vector<std::uint32_t> triangles);
    // The same from indices the caller keeps; the mesh's own storage is reused, so a mesh
    // refilled every frame allocates nothing once it has grown.
    bool assignTriangles(std::span<const std::uint32_t> triangles);

    std::size_t vertexCount() const { return vertices.size(); }
    // Empties every array.
    void clear();

    // The box of the vertices, as last recomputed (or set).
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    void recalculateBounds();
    // How often the bounds were recomputed, for tests.
    int boundsRecalculations() const { return recalculations_; }

private:
    bool validTriangles(std::span<const std::uint32_t> triangles) const;

    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    int recalculations_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Holds the mesh an object's mesh renderer draws. Copies of the object share the mesh;
// mesh() gives the object a private copy on first use.
class MeshFilter : public Cloneable<MeshFilter> {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Cloneable(other), sharedMesh_(other.sharedMesh_) {}

    const MeshPtr& sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(MeshPtr mesh) {
        sharedMesh_ = std::move(mesh);
        own_ = false;
    }
    // The object's own mesh: a copy of the shared one (an empty mesh when there is none)
    // made on first use.
    Mesh& mesh();

private:
    MeshPtr sharedMesh_;
    bool own_ = false;
};

}  // namespace engine
