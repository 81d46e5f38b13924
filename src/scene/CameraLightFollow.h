#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

namespace scene {

// Turns two light directions with the camera on its object and publishes them as the global
// shader vectors "_g_Light1Direction" and "_g_Light2Direction": each is the reverse of the
// forward axis turned first by its Euler angles (degrees) and then by the camera.
//
// The camera adds it to the main camera (CameraCtrlBridge::setPostProcessing) from below the
// scenes, so the class stays header-only.
class CameraLightFollow : public engine::Cloneable<CameraLightFollow> {
public:
    glm::vec3 LightDir_1{8.0f, -6.0f, 0.0f};
    glm::vec3 LightDir_2{-30.0f, -150.0f, 0.0f};
    engine::Ref<engine::Camera> _currentCamera;
    glm::vec3 _lightDir_1{0.0f};
    glm::vec3 _lightDir_2{0.0f};

    // The reverse of the forward axis turned by `euler`, then by `camera`.
    static glm::vec3 lightDirection(const glm::quat& camera, const glm::vec3& euler) {
        return -(camera * engine::quatFromEuler(euler) * glm::vec3(0.0f, 0.0f, 1.0f));
    }
    // With the camera there, active and enabled: both directions turned by it, kept in out1
    // and out2 and published as the global vectors name1 and name2 (w 0).
    static void publish(engine::Camera* camera, const glm::vec3& euler1, const glm::vec3& euler2,
                        glm::vec3& out1, glm::vec3& out2, std::string_view name1,
                        std::string_view name2) {
        if (camera == nullptr || !camera->isActiveAndEnabled()) return;
        const glm::quat turn = camera->object().transform().rotation();
        out1 = lightDirection(turn, euler1);
        out2 = lightDirection(turn, euler2);
        engine::Shader::SetGlobalVector(name1, glm::vec4(out1, 0.0f));
        engine::Shader::SetGlobalVector(name2, glm::vec4(out2, 0.0f));
    }

protected:
    void onStarted() override { _currentCamera = object().getBehaviour<engine::Camera>(); }
    void onUpdate() override {
        publish(_currentCamera.get(), LightDir_1, LightDir_2, _lightDir_1, _lightDir_2,
                "_g_Light1Direction", "_g_Light2Direction");
    }
};

}  // namespace scene
