#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"

namespace engine {

class Object;
class Texture;

// What draws an object: its materials and its bounds. Nothing is drawn headless; the
// renderer keeps what game code sets so tests can read it back.
//
// Materials: sharedMaterials are the materials as assigned (shared with every renderer that
// uses them); material()/materials() give the renderer private copies, made on first use per
// slot and kept until a shared material is assigned again. Copies of the object share the
// originals' materials (private copies included) and make their own copies on demand.
class Renderer : public Behaviour {
public:
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> materials);
    // The first material, or none.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    // Replaces the first material (adds one when there is none).
    void setSharedMaterial(MaterialPtr material);
    // The renderer's own copy of the first material (none without a material).
    MaterialPtr material();
    void setMaterial(MaterialPtr material) { setSharedMaterial(std::move(material)); }
    // Own copies of every material.
    std::vector<MaterialPtr> materials();
    // Whether slot i holds the renderer's own copy.
    bool ownsMaterial(std::size_t slot) const { return slot < own_.size() && own_[slot]; }

    // The box the renderer covers in world space. Renderers without geometry of their own
    // use their local bounds (set by their owner or their template) carried by the
    // object's transform.
    virtual Bounds bounds() const;
    const Bounds& localBounds() const { return localBounds_; }
    void setLocalBounds(const Bounds& b) { localBounds_ = b; }

    int sortingOrder = 0;
    bool receiveShadows = true;
    bool castShadows = true;

protected:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Behaviour(other),
          sortingOrder(other.sortingOrder),
          receiveShadows(other.receiveShadows),
          castShadows(other.castShadows),
          materials_(other.materials_),
          own_(other.materials_.size(), false),
          localBounds_(other.localBounds_) {}

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> own_;
    Bounds localBounds_;
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    // The mesh filter's mesh bounds carried by the transform; local bounds without a mesh.
    Bounds bounds() const override;
};

// A mesh deformed by a skeleton: the bones (objects of the hierarchy, in the mesh's bone
// order) and the root bone the bounds follow.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;

    const MeshPtr& sharedMesh() const { return mesh_; }
    void setSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const std::vector<Ref<Object>>& bones() const { return bones_; }
    void setBones(std::vector<Ref<Object>> bones) { bones_ = std::move(bones); }
    Object* rootBone() const { return rootBone_.get(); }
    void setRootBone(Object* bone);
    // The local bounds carried by the root bone's transform (the object's without one).
    Bounds bounds() const override;

private:
    MeshPtr mesh_;
    std::vector<Ref<Object>> bones_;
    Ref<Object> rootBone_;
};

// A line through points, in world space or in the object's space.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    LineRenderer() = default;

    const std::vector<glm::vec3>& positions() const { return positions_; }
    void setPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; a negative count is 0.
    void setPositionCount(int count);
    // An index outside the points is a programming error (std::out_of_range).
    void setPosition(int index, const glm::vec3& position);
    glm::vec3 getPosition(int index) const;
    // The points' box (in world space, or carried by the transform).
    Bounds bounds() const override;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool useWorldSpace = true;
    bool loop = false;

private:
    std::vector<glm::vec3> positions_;
};

// The trail an object leaves behind as it moves; headless the trail is its settings and a
// count of clears.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    TrailRenderer() = default;

    float time = 5.0f;  // seconds a point of the trail lasts
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;

    void clear() { ++clears_; }
    int clearCount() const { return clears_; }

private:
    int clears_ = 0;
};

// Draws the particles of the object's ParticleSystem.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer() = default;
};

// A rectangle of a texture with a pivot, in texture pixels (origin bottom left).
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    glm::vec4 rect{0.0f};         // x, y, width, height
    glm::vec2 pivot{0.5f, 0.5f};  // fractions of the rectangle
    float pixelsPerUnit = 100.0f;
};

// Draws a sprite, tinted.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;

    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    // The sprite's rectangle in world units around its pivot, carried by the transform.
    Bounds bounds() const override;
};

}  // namespace engine
