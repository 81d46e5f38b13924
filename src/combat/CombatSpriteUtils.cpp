/*
 * Draws combat glyphs and overhead bars as two meshes built from pooled sprite records. Owners get
 * a record from the renderer, change its fields directly between frames and hand it back when
 * done. A hook before drawing walks the two record lists, refills the CPU buffers and copies them
 * into the meshes, so a field change needs no notice. An atlas has to be set first, because it
 * gives the materials their texture, fixes the size the cells are measured against and creates the
 * mesh objects. The cells are shared by all records of a run and kept by sprite name.
 */
#include "combat/CombatSpriteUtils.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "combat/NamePad.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/FrameHooks.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "foundation/LayerTypeDefine.h"
#include "toolkit/UICamera.h"

namespace combat {
namespace {

constexpr const char* kNumShader = "Custom/UIBloodNum";
constexpr const char* kBarShader = "Custom/UIBar";

// What the records share within a run: the cell of each sprite name and the texture size
// the cells are measured against.
struct SpriteShared {
    // A name stays here once looked up, even when the atlas had no such sprite, so later records
    // with that name skip the atlas.
    std::unordered_map<std::string, BloodNumSpriteData> cache;
    float texSizeX = 256;
    float texSizeY = 256;
};

SpriteShared& shared() {
    return engine::perRun<SpriteShared>();
}

// Holds the run's renderer through an engine reference, which does not own it; the engine object
// does.
struct RendererSlot {
    engine::Ref<CombatSpriteUtils> instance;
};

// Finds the renderer without making one. The frame hook relies on this: asking through Instance()
// there would create a renderer just to rebuild nothing.
CombatSpriteUtils* existing() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    const RendererSlot* slot = runtime ? runtime->find<RendererSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

// Reuses a shader already registered under the name and registers a transparent-queue one only
// when the lookup finds none.
std::shared_ptr<engine::Material> makeMaterial(const char* shaderName) {
    std::shared_ptr<const engine::Shader> shader = engine::Shader::Find(shaderName);
    if (!shader) shader = engine::Shader::Add(shaderName, engine::Shader::kQueueTransparent);
    return std::make_shared<engine::Material>(std::move(shader), shaderName);
}

// Gives null at the first missing link, be it object, filter or mesh, so the rebuilds need a
// single check.
engine::Mesh* meshOf(engine::Object* object) {
    auto* filter = object ? object->getBehaviour<engine::MeshFilter>() : nullptr;
    return filter && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
}

// The padding of unused capacity: degenerate triangles on a transparent origin.
const glm::vec3 kPadVertex{0.0f};
const glm::vec2 kPadUv{0.0f};
const glm::vec4 kPadColor{0.0f};
// Three equal indices make a triangle without area. Index 1 is within range because the vertex
// buffers start with 32 entries and never shrink.
constexpr uint32_t kPadIndex = 1;

// Copies the whole storage, padding included, not just the filled part. Entries beyond the filled
// part must therefore be padded beforehand, or quads of an earlier frame would be drawn again.
template <class T>
void handOver(std::vector<T>& target, const CombatSpriteUtils::Buffer<T>& buffer) {
    target.assign(buffer.storage().begin(), buffer.storage().end());
}

}  // namespace

// --- records ---

void CombatSprite::init(const std::string& str, const glm::vec3& position, const glm::vec2& scaleIn,
                        const glm::vec4& colorIn, int modeIn) {
    // The cell is fetched first and copied into the record, so the rebuild needs no lookup by
    // name.
    changeTex(str);
    pos = position;
    scale = baseScale = scaleIn;
    color = colorBase = colorIn;
    mode = modeIn;
}

void CombatSprite::changeTex(const std::string& str) {
    SpriteShared& s = shared();
    if (auto it = s.cache.find(str); it != s.cache.end()) {
        data = it->second;
        return;
    }
    CombatSpriteUtils* renderer = CombatSpriteUtils::Instance();
    // A zero rectangle stands for a missing renderer, atlas or sprite. It gives a cell of size 0,
    // so the record stays valid but covers no area.
    const glm::vec4 rect = renderer ? renderer->lookupTexcoord(str) : glm::vec4(0.0f);
    BloodNumSpriteData cell;
    cell.sizeX = rect.z / 512.0f;
    cell.sizeY = rect.w / 512.0f;
    // Atlas rows count from the top and texture rows from the bottom, hence the 1 minus. In a 256
    // x 256 texture, a cell at x 64, y 32 of 32 x 16 pixels gives ua 0.25, va 0.875, ub 0.375, vb
    // 0.8125 and a size of 0.0625 x 0.03125.
    cell.ua = rect.x / s.texSizeX;
    cell.va = 1.0f - rect.y / s.texSizeY;
    cell.ub = (rect.x + rect.z) / s.texSizeX;
    cell.vb = 1.0f - (rect.y + rect.w) / s.texSizeY;
    s.cache.emplace(str, cell);
    data = cell;
}

void CombatSprite::setSlice(float x, float y, float xuv, float yuv) {
    sliceX = x;
    sliceY = y;
    sliceU = xuv;
    sliceV = yuv;
}

// Affects only names looked up afterwards, since cells already in the cache are not measured
// again.
void CombatSprite::setTexSize(float x, float y) {
    shared().texSizeX = x;
    shared().texSizeY = y;
}

// Resets fields that init() does not set. Slice borders are not among them, so a bar that needs
// particular borders calls setSlice() after taking a record.
void CombatSprite::release() {
    cutPrecent = 0.4f;
    bright = 0;
    visible = true;
    horizontalOffset = 1;
}

// --- the renderer ---

CombatSpriteUtils* CombatSpriteUtils::Instance() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    if (runtime == nullptr) return nullptr;
    if (CombatSpriteUtils* live = existing()) return live;
    engine::Object& object = engine::Object::create("CombatSpriteUtils");
    // The renderer and the children made under it serve the whole run, so a scene change must not
    // take them away.
    object.setSurvivesSceneChange(true);
    CombatSpriteUtils& made = object.addBehaviour<CombatSpriteUtils>();
    runtime->singleton<RendererSlot>().instance = &made;
    // After every other step of the frame: the meshes follow what the frame did to the records.
    static const int hookKey = 0;
    // The lambda looks the renderer up on each call instead of capturing the pointer, so it does
    // nothing once the object is gone.
    engine::addRunHookOnce(engine::FrameHook::BeforeDraw, &hookKey, [] {
        if (CombatSpriteUtils* renderer = existing()) renderer->rebuild();
    });
    return &made;
}

