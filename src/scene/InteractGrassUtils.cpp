/*
 * Keeps grass blades in a grid of blocks and draws them as one mesh. datas is the stored form and
 * _grassList the live one: initProp fills the grid from datas, while buildMesh rewrites datas and
 * the mesh buffers from the grid, so a change to the blades goes into the grid and has to end with
 * buildMesh. addForce pushes blades and queues their blocks in _grassMovedList; bend, run from
 * onUpdate, lets the pushes die away and writes them into the vertex colours.
 */
#include "scene/InteractGrassUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "control/PathFindingUtils.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/World.h"
#include "foundation/LayerType.h"

namespace scene {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kDropLength = 200.0f;
// A cell number beyond this is far outside any field (and outside what an int holds).
constexpr float kFarCell = 1.0e8f;

// The unit vector along v; zero for a vector too short to have a direction.
glm::vec2 direction(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0e-5f ? v / length : glm::vec2(0.0f);
}

// c - t * c, or 0 where that would change its sign.
float decay(float c, float t) {
    // Only a step above one second flips the sign: c = 0.5 with t = 1.5 would give -0.25, so the
    // result is 0.
    const float next = c - t * c;
    return (c > 0.0f && next < 0.0f) || (c < 0.0f && next > 0.0f) ? 0.0f : next;
}

}  // namespace

void InteractGrassUtils::onCreated() {
    initProp();
}

void InteractGrassUtils::onUpdate() {
    bend(world().time().deltaTime());
}

bool InteractGrassUtils::cellOf(glm::vec2 flat, int& col, int& row) const {
    if (blockSize == 0) return false;
    const float c = std::trunc(flat.x / static_cast<float>(blockSize));
    const float r = std::trunc(flat.y / static_cast<float>(blockSize));
    // Written as negated "less than" tests so that NaN is refused too; the casts below need values
    // an int can hold.
    if (!(std::abs(c) < kFarCell) || !(std::abs(r) < kFarCell)) return false;
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    // Computed in long long because a far row times width can overflow an int. The test is on the
    // combined index, not on column and row apart, so deleteGrassAtPos and addForce check both
    // again for each neighbour.
    const long long index = static_cast<long long>(col) + static_cast<long long>(width) * row;
    return index >= 0 && index < _blockCount;
}

int InteractGrassUtils::blockIndex(float x, float z) const {
    int col = 0;
    int row = 0;
    return cellOf({x, z}, col, row) ? col + width * row : -1;
}

void InteractGrassUtils::initProp() {
    // The share of the atlas one tile covers: 2 tiles a side give 0.5. The max keeps a texNum of 0
    // from dividing by zero.
    _texDis = 1.0f / static_cast<float>(std::max(1, texNum));
    _widthM = static_cast<float>(width * blockSize);
    _heightM = static_cast<float>(height * blockSize);
    _blockCount = std::max(0, width) * std::max(0, height);
    _center = transform().position() + glm::vec3(1, 0, 0) * (_widthM / 2) +
              glm::vec3(0, 0, 1) * (_heightM / 2);
    _grassList.clear();
    // Holds indices into _grassList, so it has to be emptied together with it; pushes in progress
    // are lost.
    _grassMovedList.clear();
    _grassList.reserve(static_cast<std::size_t>(_blockCount));
    // Row by row, so that a block's place in the list equals its index, which the lookups by col +
    // row * width depend on.
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            GrassBlock& block = _grassList.emplace_back();
            block.index = col + row * width;
            block.col = col;
            block.row = row;
        }
    }
    for (const GrassData& record : datas) {
        GrassSprite sprite;
        sprite.data = record;
        sprite.flatPos = {record.pos.x, record.pos.z};
        addToBlock(sprite);
    }
}

void InteractGrassUtils::addToBlock(const GrassSprite& sprite) {
    const int index = blockIndex(sprite.flatPos.x, sprite.flatPos.y);
    // A blade outside the grid is dropped here, and the next buildMesh then leaves it out of datas
    // as well.
    if (index >= 0) _grassList[static_cast<std::size_t>(index)].content.push_back(sprite);
}

void InteractGrassUtils::restore() {
    initProp();
    // Without stored blades the mesh and grassCount stay as they are.
    if (datas.empty()) return;
    ensureMesh();
    buildMesh();
    grassCount = static_cast<int>(datas.size());
}

