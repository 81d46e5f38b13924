#include "scene/SceneCtrlCreateChar.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "control/TouchSpin.h"
#include "engine/Transform.h"
#include "foundation/Delegate.h"

namespace scene {
namespace {

// The state of the showcase attack: the attack state's name with variant 0.
constexpr const char* kAttackShowcaseState = "Base Layer.attack0";

}  // namespace

void SceneCtrlCreateChar::start() {
    engine::Object* touch = engine::Object::find("Touch");
    _touch = touch;
    if (touch == nullptr) return;
    auto& spin = touch->getOrAddBehaviour<control::TouchSpin>();
    spin.On_MouseDown.add({this, &SceneCtrlCreateChar::onDrawStart});
    spin.On_MouseDraw.add({this, &SceneCtrlCreateChar::onDrawSpin});
}

void SceneCtrlCreateChar::setCamera(engine::Object* go) {
    _camAngle = 0;
    _curCamAngle = 0;
    _lastPos = {0, 0};
    mode = false;
    if (engine::Object* previous = _go.get()) previous->transform().setRotation(_goRotation);
    _go = go;
    if (go != nullptr) _goRotation = go->transform().rotation();
    if (engine::Object* shown = _charCamera.get()) shown->setActive(true);
    _charCamera = engine::Object::find("CameraShow");
}

void SceneCtrlCreateChar::onDrawStart(glm::vec2 position) {
    if (mode) return;
    _lastPos = position;
}

void SceneCtrlCreateChar::onDrawSpin(glm::vec2 position) {
    if (mode) return;
    _camAngle += 0.5f * (position.x - _lastPos.x);
    _lastPos = position;
}

void SceneCtrlCreateChar::update(float deltaTime) {
    const float t = std::clamp(deltaTime * 20.0f, 0.0f, 1.0f);
    _curCamAngle += (_camAngle - _curCamAngle) * t;
    engine::Object* go = _go.get();
    actor::AbstractActor* shown = go ? actor::ActorHelper::getActorOf(*go) : nullptr;
    if (shown == nullptr) return;
    if (shown->isInAnimState(kAttackShowcaseState)) {
        mode = true;
        if (engine::Object* camera = _charCamera.get()) camera->setActive(true);
    } else if (mode) {
        if (engine::Object* camera = _charCamera.get()) camera->setActive(false);
        mode = false;
    } else {
        go->transform().setRotation(
            glm::angleAxis(glm::radians(-_curCamAngle), glm::vec3(0, 1, 0)));
    }
}

void SceneCtrlCreateChar::dispose() {
    if (engine::Object* camera = _cameraObj.get()) camera->setActive(true);
    // The touch object may outlive this controller.
    if (engine::Object* touch = _touch.get()) {
        if (auto* spin = touch->getBehaviour<control::TouchSpin>()) {
            spin->On_MouseDown.remove({this, &SceneCtrlCreateChar::onDrawStart});
            spin->On_MouseDraw.remove({this, &SceneCtrlCreateChar::onDrawSpin});
        }
    }
}

}  // namespace scene
