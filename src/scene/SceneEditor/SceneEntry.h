#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace scene::SceneEditor {

class Scene;
class Spawn;
class Gather;
class Point;
class OtherObj;
class Area;

// A line of the editor's overlay.
struct OverlayLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
};

// The markers that stand for layout records on engine objects of the editing scene. A marker
// refers to its record, which the scene owns; the editor keeps the scene while its markers
// live.
class SceneEntry : public engine::Behaviour {
public:
    // The transform of the marker's object, fetched on first use.
    engine::Transform& cachedTransform();
    // Relabels the marker (kinds without a label do nothing).
    virtual void UpdateName() {}

    std::string entryName;

protected:
    // Keeps the label and gives it to the engine object as its name.
    void setLabel(std::string label);

private:
    engine::Transform* mTrans = nullptr;
};

// The marker of a whole scene; draws the map's unit grid when asked to.
class SceneEditor : public SceneEntry {
public:
    void Init(Scene* scene);
    // With isDrawLine, green lines at the marker's height (cut to a whole number): one along z
    // for every whole x from 0 to the width, one along x for every whole z from 0 to the
    // height; nothing otherwise.
    std::vector<OverlayLine> DrawLines();

    Scene* data = nullptr;
    bool isDrawLine = false;
};

// The grid object of a scene.
class SceneGrid : public SceneEntry {
public:
    void Init(Scene* scene);

    float _baseHeight = 0;
    Scene* _scene = nullptr;
};

// A marker that draws circles round its record.
class SceneCircleEntry : public SceneEntry {
public:
    // The closed polyline of a circle of `radius` in the marker's x-z plane: a point every
    // m_Theta radians (raised to at least 0.0001 first) from angle 0 while the angle is below
    // a full turn, each joined to the next and the last back to the first.
    std::vector<OverlayLine> DrawCircle(float radius, const glm::vec4& color);

    float m_Theta = 0.1f;
};

class SceneSpawn : public SceneCircleEntry {
public:
    void Init(Spawn* spawn);
    // "S" index ":" monster type.
    void UpdateName() override;

    Spawn* spawnData = nullptr;
};

class SceneGather : public SceneCircleEntry {
public:
    void Init(Gather* gather);
    // "G" index ":" gather id.
    void UpdateName() override;

    Gather* gatherData = nullptr;
};

class ScenePoint : public SceneEntry {
public:
    void Init(Point* point);
    // "P" index ":" the point type's name.
    void UpdateName() override;
    std::int32_t GetPointType() const;

    Point* data = nullptr;
};

// A marker shown as a flat quad over its record's rectangle.
class SceneQuadEntry : public SceneEntry {
public:
    std::array<glm::vec3, 4> corners{};
    float w2 = 0;
    float h2 = 0;
    std::array<glm::vec3, 4> poss{};
    std::array<std::int32_t, 6> triangles{};
    std::array<glm::vec3, 4> normal{};
    float lastW = 0;
    float lastH = 0;
    glm::vec4 color{1.0f};

protected:
    // Corners, positions, the two triangles and upward normals of a width x height quad
    // centred on the marker.
    void prepareQuad(float width, float height);
};

class SceneOther : public SceneQuadEntry {
public:
    // The quad spans the object's scale in x and z.
    void Init(OtherObj* other);
    // "O" index ":" the other type's name.
    void UpdateName() override;

    OtherObj* data = nullptr;
};

class SceneArea : public SceneQuadEntry {
public:
    // Also gives the object a box collider over the quad, so that the area can be picked.
    void Init(Area* area);
    // Colours the quad by the area type (types without a colour keep the one they have),
    // then "A" index ":" the area type's name.
    void UpdateName() override;

    Area* data = nullptr;
    engine::Ref<engine::BoxCollider> boxColloder;
};

}  // namespace scene::SceneEditor