glm::vec3 InteractGrassUtils::groundLocal(glm::vec3 world) const {
    // Takes off the position only; the object's rotation and scale play no part in local
    // coordinates.
    return control::PathFindingUtils::getRealPos(world, kDown, kDropLength) -
           transform().position();
}

void InteractGrassUtils::createBlade(glm::vec3 local) {
    engine::Random& random = engine::Random::shared();
    GrassSprite sprite;
    sprite.data.pos = local;
    sprite.data.size = {grassWidth, grassHeight + random.range(-0.2f, 0.2f)};
    // Half a turn covers every orientation, since a further half turn only swaps the quad's two
    // side edges.
    sprite.data.angle = random.range(0.0f, std::numbers::pi_v<float>);
    if (randomTex) {
        sprite.data.texIndexU = random.range(0, texNum);
        sprite.data.texIndexV = random.range(0, texNum);
    } else {
        sprite.data.texIndexU = texIndexU;
        sprite.data.texIndexV = texIndexV;
    }
    sprite.flatPos = {local.x, local.z};
    addToBlock(sprite);
}

// Looks for each piece before making it: the material from the field, then the renderer, then the
// shader; the mesh from the field, then the filter. A missing shader is logged and leaves
// sharedMat null, but the mesh is still made.
void InteractGrassUtils::ensureMesh() {
    engine::Object& self = object();
    auto* renderer = self.getBehaviour<engine::MeshRenderer>();
    if (!sharedMat && renderer) sharedMat = renderer->sharedMaterial();
    if (!sharedMat) {
        if (auto shader = engine::Shader::Find(kShaderName))
            sharedMat = std::make_shared<engine::Material>(std::move(shader));
        else
            engine::Log::error("InteractGrassUtils on {}: no shader {}", self.name(), kShaderName);
    }
    auto& filter = self.getOrAddBehaviour<engine::MeshFilter>();
    if (!mesh) mesh = filter.sharedMesh();
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Grass";
        filter.setSharedMesh(mesh);
    }
    // Only a renderer made here is given sharedMat; one already present keeps its material.
    if (!renderer) {
        renderer = &self.addBehaviour<engine::MeshRenderer>();
        if (sharedMat) renderer->setSharedMaterial(sharedMat);
    }
}

void InteractGrassUtils::clearMesh() {
    if (mesh) mesh->clear();
}

void InteractGrassUtils::genGrass() {
    // Has to come before initProp, which would otherwise plant the old blades again.
    datas.clear();
    object().setTag(kTag);
    object().setLayer(foundation::LayerType::get().SCENE_INTERACT);
    initProp();
    const bool hadMesh = mesh != nullptr;
    ensureMesh();
    if (hadMesh) clearMesh();
    auto& box = object().getOrAddBehaviour<engine::BoxCollider>();
    box.size = {_widthM, 0.1f, _heightM};
    box.center = {_widthM * 0.5f, 0.0f, _heightM * 0.5f};

    engine::Random& random = engine::Random::shared();
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < grassNum; ++i) {
        const float x = random.range(0.0f, _widthM);
        const float z = random.range(0.0f, _heightM);
        // Falls from 1 in the middle to 0 at the edges. In a 20 by 20 field, x = 5 and z = 10 give
        // f = 0.5, so with pro = 1 a quarter of the tries there become blades. grassNum is
        // therefore the number of tries, grassCount the number kept.
        const float f = (1 - 2 * std::abs(x - _widthM / 2) / _widthM) *
                        (1 - 2 * std::abs(z - _heightM / 2) / _heightM);
        if (random.value() <= pro * f * f) createBlade(groundLocal(glm::vec3(x, 0, z) + origin));
    }
    buildMesh();
    grassCount = static_cast<int>(datas.size());
}

void InteractGrassUtils::clearGrass() {
    // Stays 0 afterwards, so genGrass plants nothing until grassNum is set again.
    grassNum = 0;
    genGrass();
}

void InteractGrassUtils::genGrassAtPos(int num, float range, glm::vec3 pos) {
    // An unbuilt grid is filled from datas first; otherwise buildMesh would replace the stored
    // blades with only the new ones.
    if (_grassList.empty()) initProp();
    grassNum += num;
    engine::Random& random = engine::Random::shared();
    for (int i = 0; i < num; ++i) {
        // Independent offsets on x and z cover a square of side 2 * range, not a circle.
        const float dx = random.range(-range, range);
        const float dz = random.range(-range, range);
        createBlade(groundLocal(pos + glm::vec3(dx, 0, dz)));
    }
    buildMesh();
    grassCount = static_cast<int>(datas.size());
}