void CombatSpriteUtils::initUIAtlas(std::shared_ptr<const engine::Atlas> atlas) {
    // The materials must exist before createObject(), which gives them the texture and hands them
    // to the mesh renderers. A later call keeps them and only changes the atlas.
    if (!numMaterial_) numMaterial_ = makeMaterial(kNumShader);
    if (!barMaterial_) barMaterial_ = makeMaterial(kBarShader);
    atlas_ = std::move(atlas);
    createObject();
}

void CombatSpriteUtils::createObject() {
    // Both lists start empty again, so records added earlier are no longer drawn after this call.
    clear();
    init_ = true;
    std::shared_ptr<engine::Texture> texture;
    if (atlas_) {
        // The size has to be set before the first sprite is added, because its cell is divided by
        // it.
        CombatSprite::setTexSize(static_cast<float>(atlas_->width()),
                                 static_cast<float>(atlas_->height()));
        texture =
            std::make_shared<engine::Texture>(atlas_->name(), atlas_->width(), atlas_->height());
    }
    if (numMaterial_) numMaterial_->setMainTexture(texture);
    if (barMaterial_) barMaterial_->setMainTexture(texture);
    auto child = [this](const char* name, float z, const std::shared_ptr<engine::Material>& mat,
                        engine::Ref<engine::Object>& slot) {
        // The previous child is destroyed first, so calling createObject() again replaces the two
        // meshes instead of stacking more on top.
        if (engine::Object* old = slot.get()) engine::Object::destroy(old);
        engine::Object& made = engine::Object::create(name, &object());
        made.transform().setPosition({0, 0, z});
        made.transform().setLocalScale(glm::vec3(1.0f));
        made.setLayer(foundation::LayerTypeDefine::get().UI);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name;
        made.addBehaviour<engine::MeshFilter>().setSharedMesh(std::move(mesh));
        made.addBehaviour<engine::MeshRenderer>().setSharedMaterial(mat);
        // A new object would otherwise show up although setVisible(false) was called before it was
        // made.
        if (!visiable_) made.setActive(false);
        slot = &made;
    };
    child("CombatNum", -2, numMaterial_, go_);
    child("CombatBar", -1, barMaterial_, barGo_);
}

CombatSprite* CombatSpriteUtils::takeRecord() {
    if (!pool_.empty()) {
        // Takes the record released longest ago. Its address is stable in any case, because
        // records are held by unique_ptr and the vector growing does not move them.
        CombatSprite* sp = pool_.front();
        pool_.pop_front();
        return sp;
    }
    records_.push_back(std::make_unique<CombatSprite>());
    return records_.back().get();
}

