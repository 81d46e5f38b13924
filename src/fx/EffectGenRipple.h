#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Ref.h"
#include "fx/EffectTool.h"

namespace engine {
class Renderer;
class RenderTexture;
}  // namespace engine

namespace fx {

// The water ripple generator: drops (from hits on the water) are drawn each frame into a
// square texture that the water's material reads as "_RippleTex"; a drop fades out after
// three seconds.
class EffectGenRipple : public engine::Cloneable<EffectGenRipple, EffectTool> {
public:
    static constexpr const char* SHADER_NAME = "Custom/Scene/RippleGen";
    static constexpr float DROP_LIFE = 3.0f;

    float width = 1;
    float height = 1;
    float frequency = 2.5f;
    float scale = 0.1f;
    float power = 2;
    float centralized = 0.25f;
    float falloff = 3;
    int RT_SIZE = 128;
    engine::Ref<engine::Renderer> waterRenderer;
    // The space key drops a ripple at the world origin.
    bool demo = false;

    // A ripple at the world position, on the generator's own ground.
    void setDrop(glm::vec3 position);

    void restart() override;
    void end() override;
    void remapClone(const engine::CloneMap& map) override;

    // A copy may not share the texture, the material or the drops.
    EffectGenRipple() = default;
    EffectGenRipple(const EffectGenRipple& other);

    // Each drop: (x, y) on the texture, its age in seconds, its power.
    const std::vector<glm::vec4>& drops() const { return drops_; }
    const std::shared_ptr<engine::RenderTexture>& texture() const { return texture_; }
    const engine::MaterialPtr& material() const { return material_; }

protected:
    void onUpdate() override;

private:
    std::shared_ptr<engine::RenderTexture> texture_;
    engine::MaterialPtr material_;
    std::vector<glm::vec4> drops_;
};

}  // namespace fx
