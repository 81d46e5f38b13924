#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Atlas;
class Material;
class Mesh;
class Object;
}  // namespace engine

namespace combat {

// The texture cell of one atlas sprite: its size in world units (one atlas pixel is 1/512)
// and its corners in texture space (left, top, right, bottom).
struct BloodNumSpriteData {
    float sizeX = 0;
    float sizeY = 0;
    float ua = 0;
    float va = 0;
    float ub = 0;
    float vb = 0;
};

// One drawable of the combat mesh: a glyph quad (NORMAL_MODE) or a nine-sliced bar filled
// from its left edge (SLICE_MODE), in the world space of the user-interface camera. Owners
// move, scale, colour, fill and hide their records freely between frames; records are never
// destroyed, only pooled.
class CombatSprite {
public:
    static constexpr int NORMAL_MODE = 0;
    static constexpr int SLICE_MODE = 1;

    glm::vec3 pos{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 colorBase{1.0f};
    float bright = 0;
    glm::vec2 scale{1.0f};
    glm::vec2 baseScale{1.0f};
    BloodNumSpriteData data;
    bool visible = true;
    int mode = NORMAL_MODE;
    // The filled fraction of a bar, 0..1.
    float horizontalOffset = 1;
    // A bar's border widths in geometry and, as fractions of its cell, in texture space.
    float sliceX = 0.1f;
    float sliceY = 0.02f;
    float sliceU = 0.3f;
    float sliceV = 0.3f;
    float cutPrecent = 0.4f;
    // Where a glyph stands inside its text run (kept by the floating numbers).
    float external_width = 0;
    float external_left = 0;

    void init(const std::string& str, const glm::vec3& position, const glm::vec2& scaleIn,
              const glm::vec4& colorIn, int modeIn);
    // The cell of that atlas sprite, computed once per name.
    void changeTex(const std::string& str);
    void setSlice(float x, float y, float xuv, float yuv);
    // The texture size the cells are measured against (256 x 256 until an atlas comes).
    static void setTexSize(float x, float y);
    // Back to the pool's state.
    void release();
};

// The one renderer of every floating number and every overhead bar: two meshes on the
// persistent object "CombatSpriteUtils", the glyphs ("CombatNum", one unit nearer the UI
// camera) and the bars ("CombatBar"), rebuilt from the records once a frame after every other
// step. Buffers are kept and only grow; the unused rest of their capacity is padded with
// degenerate triangles only when the set of visible records changed. It also steps the
// parked name pads. Main thread only.
class CombatSpriteUtils : public engine::Behaviour {
public:
    static constexpr int NUM_GROWTH_MIN = 48;
    static constexpr int BAR_GROWTH_MIN = 54;

    // A buffer whose whole capacity the mesh receives; it grows to max(2 x capacity, its
    // growth minimum) when full and never shrinks.
    template <class T>
    class Buffer {
    public:
        Buffer(std::size_t capacity, std::size_t growthMin) : growthMin_(growthMin) {
            data_.resize(capacity);
        }
        void clear() { size_ = 0; }
        void push(const T& value) {
            if (size_ == data_.size()) resize(std::max(2 * data_.size(), growthMin_));
            data_[size_++] = value;
        }
        // Room for n entries: exactly n when the capacity is not above n.
        void resize(std::size_t n) {
            if (n > data_.size()) data_.resize(n);
        }
        void padWith(const T& value) {
            for (std::size_t i = size_; i < data_.size(); ++i) data_[i] = value;
        }
        std::size_t size() const { return size_; }
        std::size_t capacity() const { return data_.size(); }
        const std::vector<T>& storage() const { return data_; }
        const T& operator[](std::size_t i) const { return data_[i]; }

    private:
        std::vector<T> data_;
        std::size_t size_ = 0;
        std::size_t growthMin_;
    };

    // The renderer, made on first use; none without a runtime.
    static CombatSpriteUtils* Instance();

