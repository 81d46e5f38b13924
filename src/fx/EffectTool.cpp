#include "fx/EffectTool.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/PerRun.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "fx/PostFXHelper.h"

namespace fx {

namespace {

float frameTime(const engine::Behaviour& b) {
    return b.world().time().deltaTime();
}

// A scroll component past ±10 is brought back by 10 towards 0.
float wrapScroll(float v) {
    if (v > 10) return v - 10;
    if (v < -10) return v + 10;
    return v;
}

}  // namespace

// --- EffectDelay ---

void EffectDelay::showChildren(bool show) {
    for (engine::Object* child : object().children())
        if (child->activeSelf() != show) child->setActive(show);
}

void EffectDelay::restart() {
    if (delayTime > 0) {
        showChildren(false);
        counting_ = true;
        left_ = delayTime;
    } else {
        counting_ = false;
    }
}

void EffectDelay::onUpdate() {
    if (!counting_) return;
    left_ -= frameTime(*this);
    if (left_ <= 0) {
        counting_ = false;
        showChildren(true);
    }
}

// --- EffectDetailCtrl ---

bool& EffectDetailCtrl::showDetail() {
    struct Switch {
        bool on = false;
    };
    return engine::perRun<Switch>().on;
}

void EffectDetailCtrl::restart() {
    const bool show = showDetail();
    for (const auto& ref : detailParts)
        if (engine::Object* part = ref.get(); part != nullptr && part->activeSelf() != show)
            part->setActive(show);
}

void EffectDetailCtrl::remapClone(const engine::CloneMap& map) {
    for (auto& ref : detailParts) ref = map.map(ref);
}

// --- EffectUV ---

void EffectUV::checkMaterial() {
    const engine::Renderer* renderer = object().getBehaviour<engine::Renderer>();
    engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material || !material->mainTexture()) {
        material_.reset();
        setEnabled(false);
        return;
    }
    material_ = std::move(material);
    scroll_ = {scrollStartX, scrollStartY};
}

void EffectUV::restart() {
    scroll_ = {scrollStartX, scrollStartY};
}

void EffectUV::end() {
    scroll_ = {scrollStartX, scrollStartY};
    if (material_) material_->setMainTextureOffset(scroll_);
}

void EffectUV::onUpdate() {
    if (!material_) return;
    const float dt = frameTime(*this);
    scroll_.x = wrapScroll(scroll_.x + scrollSpeedX * dt);
    scroll_.y = wrapScroll(scroll_.y + scrollSpeedY * dt);
    material_->setMainTextureOffset(scroll_);
}

// --- EffectTS ---

void EffectTS::showTile(int u, int v) {
    tile_ = u;
    engine::Renderer* renderer = object().getBehaviour<engine::Renderer>();
    engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
    if (!material || uvAnimationTileX <= 0 || uvAnimationTileY <= 0) return;
    const float x = static_cast<float>(uvAnimationTileX);
    const float y = static_cast<float>(uvAnimationTileY);
    material->setTextureScale(engine::Material::kMainTex, {1.0f / x, 1.0f / y});
    const float across = static_cast<float>(u % uvAnimationTileX) / x;
    const float down = 1.0f - 1.0f / y - static_cast<float>(v + u / uvAnimationTileX) / y;
    material->setTextureOffset(engine::Material::kMainTex, {across, down});
}

void EffectTS::onStarted() {
    frames_ = to - from;
    if (isFixed) showTile(from, row);
}

void EffectTS::onUpdate() {
    if (isFixed) return;
    timer_ += frameTime(*this);
    // A sheet without a playing time (or without frames) stays on its first tile.
    if (time <= 0 || frames_ < 0) {
        showTile(from, row);
        return;
    }
    const auto step =
        static_cast<long long>(std::floor(timer_ * static_cast<float>(frames_) / time));
    showTile(from + static_cast<int>(step % (frames_ + 1)), row);
}

// --- EffectMove, EffectRotation ---

void EffectMove::onUpdate() {
    engine::Transform& t = transform();
    const glm::vec3 step = translationValue * frameTime(*this);
    t.setPosition(t.position() + (worldSpace ? step : t.rotation() * step));
}

void EffectRotation::onUpdate() {
    engine::Transform& t = transform();
    const glm::quat turn = engine::quatFromEuler(rotationValue * frameTime(*this));
    if (worldSpace) {
        t.setRotation(turn * t.rotation());
    } else {
        t.setLocalRotation(t.localRotation() * turn);
    }
}

// --- EffectParticleCtrl ---

void EffectParticleCtrl::remapClone(const engine::CloneMap& map) {
    for (auto& ref : psList) ref = map.map(ref);
}

bool EffectParticleCtrl::playing() const {
    return std::any_of(psList.begin(), psList.end(), [](const auto& ref) {
        const engine::ParticleSystem* ps = ref.get();
        return ps != nullptr && ps->isPlaying();
    });
}

void EffectParticleCtrl::onUpdate() {
    countdown_ -= frameTime(*this);
    if (countdown_ > 0) return;
    const bool play = !playing();
    for (const auto& ref : psList) {
        if (engine::ParticleSystem* ps = ref.get()) {
            if (play) {
                ps->play();
            } else {
                ps->stop();
            }
        }
    }
    countdown_ = (play ? activeTime : deactiveTime) +
                 engine::Random::shared().range(-randomRange, randomRange);
}

// --- EffectPost ---

void EffectPost::restart() {
    if (object().activeSelf() != activePostFX) object().setActive(activePostFX);
    if (activePostFX) _key = PostFXHelper::getPostRequest(_key);
}

void EffectPost::end() {
    if (_key > 0) PostFXHelper::disposePostRequest(_key);
}

void EffectPost::refreshPostState(bool on) {
    activePostFX = on;
    if (object().activeSelf() != on) object().setActive(on);
}

}  // namespace fx
