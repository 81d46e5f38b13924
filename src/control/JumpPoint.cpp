#include "control/JumpPoint.h"

#include <glm/geometric.hpp>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/QVActorProxy3DComponent.h"
#include "control/ActorCtrl.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/CameraCtrl.h"
#include "script/CSHelper.h"

namespace control {

namespace {

// The pad stays quiet this long while the hero remains on it after a jump.
constexpr float kQuietTime = 15;

ActorCtrl* ctrlOf(actor::Actor* actor) {
    return actor ? dynamic_cast<ActorCtrl*>(actor->ActCtrl) : nullptr;
}

void playPad(engine::Object& pad, std::string_view state) {
    if (auto* anim = pad.getBehaviour<engine::Animation>()) anim->Play(state);
}

}  // namespace

void JumpPoint::addBoxCollider(float radius, float height) {
    engine::Object& box = engine::Object::create("Click_Box", &object());
    box.setLayer(foundation::LayerTypeDefine::get().SCENE_OBJECT);
    box.transform().setLocalPosition(glm::vec3(0.0f));
    auto& collider = box.addBehaviour<engine::BoxCollider>();
    collider.size = glm::vec3(radius, height, radius);
    collider.center = glm::vec3(0, height > 2 * radius ? height * 0.5f + 0.05f : radius + 0.05f, 0);
}

void JumpPoint::onUpdate() {
    const float dt = engine::Runtime::current().time().deltaTime();
    if (!checkMode) {
        if (_heroAnim)
            if (actor::Actor* a = _targetActor.get())
                if (auto* proxy = a->Proxy3DComponent())
                    proxy->setAnimState(a->isDead, _heroAnimState);
        _heroAnim = false;
        return;
    }
    _timer += dt;
    if (_timer >= _checkInterval) {
        _timer = 0;
        actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
        const bool near = hero && glm::distance(hero->transform().position(),
                                                object().transform().position()) <= _enterRange;
        if (near && !_heroEnter) {
            _heroEnter = true;
            _enterTimer = _jumpThreshold;
        } else if (!near && _heroEnter) {
            _heroEnter = false;
            _enterTimer = 0;
        }
    }
    if (!_heroEnter) return;
    _enterTimer -= dt;
    if (_enterTimer > 0) return;
    _enterTimer = kQuietTime;
    auto* hero = actor::ActorHelper::getMainHero();
    engine::Object& copy = engine::Object::instantiate(object(), object().parent());
    copy.transform().setPosition(object().transform().position());
    copy.transform().setRotation(object().transform().rotation());
    if (auto* carrier = copy.getBehaviour<JumpPoint>()) {
        carrier->checkMode = false;
        carrier->jumpPlace(hero ? hero->asActor() : nullptr);
    }
}

void JumpPoint::jumpPlace(actor::Actor* target) {
    playPad(object(), "jump");
    _targetActor = target;
    if (target == nullptr || target->disposed) return;
    if (ActorCtrl* c = ctrlOf(target)) {
        c->clearAllAction(3, false, "jump_point");
        c->lockRoleActionImm();
        c->gravity = 0;
        c->lockRotation(true);
    }
    target->object().setParent(&object(), false);
    target->transform().setLocalPosition(glm::vec3(0.0f));
    target->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    target->setLayerTemp(foundation::LayerTypeDefine::get().DRAMA);
    if (!target->isMain) return;
    script::CSHelper::BrocastEvent2Lua("Break_Horse",
                                       script::ScriptArgs{script::ScriptValue{true}});
    if (fx::CameraCtrl* camera = fx::CameraCtrl::inst()) {
        if (engine::Object* anchor = object().findChild("cam"))
            camera->attachToAnim(&anchor->transform(), 0);
        else
            camera->movementAxisDamping = 60;
    }
}

void JumpPoint::onAnim(std::string_view value) {
    if (value == "JUMP") {
        _heroAnimState = 40;
        _heroAnim = true;
    } else if (value == "FALL") {
        _heroAnimState = 2040;
        _heroAnim = true;
    } else if (value == "END") {
        if (actor::Actor* a = _targetActor.get()) {
            if (ActorCtrl* c = ctrlOf(a)) {
                c->unlockRoleAction();
                c->gravity = data::GameSetting::Instance().gravity;
            }
            a->object().setParent(nullptr, true);
            a->setLayerOrigin();
            if (ActorCtrl* c = ctrlOf(a)) {
                c->setHitRecover(0.6f, ActorCtrl::Locker(IActorCtrl::HR_JUMP));
                c->lockRotation(false);
                c->setDesRotationDir(a->transform().forward(), 0, 6);
            }
            data::GlobalData::recallLastSeek();
        }
        _targetActor = nullptr;
        if (fx::CameraCtrl* camera = fx::CameraCtrl::inst()) {
            camera->restoreDamping();
            camera->detatch(3, true);
        }
        playPad(object(), "none");
        _enterTimer = 2;
        engine::Object::destroy(&object());
    }
}

bool JumpPoint::receiveMessage(std::string_view method, const engine::MessageValue& value) {
    if (method != "onAnim") return false;
    if (const auto* text = std::get_if<std::string>(&value)) onAnim(*text);
    return true;
}

}  // namespace control