void InteractGrassUtils::deleteGrassAtPos(float range, glm::vec3 pos) {
    if (_grassList.empty()) initProp();
    const glm::vec3 local = pos - transform().position();
    const glm::vec2 q{local.x, local.z};
    int col = 0;
    int row = 0;
    if (!cellOf(q, col, row)) return;
    const float reach = range + 0.1f;
    // How many blocks to search each way, from a range in units: 2.5 gives 3, so 7 by 7 blocks.
    // The clamp keeps the cast within an int.
    const int r = static_cast<int>(std::trunc(std::clamp(range, 0.0f, kFarCell))) + 1;
    int removed = 0;
    for (int i = -r; i <= r; ++i) {
        for (int j = -r; j <= r; ++j) {
            const int c = col + i;
            const int rr = row + j;
            if (c < 0 || c >= width || rr < 0 || rr >= height) continue;
            auto& content = _grassList[static_cast<std::size_t>(c + rr * width)].content;
            // Runs backwards so that erasing does not shift blades still to be checked.
            for (std::size_t k = content.size(); k-- > 0;) {
                if (glm::distance(content[k].flatPos, q) < reach) {
                    content.erase(content.begin() + static_cast<std::ptrdiff_t>(k));
                    ++removed;
                }
            }
        }
    }
    grassNum -= removed;
    clearMesh();
    buildMesh();
    grassCount = static_cast<int>(datas.size());
}

void InteractGrassUtils::buildMesh() {
    if (!mesh) ensureMesh();
    std::size_t blades = 0;
    for (const GrassBlock& block : _grassList) blades += block.content.size();
    // Room for the budget, and for every placed blade when there are more of them.
    const std::size_t room = std::max(blades, static_cast<std::size_t>(std::max(0, grassNum)));
    // Spare room stays zero: with a budget of 1000 and 300 blades, the last 4200 of 6000 indices
    // are 0, and triangles with three equal corners draw nothing.
    _vertices.assign(room * 4, glm::vec3(0.0f));
    _uvs.assign(room * 4, glm::vec2(0.0f));
    _meshColors.assign(room * 4, glm::vec4(0.0f));
    _triangles.assign(room * 6, 0u);
    datas.clear();
    datas.reserve(blades);

    const float d = _texDis;
    std::size_t k = 0;
    for (GrassBlock& block : _grassList) {
        for (GrassSprite& sprite : block.content) {
            const std::size_t b = 4 * k;
            // Set before the record is copied, so datas and the live blade agree; bend uses it to
            // find the blade's colours.
            sprite.data.vertIndex = static_cast<int>(b);
            datas.push_back(sprite.data);
            const GrassData& g = sprite.data;
            // Half the blade's width along the ground. Angle 0 and width 1 give (0, 0, 0.5), a
            // quad running along z with g.pos at the middle of its foot.
            const glm::vec3 h{g.size.x * 0.5f * std::sin(g.angle), 0.0f,
                              g.size.x * 0.5f * std::cos(g.angle)};
            const glm::vec3 up{0.0f, g.size.y, 0.0f};
            const float a = static_cast<float>(g.texIndexU) * d;
            const float c = static_cast<float>(g.texIndexV) * d;
            _vertices[b] = g.pos - h + up;
            _vertices[b + 1] = g.pos + h + up;
            _vertices[b + 2] = g.pos - h;
            _vertices[b + 3] = g.pos + h;
            // Tile U = 1, V = 0 with d = 0.5 spans u from 0.5 to 1 and v from 0 to 0.5.
            _uvs[b] = {a, c + d};
            _uvs[b + 1] = {a + d, c + d};
            _uvs[b + 2] = {a, c};
            _uvs[b + 3] = {a + d, c};
            // Only the two top vertices are marked; the foot vertices keep zero, and bend writes
            // just these two as well.
            _meshColors[b] = {1, 0, 0, 0};
            _meshColors[b + 1] = {1, 0, 0, 0};
            const std::size_t t = 6 * k;
            const auto v = static_cast<std::uint32_t>(b);
            // Both triangles wind the same way, so the quad faces one side as a whole.
            _triangles[t] = v;
            _triangles[t + 1] = v + 1;
            _triangles[t + 2] = v + 2;
            _triangles[t + 3] = v + 1;
            _triangles[t + 4] = v + 3;
            _triangles[t + 5] = v + 2;
            ++k;
        }
    }
    mesh->vertices = _vertices;
    mesh->colors = _meshColors;
    mesh->uv = _uvs;
    mesh->setTriangles(_triangles);
    mesh->recalculateBounds();
}

