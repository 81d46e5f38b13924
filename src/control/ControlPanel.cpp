#include "control/ControlPanel.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "actor/Actor.h"
#include "actor/ActorGameEventDefine.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "actor/QVActorManager.h"
#include "combat/ISkillManager.h"
#include "combat/SkillVo.h"
#include "control/ActorCtrl.h"
#include "control/ManualCtrl.h"
#include "control/MoveActionDefine.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/QVGameEventManager.h"
#include "fx/CameraCtrl.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneObject.h"
#include "script/CSHelper.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIManager.h"

namespace control {

namespace {

// The panel's class-wide state: one per run.
struct Shared {
    bool enable = true;
    bool touchMode = true;
    bool touchModeSet = false;
    ControlPanel* instance = nullptr;
    // Never set: when true the stick would ignore vertical motion.
    bool lockVertical = false;
    bool enablePan = true;
    bool camRotate = true;
    engine::Ref<actor::Actor> ctrlCharacter;
    foundation::QVGameEventManager::Handler heroActive;
    foundation::QVGameEventManager::Handler heroDeactive;
};

Shared& shared() {
    return engine::perRun<Shared>();
}

float screenW() {
    return static_cast<float>(engine::Screen::shared().width);
}
float screenH() {
    return static_cast<float>(engine::Screen::shared().height);
}
// A length in pixels as GUI units.
float pixels(float length) {
    return length / screenH() * 2.0f;
}

foundation::Rect centred(float cx, float cy, float w, float h) {
    return {cx - w / 2, cy - h / 2, w, h};
}

bool contains(const foundation::Rect& r, const glm::vec3& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

ManualCtrl* manualOf(actor::Actor* actor) {
    return actor && actor->ActCtrl ? dynamic_cast<ManualCtrl*>(actor->ActCtrl->manual) : nullptr;
}

bool platformTouch() {
    const engine::RuntimePlatform p = engine::Screen::shared().platform;
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhone;
}

float uiZoom() {
    return ui::UIManager::zoom();
}

void show(engine::Object* o, bool value) {
    if (o) o->setActive(value);
}

}  // namespace

ControlPanel::ControlPanel() = default;

ControlPanel::~ControlPanel() {
    if (engine::Runtime::tryCurrent() && shared().instance == this) shared().instance = nullptr;
}

ControlPanel* ControlPanel::instance() {
    return shared().instance;
}

bool ControlPanel::touchMode() {
    return shared().touchMode;
}

void ControlPanel::setTouchMode(bool value) {
    shared().touchMode = value;
    shared().touchModeSet = true;
}

bool ControlPanel::enabled() {
    return shared().enable;
}

glm::vec3 ControlPanel::screenPtToGUIPt(const glm::vec3& p) {
    const float w = screenW(), h = screenH();
    return {(p.x - w / 2) / h * 2, (p.y - h / 2) / h * 2, 0};
}

glm::vec3 ControlPanel::GUIPtToScreenPt(const glm::vec3& g) {
    const float w = screenW(), h = screenH();
    return {w / 2 + g.x * h / 2, h / 2 + g.y * h / 2, 0};
}

// --- set-up ---

void ControlPanel::onStarted() {
    create();
    firstFrame();
    _started = true;
}

void ControlPanel::create() {
    shared().instance = this;
    engine::Object& root = object();
    if (engine::Object* base = root.findChild("anchor_bl/offset/JoyStick")) {
        _joyStick = base;
        _joyBg = base->getBehaviour<toolkit::Widget>();
        if (auto* sprite = base->getBehaviour<toolkit::Sprite>())
            joyStickRadius = (sprite->width() + sprite->height()) * 0.5f / screenH();
        if (engine::Object* knob = base->findChild("Stick")) {
            _stick = knob;
            _stickSpr = knob->getBehaviour<toolkit::Sprite>();
        }
    }
    if (engine::Object* mount = root.findChild("anchor_bl/offset/mount")) {
        _mountBtn = mount;
        toolkit::EventListener::get(*mount).onClick.add(
            toolkit::EventListener::ObjectHandlers::Handler::fromCallable(
                [this](engine::Object*) { OnClickMountBtn(); }));
    }
    if (engine::Object* sw = root.findChild("anchor_br/offset/skill/skiiBtnPanel/Excharge")) {
        _btnSwitch = sw;
        toolkit::EventListener::get(*sw).onClick.add(
            toolkit::EventListener::ObjectHandlers::Handler::fromCallable(
                [this](engine::Object*) { switchTarget(); }));
    }
    for (int n = 1;; ++n) {
        engine::Object* item =
            root.findChild("anchor_br/offset/skill/skiiBtnPanel/Button_Item" + std::to_string(n));
        if (item == nullptr) break;
        btnItemList.push_back(std::make_unique<ItemButton>(*item, 0.5f));
    }
    if (engine::Object* attack =
            root.findChild("anchor_br/offset/skill/skiiBtnPanel/Button_Attack"))
        _btnAttack = std::make_unique<ItemButton>(*attack, 0.25f);
    if (engine::Object* cam = root.findChild("main_SetCameraMode")) {
        _resetButton = cam;
        if (engine::Object* name = cam->findChild("name"))
            _resetButtonLab = name->getBehaviour<toolkit::Label>();
        toolkit::EventListener::get(*cam).onClick.add(
            toolkit::EventListener::ObjectHandlers::Handler::fromCallable(
                [this](engine::Object*) { OnClickCameraBtn(); }));
    }
    if (auto row =
            data::CTplSceneData::GetTpl(scene::SceneDataManager::Instance().getCurSceneId())) {
        if (row->camera_mode != 3) _cameraState = false;
        SetCameraBtnState(_cameraState);
        engine::Preferences::current().setInt(CAMERA_MODE_KEY, row->camera_mode);
        if (row->camera_mode == 1)
            if (fx::CameraCtrl* camera = fx::CameraCtrl::inst())
                if (actor::AbstractActor* hero = actor::ActorHelper::getMainHero())
                    camera->setTarget(&hero->transform(), false, false);
        data::GameSetting::setCameraMode();
    }
    _mousePP.init(this);
    if (actor::Actor* a = getRegisterActor()) initSkills(a);
    if (hideWhileIdle) show(_joyStick.get(), false);
    auto& events = foundation::QVGameEventManager::Instance();
    shared().heroActive = foundation::QVGameEventManager::Handler::fromCallable(
        [](foundation::QVSimulationObject* sender, const auto&) {
            if (auto* a = dynamic_cast<actor::Actor*>(sender)) registerActor(a);
        });
    shared().heroDeactive = foundation::QVGameEventManager::Handler::fromCallable(
        [](foundation::QVSimulationObject*, const auto&) { registerActor(nullptr); });
    events.addGameEventListener(actor::ActorGameEventDefine::Actor_HeroActive, shared().heroActive);
    events.addGameEventListener(actor::ActorGameEventDefine::Actor_HeroDeactive,
                                shared().heroDeactive);
    if (getRegisterActor() == nullptr)
        registerActor(actor::QVActorManager::Instance().getHeroActor());
}

void ControlPanel::firstFrame() {
    if (!shared().touchModeSet) shared().touchMode = platformTouch();
    if (shared().touchMode) {
        _touchPP_I.init(this);
        _touchPP_II.init(this);
    }
    if (_joyStick) _originPos = _joyStick->transform().localPosition();
    const float w = screenW(), h = screenH();
    ControlPanelBoxes& boxes = controlPanelBoxes();
    boxes._stickLimitBox = centred(0.15f * w, 0.25f * h, 0.3f * w, 0.5f * h);
    boxes._stickMoveLimitBox = centred(0.25f * w, 0.45f * h, 0.5f * w, 0.9f * h);
    _sceneLimitBox = centred(0.87f * w, 0.2f * h, 0.26f * w, 0.4f * h);
    InitCameraBtnSpr();
}

void ControlPanel::onDestroyed() {
    if (!engine::Runtime::tryCurrent()) return;
    auto& events = foundation::QVGameEventManager::Instance();
    if (shared().instance == this) {
        events.removeGameEventListener(actor::ActorGameEventDefine::Actor_HeroActive,
                                       shared().heroActive);
        events.removeGameEventListener(actor::ActorGameEventDefine::Actor_HeroDeactive,
                                       shared().heroDeactive);
        shared().instance = nullptr;
    }
}

void ControlPanel::InitCameraBtnSpr() {
    if (!_resetButtonLab) return;
    const int mode = engine::Preferences::current().getInt(CAMERA_MODE_KEY, 3);
    if (mode == 3) _resetButtonLab->setText("2.5D");
    if (mode == 2) _resetButtonLab->setText("3D");
}

// --- registration and switches ---

void ControlPanel::registerActor(actor::Actor* actor) {
    shared().ctrlCharacter = actor;
    if (ControlPanel* panel = shared().instance; panel && actor) panel->initSkills(actor);
}

actor::Actor* ControlPanel::getRegisterActor() {
    return engine::Runtime::tryCurrent() ? shared().ctrlCharacter.get() : nullptr;
}

void ControlPanel::setEnable(bool value) {
    if (shared().enable == value) return;
    shared().enable = value;
    show(_joyStick.get(), value);
}

bool ControlPanel::IsEnablePan() const {
    return shared().enablePan;
}

void ControlPanel::setEnablePan(bool pan, bool rotate) {
    shared().enablePan = pan;
    shared().camRotate = rotate;
}

void ControlPanel::SetCameraBtnState(bool value) {
    _cameraState = value;
    show(_resetButton.get(), value);
}

void ControlPanel::setMountBtnEnable(bool value) {
    show(_mountBtn.get(), value);
}

// --- per frame ---

void ControlPanel::onUpdate() {
    if (!shared().enable) return;
    const float dt = engine::Runtime::current().time().unscaledDeltaTime();
    if (_mountCD > 0) _mountCD -= dt;
    updateBtns(dt);
    _touchIdleTime += dt;
    if (shared().touchMode)
        touchStep(dt);
    else
        mouseStep(dt);
    checkMutiTouch();
    checkTouchIdleTime();
}

void ControlPanel::updateBtns(float dt) {
    if (_btnAttack) _btnAttack->update(dt);
    for (auto& b : btnItemList) b->update(dt);
}

bool ControlPanel::overWidget(const glm::vec3& p) {
    return toolkit::UICamera::isOverUI(glm::vec2(p.x, p.y));
}

void ControlPanel::touchStep(float dt) {
    const auto& touches = engine::Input::touches();
    for (const engine::Touch& t : touches) {
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            continue;
        const glm::vec3 p(t.position, 0);
        if (t.fingerId == _touchPP_I.id)
            _touchPP_I.onRelease(p, overWidget(p));
        else if (t.fingerId == _touchPP_II.id)
            _touchPP_II.onRelease(p, overWidget(p));
    }
    for (const engine::Touch& t : touches) {
        const glm::vec3 p(t.position, 0);
        if (t.phase == engine::TouchPhase::Began) {
            if (overWidget(p)) continue;
            actor::PointProcess* free = !_touchPP_I.down    ? &_touchPP_I
                                        : !_touchPP_II.down ? &_touchPP_II
                                                            : nullptr;
            if (free == nullptr) continue;
            free->id = t.fingerId;
            free->onEnter(p);
        } else if (t.phase == engine::TouchPhase::Moved ||
                   t.phase == engine::TouchPhase::Stationary) {
            const glm::vec3 delta(t.deltaPosition, 0);
            if (t.fingerId == _touchPP_I.id)
                _touchPP_I.onMove(delta, p, dt);
            else if (t.fingerId == _touchPP_II.id)
                _touchPP_II.onMove(delta, p, dt);
        }
    }
    if (!touches.empty()) {
        _touchIdleTime = 0;
    } else {
        _touchPP_I.onRelease(glm::vec3(0.0f), false);
        _touchPP_II.onRelease(glm::vec3(0.0f), false);
    }
}

void ControlPanel::mouseStep(float dt) {
    const glm::vec3 mouse = engine::Input::mousePosition();
    for (int button = 0; button < 2; ++button) {
        if (engine::Input::GetMouseButtonDown(button) && !overWidget(mouse)) {
            _lastMousePos = mouse;
            _mousePP.mouseBtn = button;
            _mousePP.onEnter(mouse);
        } else if (engine::Input::GetMouseButtonUp(button)) {
            _mousePP.mouseBtn = button;
            _mousePP.onRelease(mouse, overWidget(mouse));
        } else if (engine::Input::GetMouseButton(button)) {
            _mousePP.onMove(mouse - _lastMousePos, mouse, dt);
            _lastMousePos = mouse;
            _touchIdleTime = 0;
        }
    }
}

void ControlPanel::checkMutiTouch() {
    const bool twoSlides = shared().touchMode && _touchPP_I.down && _touchPP_II.down &&
                           _touchPP_I.function == actor::PointProcess::FUNC_SLIDE &&
                           _touchPP_II.function == actor::PointProcess::FUNC_SLIDE;
    if (!twoSlides) {
        checkHoldDrag();
        return;
    }
    const glm::vec3 d = _touchPP_I.getCurPoint() - _touchPP_II.getCurPoint();
    if (!isScaling) {
        _scaleVect = d;
    } else if (shared().enablePan) {
        if (fx::CameraCtrl* camera = fx::CameraCtrl::inst()) {
            const float dis = std::clamp(
                camera->distance + (glm::length(_scaleVect) - glm::length(d)) * uiZoom() * 0.01f,
                fx::CameraCtrl::CamMinDis(), fx::CameraCtrl::CamMaxDis());
            camera->Distance(dis);
            camera->restoreDamping();
        }
        _scaleVect = d;
    }
    isScaling = true;
}

void ControlPanel::checkHoldDrag() {
    fx::CameraCtrl* camera = fx::CameraCtrl::inst();
    if (camera == nullptr) return;
    const float zoom = uiZoom();
    auto heldSlide = [](const actor::PointProcess& pp) {
        return pp.down && pp.function == actor::PointProcess::FUNC_SLIDE &&
               pp.holdTimer >= DRAG_HOLD_TIME;
    };
    if (shared().touchMode) {
        if (!shared().enablePan) return;
        const actor::PointProcess* pp = heldSlide(_touchPP_I)    ? &_touchPP_I
                                        : heldSlide(_touchPP_II) ? &_touchPP_II
                                                                 : nullptr;
        if (pp == nullptr) return;
        const glm::vec3 v = pp->getVect();
        camera->horAngle += v.x * zoom * 0.4f;
        if (shared().camRotate) camera->angle -= v.y * zoom * 0.4f;
        camera->restoreDamping();
        camera->endSmoothLockTo();
        return;
    }
    if (!heldSlide(_mousePP)) return;
    const glm::vec3 v = _mousePP.getVect();
    if (_mousePP.mouseBtn == 1) {
        const float dis = std::clamp(camera->distance + (v.x + v.y) * zoom * 0.01f,
                                     fx::CameraCtrl::CamMinDis(), fx::CameraCtrl::CamMaxDis());
        camera->Distance(dis);
        camera->restoreDamping();
    } else if (_mousePP.mouseBtn == 0 && shared().enablePan) {
        camera->horAngle += v.x * zoom;
        if (shared().camRotate) camera->angle -= v.y * zoom * 0.4f;
        camera->restoreDamping();
        camera->endSmoothLockTo();
    }
}

void ControlPanel::checkTouchIdleTime() {
    if (_touchIdleTime < TOUCH_IDLE_TIME) return;
    script::CSHelper::BrocastEvent2Lua("OnTouchIdle");
    _touchIdleTime = 0;
}

// --- the stick ---

glm::vec3 ControlPanel::baseGuiPosition() const {
    return _joyStick ? _joyStick->transform().position() : glm::vec3(0.0f);
}

void ControlPanel::setBaseGuiPosition(const glm::vec3& g) {
    if (_joyStick) _joyStick->transform().setPosition(g);
}

bool ControlPanel::screenRectOf(engine::Object* o, glm::vec3& min, glm::vec3& max) const {
    auto* widget = o ? o->getBehaviour<toolkit::Widget>() : nullptr;
    if (widget == nullptr) return false;
    const auto corners = widget->worldCorners();
    min = GUIPtToScreenPt(corners[0]);
    max = GUIPtToScreenPt(corners[2]);
    return true;
}

bool ControlPanel::IsTouchJoystick(const glm::vec3& p) const {
    glm::vec3 a, b;
    if (!screenRectOf(_joyStick.get(), a, b)) return false;
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y;
}

bool ControlPanel::IsTouchMount(const glm::vec3& p) const {
    glm::vec3 a, b;
    if (!screenRectOf(_stick.get(), a, b)) return false;
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y;
}

bool ControlPanel::IsTouchMoveDistance(const glm::vec3& p) const {
    return glm::distance(glm::vec2(p), glm::vec2(_enterPos)) > MIN_HANDLE_DIS;
}

void ControlPanel::setStickEnter(const glm::vec3& point) {
    if (!IsTouchJoystick(point)) setBaseGuiPosition(screenPtToGUIPt(point));
    if (hideWhileIdle) show(_joyStick.get(), true);
    _enterPos = point;
    isTouchMove = false;
    if (stopHangWhileMove && !IsTouchMount(point)) stopHang();
}

void ControlPanel::moveStick(const glm::vec3& point, bool reset) {
    if (reset) {
        if (_joyStick) _joyStick->transform().setLocalPosition(_originPos);
        if (_stick) _stick->transform().setPosition(baseGuiPosition());
        if (hideWhileIdle) show(_joyStick.get(), false);
        onIdle();
        _enterPos = glm::vec3(0.0f);
        isTouchMove = false;
        SetJoyStickAlpha();
        return;
    }
    const glm::vec3 g = screenPtToGUIPt(point);
    glm::vec3 v = g - baseGuiPosition();
    v.z = 0;
    if (shared().lockVertical) v.y = 0;
    const float m = glm::length(v);
    const glm::vec3 unit = m > 0 ? v / m : glm::vec3(0.0f);
    if (followMove && m > joyStickRadius) setBaseGuiPosition(g - unit * joyStickRadius);
    bool send = false;
    if (isTouchMove) {
        if (_stick)
            _stick->transform().setPosition(baseGuiPosition() +
                                            unit * std::min(m, pixels(MAX_HANDLE_DIS)));
        if (m > pixels(MIN_HANDLE_DIS)) {
            send = true;
        } else {
            onIdle();
            SetJoyStickAlpha();
            return;
        }
    } else if (IsTouchMoveDistance(point)) {
        send = true;
    } else {
        onIdle();
    }
    if (send) {
        if (actor::Actor* a = getRegisterActor()) {
            MoveByDirection message;
            const glm::vec3 dir(v.x, 0, v.y);
            const float len = glm::length(dir);
            message.Direction = len > 0 ? dir / len : dir;
            a->RequestAction(message);
        }
        _onIdle = false;
        isTouchMove = true;
    }
    SetJoyStickAlpha();
}

void ControlPanel::onIdle() {
    if (!_onIdle)
        if (ManualCtrl* m = manualOf(getRegisterActor())) m->setStickStop();
    _onIdle = true;
}

void ControlPanel::SetJoyStickAlpha() {
    if (_stickSpr) _stickSpr->setAlpha(_onIdle ? 0.5f : 1.0f);
}

void ControlPanel::onMoveDir(glm::vec3 dir) {
    if (ManualCtrl* m = manualOf(getRegisterActor())) m->setStickMove(dir);
    _onIdle = false;
}

// --- taps on the scene ---

void ControlPanel::clickScene(const glm::vec3& point) {
    if (contains(_sceneLimitBox, point)) return;
    actor::Actor* registered = getRegisterActor();
    engine::Camera* camera = engine::Camera::main();
    if (registered == nullptr || camera == nullptr) return;
    const auto& layers = foundation::LayerTypeDefine::get();
    engine::RaycastHit hit;
    if (!engine::Physics::raycastFromScreen(*camera, glm::vec2(point), hit, 100,
                                            layers.sceneLayerMask | layers.sceneObjLayerMask))
        return;
    engine::Object* o = hit.object();
    if (o == nullptr) return;
    if (o->layer() != layers.SCENE_OBJECT) {
        if (stopHangWhileMove) stopHang();
        script::CSHelper::BrocastEvent2Lua("ResetHeroManual");
        MoveActionEvent message;
        message.position = hit.point;
        registered->RequestAction(message);
        return;
    }
    if (auto* item = o->getBehaviourInParent<scene::SceneObject>()) {
        item->OnClick();
        return;
    }
    auto* target = o->getBehaviourInParent<actor::Actor>();
    if (target == nullptr || !target->actorVo) return;
    const int type = target->actorVo->type;
    if (type == actor::ActorVo::TYPE_NPC || type == actor::ActorVo::TYPE_COLLECT) {
        if (ManualCtrl* m = manualOf(registered))
            m->contactTarget(target, foundation::ObjectArray{target});
        return;
    }
    const bool lockable = type == actor::ActorVo::TYPE_MONSTER ||
                          type == actor::ActorVo::TYPE_PLAYER ||
                          type == actor::ActorVo::TYPE_GUARD || type == actor::ActorVo::TYPE_FLAG;
    if (lockable && !target->isDead && registered->ActCtrl)
        registered->ActCtrl->setLockTarget(target);
}

// --- buttons ---

void ControlPanel::OnClickMountBtn() {
    if (_mountCD > 0) return;
    script::CSHelper::BrocastEvent2Lua("OnMount2");
    _mountCD = MOUNT_CD;
}

void ControlPanel::switchTarget() {
    if (ManualCtrl* m = manualOf(getRegisterActor())) m->switchTarget();
}

void ControlPanel::OnClickCameraBtn() {
    engine::Preferences& prefs = engine::Preferences::current();
    const int mode = prefs.getInt(CAMERA_MODE_KEY, 3);
    if (mode == 3) {
        prefs.setInt(CAMERA_MODE_KEY, 2);
        if (_resetButtonLab) _resetButtonLab->setText("3D");
    } else if (mode == 2) {
        prefs.setInt(CAMERA_MODE_KEY, 3);
        if (_resetButtonLab) _resetButtonLab->setText("2.5D");
    }
    data::GameSetting::setCameraMode();
}

void ControlPanel::stopHang() {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    if (hero == nullptr || hero->ActCtrl == nullptr) return;
    if (hero->ActCtrl->manual) hero->ActCtrl->manual->resetManual(true);
    script::CSHelper::BrocastEvent2Lua("ResetHeroManual");
}

// --- skills ---

void ControlPanel::initSkills(actor::AbstractActor* hero) {
    combat::ISkillManager* skills = hero ? hero->skillMgr : nullptr;
    auto at = [&](int index) {
        return skills ? dynamic_cast<combat::SkillVo*>(skills->getSkillAt(index)) : nullptr;
    };
    if (_btnAttack) _btnAttack->initSkill(at(0), false, true);
    for (std::size_t i = 0; i < btnItemList.size(); ++i)
        btnItemList[i]->initSkill(at(static_cast<int>(i) + 1), true, false);
}

void ControlPanel::setSkillList(const std::vector<int32_t>& ids) {
    actor::Actor* a = getRegisterActor();
    if (ids.size() < 6 || a == nullptr) return;
    combat::ISkillManager* skills = a->skillMgr;
    auto byId = [&](int32_t id) {
        return skills ? dynamic_cast<combat::SkillVo*>(skills->getSkillBySkillId(id)) : nullptr;
    };
    if (_btnAttack) _btnAttack->initSkill(byId(ids[0]), false, true);
    // Buttons beyond the list keep what they show.
    for (std::size_t i = 0; i < btnItemList.size() && i + 1 < ids.size(); ++i)
        btnItemList[i]->initSkill(byId(ids[i + 1]), true, false);
}

}  // namespace control