CombatSprite* CombatSpriteUtils::addSprite(const std::string& str, const glm::vec3& pos,
                                           const glm::vec2& scale, const glm::vec4& color, int mode,
                                           bool front) {
    CombatSprite* sp = takeRecord();
    sp->init(str, pos, scale, color, mode);
    if (mode == CombatSprite::SLICE_MODE) {
        bnsBarList_.push_back(sp);
        needRefreshBar_ = true;
    } else if (mode == CombatSprite::NORMAL_MODE) {
        if (front) {
            bnsList_.push_back(sp);
        } else {
            // List order is index order in the mesh, so the first record is drawn first and later
            // ones cover it. Inserting at the front moves every other entry, which makes this the
            // dearer choice in a long list.
            bnsList_.insert(bnsList_.begin(), sp);
        }
        needRefresh_ = true;
    }
    return sp;
}

// The record's mode selects the list, so it must still be the one it was added with. The caller
// must drop its pointer afterwards, as the next addSprite() may hand the same record to someone
// else.
void CombatSpriteUtils::removeSprite(CombatSprite* sp) {
    if (sp == nullptr) return;
    if (sp->mode == CombatSprite::NORMAL_MODE) {
        std::erase(bnsList_, sp);
        needRefresh_ = true;
    } else {
        std::erase(bnsBarList_, sp);
        needRefreshBar_ = true;
    }
    sp->release();
    pool_.push_back(sp);
}

void CombatSpriteUtils::setVisible(bool value) {
    if (value == visiable_) return;
    visiable_ = value;
    if (engine::Object* o = go_.get()) o->setActive(value);
    if (engine::Object* o = barGo_.get()) o->setActive(value);
}

void CombatSpriteUtils::clear() {
    bnsList_.clear();
    bnsBarList_.clear();
    needRefresh_ = needRefreshBar_ = true;
}

glm::vec4 CombatSpriteUtils::lookupTexcoord(const std::string& name) const {
    if (!atlas_) return glm::vec4(0.0f);
    const engine::AtlasSprite* cell = atlas_->sprite(name);
    if (cell == nullptr) {
        engine::Log::error("Can't Find Sprite Name: {}", name);
        return glm::vec4(0.0f);
    }
    return {static_cast<float>(cell->x), static_cast<float>(cell->y),
            static_cast<float>(cell->width), static_cast<float>(cell->height)};
}

engine::Mesh* CombatSpriteUtils::mesh() const {
    return meshOf(go_.get());
}

engine::Mesh* CombatSpriteUtils::barMesh() const {
    return meshOf(barGo_.get());
}

void CombatSpriteUtils::onUpdate() {
    // Uses unscaled time, so slowing or stopping game time does not hold up the parked name pads.
    NamePad::updatePool(engine::Runtime::current().time().unscaledDeltaTime());
}

void CombatSpriteUtils::rebuild() {
    // While hidden or without a main camera the meshes keep their last content. Since the lists
    // are read afresh each time, the first rebuild afterwards catches up with every change.
    if (!init_ || !visiable_ || engine::Camera::main() == nullptr) return;
    rebuildBar();
    rebuildNum();
}

void CombatSpriteUtils::rebuildNum() {
    m_vertices.clear();
    m_uvs.clear();
    m_addDatas.clear();
    m_meshColors.clear();
    m_triangles.clear();
    uint32_t visible = 0;
    for (const CombatSprite* sp : bnsList_) {
        if (!sp->visible) continue;
        // Half extents, because pos is the centre of the quad.
        const glm::vec3 hx(sp->data.sizeX * sp->scale.x / 2, 0, 0);
        const glm::vec3 hy(0, sp->data.sizeY * sp->scale.y / 2, 0);
        m_vertices.push(sp->pos - hx + hy);
        m_vertices.push(sp->pos + hx + hy);
        m_vertices.push(sp->pos - hx - hy);
        m_vertices.push(sp->pos + hx - hy);
        const BloodNumSpriteData& d = sp->data;
        m_uvs.push({d.ua, d.va});
        m_uvs.push({d.ub, d.va});
        m_uvs.push({d.ua, d.vb});
        m_uvs.push({d.ub, d.vb});
        for (int i = 0; i < 4; ++i) {
            // The second texture coordinate carries the brightness to the shader, the same at all
            // four corners.
            m_addDatas.push({sp->bright, sp->bright});
            m_meshColors.push(sp->color);
        }
        // The base counts visible glyphs, not list positions, so hidden records leave no gap. The
        // third visible glyph has base 8 and the indices 8, 9, 10, 9, 11, 10.
        const uint32_t b = 4 * visible;
        for (uint32_t index : {b, b + 1, b + 2, b + 1, b + 3, b + 2}) m_triangles.push(index);
        ++visible;
    }
    // With the same number of visible glyphs the filled part ends at the same place, so the
    // earlier padding still holds and the loop over the spare capacity is saved.
    if (needRefresh_ || static_cast<int>(visible) != visibleNumCount_) {
        m_vertices.padWith(kPadVertex);
        m_uvs.padWith(kPadUv);
        m_addDatas.padWith(kPadUv);
        m_meshColors.padWith(kPadColor);
        m_triangles.padWith(kPadIndex);
        visibleNumCount_ = static_cast<int>(visible);
        needRefresh_ = false;
    }
    engine::Mesh* target = mesh();
    if (target == nullptr) return;
    target->clear();
    handOver(target->vertices, m_vertices);
    handOver(target->colors, m_meshColors);
    handOver(target->uv, m_uvs);
    handOver(target->uv2, m_addDatas);
    target->assignTriangles(m_triangles.storage());
}