void InteractGrassUtils::addForce(glm::vec3 pos, float power, int range, float lerp) {
    const glm::vec3 local = pos - transform().position();
    const glm::vec2 q{local.x, local.z};
    int col = 0;
    int row = 0;
    if (!cellOf(q, col, row)) return;
    for (int i = -range; i <= range; ++i) {
        for (int j = -range; j <= range; ++j) {
            const int c = col + i;
            const int r = row + j;
            if (c < 0 || c >= width || r < 0 || r >= height) continue;
            GrassBlock& block = _grassList[static_cast<std::size_t>(c + r * width)];
            // The flag keeps a block in the moved list only once, however often it is pushed.
            if (!block.hasPower) {
                block.hasPower = true;
                _grassMovedList.push_back(block.index);
            }
            for (GrassSprite& sprite : block.content) {
                sprite.end = false;
                const float distance = glm::distance(sprite.flatPos, q);
                // Full power up to distance 1, then falling with the square: power 2 at distance 2
                // adds 0.5. A blade exactly at the point has no direction and gets no push.
                sprite.forceDir +=
                    direction(sprite.flatPos - q) * power / std::max(1.0f, distance * distance);
                const float length = glm::length(sprite.forceDir);
                // Pushes add up over calls, so the sum is cut back to kMaxForce with its direction
                // kept.
                if (length > kMaxForce) sprite.forceDir *= kMaxForce / length;
            }
            block.lerp = lerp;
        }
    }
}

void InteractGrassUtils::bend(float deltaTime) {
    if (_grassMovedList.empty()) return;
    const float t = deltaTime;
    // Backwards, because blocks at rest are erased from the list on the way.
    for (std::size_t m = _grassMovedList.size(); m-- > 0;) {
        GrassBlock& block = _grassList[static_cast<std::size_t>(_grassMovedList[m])];
        // The share of the gap closed in this step: 0.02 s at lerp 5 closes a tenth. The clamp
        // stops a long step from overshooting the push.
        const float blend = std::clamp(t * block.lerp, 0.0f, 1.0f);
        bool resting = true;
        for (GrassSprite& sprite : block.content) {
            if (sprite.end) continue;
            sprite.forceDir = {decay(sprite.forceDir.x, t), decay(sprite.forceDir.y, t)};
            sprite.forceDirVar += (sprite.forceDir - sprite.forceDirVar) * blend;
            sprite.timer += t;
            const auto v = static_cast<std::size_t>(sprite.data.vertIndex);
            // The grid can hold blades before buildMesh has filled the colours, as after initProp
            // alone.
            if (v + 1 < _meshColors.size()) {
                const glm::vec4 colour{1.0f, sprite.forceDirVar.x, sprite.forceDirVar.y,
                                       sprite.timer};
                _meshColors[v] = colour;
                _meshColors[v + 1] = colour;
            }
            // Judged by the smoothed push that is shown, not by forceDir. The colours written just
            // above stay in place once the blade rests.
            if (std::abs(sprite.forceDirVar.x) < kRestThreshold &&
                std::abs(sprite.forceDirVar.y) < kRestThreshold) {
                sprite.end = true;
                sprite.timer = 0;
            } else {
                resting = false;
            }
        }
        if (resting) {
            block.hasPower = false;
            _grassMovedList.erase(_grassMovedList.begin() + static_cast<std::ptrdiff_t>(m));
        }
    }
    if (mesh) mesh->colors = _meshColors;
}

void InteractGrassUtils::refreshVertex() {
    // Resets the colours only. Pushes and the moved list remain, so blades still moving are bent
    // again by the next bend.
    for (std::size_t i = 0; i + 3 < _meshColors.size(); i += 4) {
        _meshColors[i] = {1, 0, 0, 0};
        _meshColors[i + 1] = {1, 0, 0, 0};
        _meshColors[i + 2] = {0, 0, 0, 0};
        _meshColors[i + 3] = {0, 0, 0, 0};
    }
    if (mesh) mesh->colors = _meshColors;
}

}  // namespace scene