    // Once, with the atlas of the interface's combat widgets: the two materials, the atlas,
    // and the meshes.
    void initUIAtlas(std::shared_ptr<const engine::Atlas> atlas);
    void createObject();

    // A record of the cell `str`; a glyph is drawn over the others (front) or beneath them,
    // a bar over the earlier bars. Any other mode gives an unlisted record.
    CombatSprite* addSprite(const std::string& str, const glm::vec3& pos, const glm::vec2& scale,
                            const glm::vec4& color, int mode, bool front);
    void removeSprite(CombatSprite* sp);
    void setVisible(bool value);
    // Empties both lists (the records are not released).
    void clear();
    // The named atlas cell in pixels from the top left: x, y, width, height.
    glm::vec4 lookupTexcoord(const std::string& name) const;

    // Rebuilds the meshes (the frame hook after every other step calls it).
    void rebuild();

    // A world point as the user-interface camera's world point (z 0): Missing without a main
    // camera; Behind when the point lies behind it (the point is still given) or there is no
    // UI camera (no point).
    enum class Projection { Missing, Behind, Done };
    static Projection toUISpace(const glm::vec3& world, glm::vec3& out);

    // --- what tests and benchmarks read ---
    const std::vector<CombatSprite*>& bnsList() const { return bnsList_; }
    const std::vector<CombatSprite*>& bnsBarList() const { return bnsBarList_; }
    bool isInit() const { return init_; }
    bool visiable() const { return visiable_; }
    int visibleNumCount() const { return visibleNumCount_; }
    int visibleSliceCount() const { return visibleSliceCount_; }
    engine::Mesh* mesh() const;
    engine::Mesh* barMesh() const;
    engine::Object* numObject() const { return go_.get(); }
    engine::Object* barObject() const { return barGo_.get(); }
    const std::shared_ptr<engine::Material>& numMaterial() const { return numMaterial_; }
    const std::shared_ptr<engine::Material>& barMaterial() const { return barMaterial_; }
    const std::shared_ptr<const engine::Atlas>& atlas() const { return atlas_; }
    std::size_t vertexCapacity() const { return m_vertices.capacity(); }
    std::size_t barVertexCapacity() const { return m_verticesBar.capacity(); }
    std::size_t indexCapacity() const { return m_triangles.capacity(); }
    std::size_t barIndexCapacity() const { return m_trianglesBar.capacity(); }

protected:
    void onUpdate() override;

private:
    friend class CombatSprite;
    CombatSprite* takeRecord();
    void rebuildNum();
    void rebuildBar();
    void addSliceVertex(const CombatSprite& sp, uint32_t base);

    std::shared_ptr<const engine::Atlas> atlas_;
    std::shared_ptr<engine::Material> numMaterial_;
    std::shared_ptr<engine::Material> barMaterial_;
    engine::Ref<engine::Object> go_;
    engine::Ref<engine::Object> barGo_;
    std::vector<CombatSprite*> bnsList_;
    std::vector<CombatSprite*> bnsBarList_;
    bool needRefresh_ = false;
    bool needRefreshBar_ = false;
    int visibleNumCount_ = 0;
    int visibleSliceCount_ = 0;
    bool visiable_ = true;
    bool init_ = false;

    Buffer<glm::vec3> m_vertices{32, 32};
    Buffer<glm::vec2> m_uvs{32, 32};
    Buffer<glm::vec2> m_addDatas{32, 32};
    Buffer<uint32_t> m_triangles{48, NUM_GROWTH_MIN};
    Buffer<glm::vec4> m_meshColors{32, 32};
    Buffer<glm::vec3> m_verticesBar{32, 32};
    Buffer<glm::vec2> m_uvsBar{32, 32};
    Buffer<uint32_t> m_trianglesBar{54, BAR_GROWTH_MIN};
    Buffer<glm::vec4> m_meshColorsBar{32, 32};

    // The records ever made, and those released.
    std::vector<std::unique_ptr<CombatSprite>> records_;
    std::deque<CombatSprite*> pool_;
};

}  // namespace combat