void CombatSpriteUtils::addSliceVertex(const CombatSprite& sp, uint32_t base) {
    // Builds a 4 x 4 vertex grid whose right edge follows the fill. With d 0.022, a full bar has
    // its columns at -0.5, -0.478, 0.478 and 0.5. At a fill of 0.03 they are -0.5, -0.478, -0.47
    // and -0.47, so the right border collapses. At 0.01 the left border collapses too and only the
    // middle is left.
    const float d = sp.sliceX * sp.scale.x;
    const float c = sp.horizontalOffset;
    const float columns[4] = {-0.5f, (c > d ? d - 0.5f : -0.5f), ((c > 2 * d ? c - d : c) - 0.5f),
                              c - 0.5f};
    const float rows[4] = {0.5f, 0.5f - sp.sliceY, sp.sliceY - 0.5f, -0.5f};
    const BloodNumSpriteData& t = sp.data;
    // The texture columns ignore the fill, so a shorter bar squeezes its middle part instead of
    // cutting it off.
    const float us[4] = {t.ua, t.ua + (t.ub - t.ua) * sp.sliceU,
                         t.ua + (t.ub - t.ua) * (1 - sp.sliceU), t.ub};
    const float vs[4] = {t.va, t.va + (t.vb - t.va) * sp.sliceV,
                         t.va + (t.vb - t.va) * (1 - sp.sliceV), t.vb};
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 4; ++col) {
            m_verticesBar.push(sp.pos +
                               glm::vec3(columns[col] * sp.scale.x, rows[r] * sp.scale.y, 0));
            m_uvsBar.push({us[col], vs[r]});
            m_meshColorsBar.push(sp.color);
        }
    }
    // Three rows of three cells, each cell two triangles, make 54 indices per bar. A cell joins
    // vertex o to o + 1 beside it and o + 4 in the row below.
    for (uint32_t r = 0; r < 3; ++r) {
        const uint32_t o = base + 4 * r;
        for (uint32_t index : {o, o + 1, o + 4, o + 1, o + 5, o + 4, o + 1, o + 2, o + 5, o + 2,
                               o + 6, o + 5, o + 2, o + 3, o + 6, o + 3, o + 7, o + 6})
            m_trianglesBar.push(index);
    }
}

void CombatSpriteUtils::rebuildBar() {
    m_verticesBar.clear();
    m_uvsBar.clear();
    m_meshColorsBar.clear();
    m_trianglesBar.clear();
    uint32_t visible = 0;
    for (const CombatSprite* sp : bnsBarList_) {
        if (!sp->visible) continue;
        // Each visible bar takes 16 vertices, so the second one starts at 16.
        addSliceVertex(*sp, 16 * visible);
        ++visible;
    }
    if (needRefreshBar_ || static_cast<int>(visible) != visibleSliceCount_) {
        m_verticesBar.padWith(kPadVertex);
        m_uvsBar.padWith(kPadUv);
        m_meshColorsBar.padWith(kPadColor);
        m_trianglesBar.padWith(kPadIndex);
        visibleSliceCount_ = static_cast<int>(visible);
        needRefreshBar_ = false;
    }
    engine::Mesh* target = barMesh();
    if (target == nullptr) return;
    target->clear();
    handOver(target->vertices, m_verticesBar);
    handOver(target->colors, m_meshColorsBar);
    handOver(target->uv, m_uvsBar);
    target->assignTriangles(m_trianglesBar.storage());
}

CombatSpriteUtils::Projection CombatSpriteUtils::toUISpace(const glm::vec3& world, glm::vec3& out) {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return Projection::Missing;
    const glm::vec3 viewport = main->worldToViewportPoint(world);
    toolkit::UICamera* ui =
        toolkit::UICamera::findCameraForLayer(foundation::LayerTypeDefine::get().UI);
    // Here out is left untouched, unlike the other Behind result, so a caller must not read it on
    // Behind unless it was set beforehand.
    if (ui == nullptr) return Projection::Behind;
    // Only the viewport position is carried over. The depth is dropped because the meshes are
    // flat, and its sign is used just to tell front from behind.
    out = ui->camera().viewportToWorldPoint(glm::vec3(viewport.x, viewport.y, 0));
    out.z = 0;
    return viewport.z > 0 ? Projection::Done : Projection::Behind;
}

}  // namespace combat
