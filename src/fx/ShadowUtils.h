#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Projector.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "fx/ShadowHelper.h"

namespace fx {

class ShadowUtils;

// What every shadow manager shares; one set per run.
struct ShadowSettings {
    engine::Ref<ShadowUtils> _instance;
    bool enableShadow = true;  // projector shadows wanted
    bool softShadow = false;   // the soft-shadow quality flag (kept for whoever asks)
    int RTSize = 512;          // side of the shadow texture
};

// The actors' dynamic shadows: one orthographic camera draws the actor layers into a small
// render texture with a shadow-drawing shader, and one projector casts that texture, tinted,
// onto the scenery along a fixed light direction, following the camera's centre of interest.
// The manager sits on the main camera's object.
class ShadowUtils : public engine::Behaviour {
public:
    static ShadowSettings& settings();
    // The manager of the object tagged "MainCamera" (added there when it has none); none
    // without such an object.
    static ShadowUtils* getInstance();

    void simpleInit(float size = 8, float height = 20);
    void setColor(glm::vec4 color);
    void disable();
    void changeRTSize(int size);
    engine::Object* getRootObject();
    // Puts the projector `_proHeight` back along the light from the point, facing along it.
    void update(glm::vec3 pos);
    // The per-frame drawing of the shadow texture (just before the main camera renders).
    void draw();

    engine::Ref<engine::Camera> _renderCam;
    engine::Ref<engine::Projector> _projector;
    engine::Ref<engine::Object> _GO;
    float _proSize = 8;
    float _proHeight = 20;
    std::shared_ptr<engine::RenderTexture> _RT;
    glm::vec3 lightDIR{1.0f, -1.0f, 0.3f};
    std::shared_ptr<const engine::Shader> _shader;
    glm::vec4 _color{0.74f, 0.6f, 0.5f, 0.0f};
    engine::MaterialPtr _mat;
    bool _init = false;

protected:
    void onDestroyed() override;

private:
    std::shared_ptr<engine::RenderTexture> makeTexture(int size) const;
};

// The shadow facade's implementation that start-up installs.
class ShadowUtilsImplement : public ShadowImplement {
public:
    void simpleInit(float size, float height) override;
    void setColor(glm::vec4 color) override;
    void disable() override;
    void changeRTSize(int size) override;
    void update(glm::vec3 pos) override;
    bool isEnableShadow() override;
    void setEnableShadow(bool value) override;
    void setSoftShadow(bool value) override;
    void setLightDir(glm::vec3 lightDIR) override;
};

}  // namespace fx
