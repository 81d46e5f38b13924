#pragma once

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace fx {

// The game camera's controller as the developer tools below the camera reach it. The
// controller itself (CameraCtrl) implements it; everything here is inline or virtual, so that
// lower folders and their tests link without the camera's library. A test puts a recording
// behaviour in the slot with setInstance.
class CameraCtrlFront : public engine::Behaviour {
public:
    // The controller on the main camera: the one made earlier while it lives, else a new one
    // when the camera's set-up (CameraModule::install) has given the slot its maker and a
    // main camera exists; none otherwise.
    static CameraCtrlFront* inst() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        if (slot == nullptr) return nullptr;
        if (CameraCtrlFront* live = slot->instance.get()) return live;
        return slot->make ? slot->make() : nullptr;
    }
    static void setInstance(CameraCtrlFront* instance) {
        engine::Runtime::current().singleton<Slot>().instance = instance;
    }
    static void setMaker(CameraCtrlFront* (*make)()) {
        engine::Runtime::current().singleton<Slot>().make = make;
    }

    // The goal distance to the target (taken only in the normal mode).
    virtual void Distance(float value) = 0;
    // Follows the target; free leaves the camera where it is.
    virtual void setTarget(engine::Transform* target, bool targetLess, bool free) = 0;

    // A direction given relative to the screen (forward is up the screen) as a world direction
    // on the ground: the main camera's forward, flattened and normalised, turned by the
    // rotation that carries world forward onto dir; exactly its reverse for (0, 0, -1). Without
    // a main camera, and for the zero vector, dir as it is.
    static glm::vec3 fixDirByCam(glm::vec3 dir) {
        engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr || dir == glm::vec3(0.0f)) return dir;
        glm::vec3 f = camera->object().transform().forward();
        f.y = 0.0f;
        f = f != glm::vec3(0.0f) ? glm::normalize(f) : f;
        if (dir == glm::vec3(0.0f, 0.0f, -1.0f)) return -f;
        return glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(dir)) * f;
    }

protected:
    CameraCtrlFront() = default;

private:
    struct Slot {
        engine::Ref<CameraCtrlFront> instance;
        CameraCtrlFront* (*make)() = nullptr;
    };
};

}  // namespace fx
