#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "scene/SceneCtrl.h"

namespace scene {

// The controller of the character-creation scene: dragging on the "Touch" object spins the
// shown model, and while the model plays its attack showcase the "CameraShow" camera is on.
class SceneCtrlCreateChar : public SceneCtrl {
public:
    void start() override;
    void update(float deltaTime) override;
    void dispose() override;

    // Shows `go` (the scripts' choice of model): the angles start again, the previous model
    // gets its rotation back.
    void setCamera(engine::Object* go);

    void onDrawStart(glm::vec2 position);
    void onDrawSpin(glm::vec2 position);

    bool attackShowcase() const { return mode; }
    float camAngle() const { return _camAngle; }
    float curCamAngle() const { return _curCamAngle; }

private:
    engine::Ref<engine::Object> _touch;
    float _camAngle = 0;
    float _curCamAngle = 0;
    glm::vec2 _lastPos{0, 0};
    engine::Ref<engine::Object> _go;
    glm::quat _goRotation{1, 0, 0, 0};
    engine::Ref<engine::Object> _charCamera;
    engine::Ref<engine::Object> _cameraObj;
    bool mode = false;
};

}  // namespace scene
