#pragma once

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "scene/CameraLightFollow.h"

namespace scene {

// The camera light follower of the shaders that read the capitalised globals
// "_G_Light1Direction" and "_G_Light2Direction"; otherwise the same as CameraLightFollow.
class CameraLightStaticFollow : public engine::Cloneable<CameraLightStaticFollow> {
public:
    glm::vec3 LightDir_1{8.0f, -6.0f, 0.0f};
    glm::vec3 LightDir_2{-30.0f, -150.0f, 0.0f};
    engine::Ref<engine::Camera> _currentCamera;
    glm::vec3 _lightDir_1{0.0f};
    glm::vec3 _lightDir_2{0.0f};

protected:
    void onStarted() override { _currentCamera = object().getBehaviour<engine::Camera>(); }
    void onUpdate() override {
        CameraLightFollow::publish(_currentCamera.get(), LightDir_1, LightDir_2, _lightDir_1,
                                   _lightDir_2, "_G_Light1Direction", "_G_Light2Direction");
    }
};

}  // namespace scene
