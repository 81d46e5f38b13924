#pragma once

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "scene/BeforeDrawHook.h"

namespace scene {

// Turns two light directions with the main camera for one character renderer: just before the
// renderer is drawn it sets "_g_Light1Direction" and "_g_Light2Direction" on the renderer's
// own material only (not as globals).
class CharLightFollow : public engine::Cloneable<CharLightFollow> {
public:
    CharLightFollow() = default;
    CharLightFollow(const CharLightFollow& other)
        : Cloneable(other), LightDir_1(other.LightDir_1), LightDir_2(other.LightDir_2) {}

    glm::vec3 LightDir_1{0.0f};
    glm::vec3 LightDir_2{0.0f};
    engine::MaterialPtr mat;
    engine::Ref<engine::Renderer> render;
    glm::vec3 _lightDir_1{0.0f};
    glm::vec3 _lightDir_2{0.0f};

    // What happens before each draw of the renderer.
    void onWillRenderObject();

protected:
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    BeforeDrawHook _hook;
};

}  // namespace scene
