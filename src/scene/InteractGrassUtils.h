#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace scene {

// One stored grass blade: its place local to the field object, its size (x width, y height),
// the first of its four mesh vertices, its atlas tile and its angle about the vertical axis
// in radians.
struct GrassData {
    glm::vec3 pos{0.0f};
    glm::vec2 size{0.0f};
    int vertIndex = 0;
    int texIndexU = 0;
    int texIndexV = 0;
    float angle = 0;
    bool operator==(const GrassData&) const = default;
};

// One live blade: its record, its place on the ground plane, the push it has taken, the
// smoothed push it shows, whether it is at rest and how long it has moved.
struct GrassSprite {
    GrassData data;
    glm::vec2 flatPos{0.0f};
    glm::vec2 forceDir{0.0f};
    glm::vec2 forceDirVar{0.0f};
    bool end = false;
    float timer = 0;
};

// One square cell of the field's grid and the blades in it.
struct GrassBlock {
    int index = 0;  // col + row * grid width
    int col = 0;
    int row = 0;
    std::vector<GrassSprite> content;
    bool hasPower = false;  // in the list of blocks with moving blades
    float lerp = 0;         // smoothing rate of the last force
};

// The grass field of a scene: blades scattered over a rectangle of width x height blocks of
// blockSize units (from the object's origin along +x and +z), drawn as one mesh of upright
// quads, kept in a grid of blocks, and bent near a point of force through the vertex colours
// the grass shader reads (red marks the swaying top vertices, green and blue the bend, alpha
// the movement time). Generation is an authoring step; a scene stores the blade records
// (`datas`) and the field rebuilds its grid, blades and mesh from them when it is made.
class InteractGrassUtils : public engine::Cloneable<InteractGrassUtils> {
public:
    static constexpr const char* kShaderName = "Custom/Scene/Grass";
    static constexpr const char* kTag = "Grass";
    static constexpr float kMaxForce = 1.2f;
    static constexpr float kRestThreshold = 0.01f;

    InteractGrassUtils() = default;

    bool editorMode = false;
    engine::MaterialPtr sharedMat;
    engine::MeshPtr mesh;
    std::vector<GrassData> datas;
    int texNum = 2;
    int texIndexU = 0;
    int texIndexV = 0;
    bool randomTex = false;
    int width = 20;
    int height = 20;
    int blockSize = 1;
    float pro = 1;
    int grassNum = 1000;
    float grassHeight = 1.2f;
    float grassWidth = 1;
    int grassCount = 0;

    // The world position of the field's middle.
    glm::vec3 getCenter() const { return _center; }
    // Rebuilds the grid and the blades from `datas`.
    void initProp();
    // Rebuilds the grid and blades from `datas` and the mesh buffers from them (what a
    // stored field does when it is made).
    void restore();
    // Scatters a new field of up to grassNum blades, densest in the middle, and builds the mesh.
    void genGrass();
    // An empty field.
    void clearGrass();
    // Adds num blades within range of a world point / removes those near it, and rebuilds.
    void genGrassAtPos(int num, float range, glm::vec3 pos);
    void deleteGrassAtPos(float range, glm::vec3 pos);
    // Pushes the blades of the blocks within `range` blocks of a world point.
    void addForce(glm::vec3 pos, float power, int range, float lerp);
    // Every blade's colours upright again.
    void refreshVertex();
    // The bending of the moving blades by `deltaTime` (scaled) seconds.
    void bend(float deltaTime);

    // The grid's block index of a local ground-plane point (x, z).
    int blockIndex(float x, float z) const;
    const std::vector<GrassBlock>& blocks() const { return _grassList; }
    // The indices of the blocks with moving blades, in the order they were first pushed.
    const std::vector<int>& movedBlocks() const { return _grassMovedList; }
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec2>& uvs() const { return _uvs; }
    const std::vector<std::uint32_t>& triangles() const { return _triangles; }
    const std::vector<glm::vec4>& meshColors() const { return _meshColors; }
    int blockCount() const { return _blockCount; }

protected:
    void onCreated() override;
    void onUpdate() override;

private:
    void createBlade(glm::vec3 local);
    void addToBlock(const GrassSprite& sprite);
    // The block (column, row) of a local ground-plane point; false outside the grid's index
    // range.
    bool cellOf(glm::vec2 flat, int& col, int& row) const;
    // The point under a world point, local to the field.
    glm::vec3 groundLocal(glm::vec3 world) const;
    void buildMesh();
    void clearMesh();
    // The renderer, its material, the mesh filter and the mesh, made where missing.
    void ensureMesh();

    std::vector<GrassBlock> _grassList;
    std::vector<int> _grassMovedList;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec2> _uvs;
    std::vector<std::uint32_t> _triangles;
    std::vector<glm::vec4> _meshColors;
    float _texDis = 0.5f;
    float _widthM = 20;
    float _heightM = 20;
    int _blockCount = 400;
    glm::vec3 _center{0.0f};
};

}  // namespace scene
