/*
 * Keeps a list of drops and redraws them all into one render texture every frame. restart() makes
 * the texture and hands it to the water's material, setDrop() adds entries, onUpdate() ages and
 * draws them, and end() releases the texture so that the next restart() makes a new one.
 */
#include "fx/EffectGenRipple.h"

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/World.h"

namespace fx {

EffectGenRipple::EffectGenRipple(const EffectGenRipple& other)
    : Cloneable(other),
      width(other.width),
      height(other.height),
      frequency(other.frequency),
      scale(other.scale),
      power(other.power),
      centralized(other.centralized),
      falloff(other.falloff),
      RT_SIZE(other.RT_SIZE),
      waterRenderer(other.waterRenderer),
      demo(other.demo) {}

// The copied reference still names the original's renderer until it goes through the clone map.
void EffectGenRipple::remapClone(const engine::CloneMap& map) {
    waterRenderer = map.map(waterRenderer);
}

void EffectGenRipple::restart() {
    if (!texture_) {
        texture_ = engine::RenderTexture::make(RT_SIZE, RT_SIZE, 0);
        texture_->setName("EffectGenRipple");
        texture_->create();
        // Set on the shared material, so everything using that material reads this texture.
        if (engine::Renderer* water = waterRenderer.get())
            if (const engine::MaterialPtr& shared = water->sharedMaterial())
                shared->setTexture("_RippleTex", texture_);
    }
    if (!material_) {
        // Without the generator's shader nothing is drawn.
        if (auto shader = engine::Shader::Find(SHADER_NAME)) {
            material_ = std::make_shared<engine::Material>(shader);
            material_->setVector("_RippleData", {frequency, scale, centralized, falloff});
        }
    }
}

void EffectGenRipple::setDrop(glm::vec3 position) {
    const glm::vec3 d = position - transform().position();
    // The centre maps to 0.5 and both axes are mirrored: with width 10, a drop 2.5 along +x lands
    // at 0.25. Width and height must not be zero.
    drops_.emplace_back(0.5f - d.x / width, 0.5f - d.z / height, 0.0f, power);
}

void EffectGenRipple::onUpdate() {
    if (demo && engine::Input::GetKeyDown(engine::KeyCode::Space)) setDrop(glm::vec3(0.0f));
    if (!texture_) return;
    const float dt = world().time().deltaTime();
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(texture_);
    engine::GL::clear(false, true, glm::vec4(0, 0, 0, 1));
    // Sent again each frame so that changed settings take effect.
    if (material_ && !drops_.empty())
        material_->setVector("_RippleData", {frequency, scale, centralized, falloff});
    // Runs backwards so that erasing a drop does not skip its neighbour.
    for (std::size_t i = drops_.size(); i-- > 0;) {
        glm::vec4& drop = drops_[i];
        drop.z += dt;
        if (drop.z > DROP_LIFE) {
            drops_.erase(drops_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (material_) {
            material_->setVector("_Drop1", drop);
            engine::Graphics::drawQuad(material_, 0);
        }
    }
    // Puts back the target that was active before, or later drawing would land in the ripple
    // texture.
    engine::RenderTexture::setActive(previous);
}

void EffectGenRipple::end() {
    if (texture_) texture_->release();
    texture_.reset();
}

}  // namespace fx
