#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace engine {
class Transform;
}

namespace fx {

// The camera controller on the main camera, as the developer tools reach it. The camera
// subsystem installs the controller of the main camera (setInstance); until then, and
// without a runtime, there is none.
class CameraCtrl {
public:
    virtual ~CameraCtrl() = default;

    // The controller, or none when there is no main camera.
    static CameraCtrl* inst() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->instance.get() : nullptr;
    }
    static void setInstance(std::shared_ptr<CameraCtrl> instance) {
        engine::Runtime::current().singleton<Slot>().instance = std::move(instance);
    }

    // The camera's distance to its target (taken only in control type 0).
    virtual void Distance(float value) = 0;
    virtual void setTarget(engine::Transform* target, bool targetLess, bool free) = 0;
    // The direction d turned into the camera's ground frame; d unchanged without a camera
    // or for the zero vector.
    static glm::vec3 fixDirByCam(glm::vec3 d) {
        CameraCtrl* camera = inst();
        if (camera == nullptr || (d.x == 0 && d.y == 0 && d.z == 0)) return d;
        return camera->fixDir(d);
    }

protected:
    // The camera's own turn of a non-zero direction.
    virtual glm::vec3 fixDir(glm::vec3 d) = 0;

private:
    struct Slot {
        std::shared_ptr<CameraCtrl> instance;
    };
};

}  // namespace fx
