/*
 * While enabled, recomputes two light directions from the main camera's rotation in each
 * before-draw phase and writes them to the material fetched at start; without a camera or material
 * it leaves them as they were.
 */
#include "scene/CharLightFollow.h"

#include "engine/Camera.h"
#include "engine/Object.h"
#include "scene/CameraLightFollow.h"

namespace scene {

void CharLightFollow::onStarted() {
    render = object().getBehaviour<engine::Renderer>();
    // The game always runs here: the renderer's own copy of its material.
    if (engine::Renderer* r = render.get()) mat = r->material();
}

void CharLightFollow::onEnabled() {
    _hook.on(*this);
}

void CharLightFollow::onDisabled() {
    _hook.off(world());
}

void CharLightFollow::onWillRenderObject() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !mat) return;
    const glm::quat turn = camera->object().transform().rotation();
    // With zero angles and an unturned camera the result is (0, 0, -1), the forward axis reversed.
    _lightDir_1 = CameraLightFollow::lightDirection(turn, LightDir_1);
    _lightDir_2 = CameraLightFollow::lightDirection(turn, LightDir_2);
    mat->setVector("_g_Light1Direction", glm::vec4(_lightDir_1, 0.0f));
    mat->setVector("_g_Light2Direction", glm::vec4(_lightDir_2, 0.0f));
}

}  // namespace scene
