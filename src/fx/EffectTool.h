#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

namespace fx {

// The small behaviours effect resources are authored with. They run while their node is
// active, once a frame on the scaled frame time, and react to their node being enabled and
// disabled (an instance handed out, parked, or shown at another detail level): enabling
// calls restart, disabling calls end.
class EffectTool : public engine::Behaviour {
public:
    std::string toolName;

    virtual void restart() {}
    virtual void end() {}

protected:
    EffectTool() = default;
    EffectTool(const EffectTool&) = default;
    void onEnabled() override { restart(); }
    void onDisabled() override { end(); }
};

// Hides its direct children for delayTime seconds after each restart, then shows them.
class EffectDelay : public engine::Cloneable<EffectDelay, EffectTool> {
public:
    float delayTime = 0;

    void restart() override;
    bool waiting() const { return counting_; }

protected:
    void onUpdate() override;

private:
    void showChildren(bool show);
    bool counting_ = false;
    float left_ = 0;
};

// Detail parts shown only while the class-wide switch is on (nothing turns it on).
class EffectDetailCtrl : public engine::Cloneable<EffectDetailCtrl, EffectTool> {
public:
    std::vector<engine::Ref<engine::Object>> detailParts;

    // The class-wide switch of this run (off).
    static bool& showDetail();

    void restart() override;
    void remapClone(const engine::CloneMap& map) override;
};

// Scrolls the main texture of its renderer's shared material. Without a renderer, a shared
// material or a main texture it disables itself.
class EffectUV : public engine::Cloneable<EffectUV, EffectTool> {
public:
    float scrollStartX = 0;
    float scrollStartY = 0;
    float scrollSpeedX = 0;
    float scrollSpeedY = 0;

    // Takes the renderer's shared material, or disables the behaviour (on creation, and once
    // a template's components are all built).
    void checkMaterial();
    void restart() override;
    void end() override;
    glm::vec2 scroll() const { return scroll_; }

protected:
    void onCreated() override { checkMaterial(); }
    void onUpdate() override;

private:
    engine::MaterialPtr material_;
    glm::vec2 scroll_{0.0f};
};

// Sprite-sheet animation on its renderer's own material: tiles `from` to `to` of a sheet of
// uvAnimationTileX by uvAnimationTileY, over `time` seconds, or tile `from` of `row` once
// when fixed.
class EffectTS : public engine::Cloneable<EffectTS, EffectTool> {
public:
    int uvAnimationTileX = 1;
    int uvAnimationTileY = 1;
    bool isFixed = false;
    int row = 0;
    int from = 0;
    int to = 0;
    float time = 1;

    // The tile shown now.
    int tile() const { return tile_; }
    // Shows tile u of row v.
    void showTile(int u, int v);

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    float timer_ = 0;
    int frames_ = 0;
    int tile_ = 0;
};

// Moves by translationValue per second, in world axes or its own.
class EffectMove : public engine::Cloneable<EffectMove, EffectTool> {
public:
    bool worldSpace = false;
    glm::vec3 translationValue{0.0f};

protected:
    void onUpdate() override;
};

// Turns by rotationValue degrees per second about world axes or its own.
class EffectRotation : public engine::Cloneable<EffectRotation, EffectTool> {
public:
    bool worldSpace = false;
    glm::vec3 rotationValue{0.0f, 360.0f, 0.0f};

protected:
    void onUpdate() override;
};

// Bursts: plays its particle systems for about activeTime, stops them for about deactiveTime,
// each time give or take a random randomRange.
class EffectParticleCtrl : public engine::Cloneable<EffectParticleCtrl, EffectTool> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> psList;
    float activeTime = 0;
    float deactiveTime = 0;
    float randomRange = 0;

    // Whether its particle systems play (any of them): asked of them, not kept, since a
    // reused effect may have started them again.
    bool playing() const;
    void remapClone(const engine::CloneMap& map) override;

protected:
    void onUpdate() override;

private:
    float countdown_ = 0;
};

// Keeps a post-effect request open with the camera's post effects while it runs.
class EffectPost : public engine::Cloneable<EffectPost, EffectTool> {
public:
    bool activePostFX = false;
    int _key = 0;

    void restart() override;
    void end() override;
    void refreshPostState(bool on);
};

// Authoring data only.
class EffectMateriaCtrl : public engine::Cloneable<EffectMateriaCtrl, EffectTool> {
public:
    std::vector<std::string> editMaterials;
};

}  // namespace fx
