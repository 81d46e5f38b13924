#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "combat/WarningUtils.h"
#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {
class Mesh;
}

namespace combat {

// A flat mesh on the ground: the telegraph of an enemy skill's area, which fills up over its
// time and then removes itself. A box is a trapezoid from the object forward (width across,
// length along, the front edge `proportion` times as wide) with its fill line at `scale` of
// the length; a circle is a quad whose shader draws the disc filled to "_secR".
class WarningSprite : public engine::Behaviour {
public:
    void init(int type, float sizeX, float sizeY, float proportion);
    // Starts the fill over that many seconds.
    void setTime(float time);
    void clear() { needRefresh = true; }
    // Fills the mesh arrays for the type and hands them to the mesh.
    void rebuild();

    engine::MaterialPtr _sharedMat;
    engine::Mesh* _mesh = nullptr;
    glm::vec2 _size{0.0f};
    int _type = 0;
    bool needRefresh = false;
    bool _init = false;
    float proportion = 1;
    float scale = 0;
    float _animTimer = 0;
    float _animTime = 0;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _triangles;
    std::vector<glm::vec4> _meshColors;

protected:
    void onUpdate() override;
};

// The permanent, coloured range circle under an actor; it does not fill.
class RangeSpriteBehaviour : public WarningSprite, public RangeSprite {
public:
    void setSize(glm::vec2 size) override;
    void setColor(const glm::vec4& tint, const glm::vec4& line) override;
    void setPosition(const glm::vec3& position) override;
    void setMaterialFloat(const std::string& name, float value) override;

protected:
    void onUpdate() override {}
};

// The warnings' implementation: the live sprites of the run.
class WarningSprites : public WarningImplement {
public:
    WarningSprite* addSprite(int type, const glm::vec3& pos, float sizeX, float sizeY,
                             float proportion) override;
    RangeSprite* addRangeSprite(int type, const glm::vec3& pos, glm::vec2 size,
                                float proportion) override;
    void removeSprite(RangeSprite* sprite) override;
    void removeWarning(WarningSprite* sprite) override;
    std::size_t count() const override;

private:
    std::vector<engine::Ref<WarningSprite>> list;
};

}  // namespace combat
