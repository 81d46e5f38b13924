#include "script/SettingsCalls.h"

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "fx/ICameraCtrl.h"
#include "fx/ProcessCam.h"
#include "net/GameServerNetController.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneDataManager.h"
#include "script/LuaBehaviour.h"
#include "script/LuaHelper.h"
#include "script/LuaNetFront.h"
#include "script/lua/LuaBind.h"
#include "toolkit/Canvas.h"
#include "ui/AbstractControlFactory.h"
#include "ui/UIRTModelMaker.h"

namespace script {

namespace {

fx::ICameraCtrl* cameraCtrl() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

void applyGameSetting() {
    data::GameSetting::applyGameSetting(false);
}
void setCameraMode() {
    data::GameSetting::setCameraMode();
}

// The model camera sees the default layer and the shown models' layer 8.
constexpr int kModelCullingMask = 257;

int createUICameraL(lua_State* L) {
    engine::Transform* root = lua::ArgOf<engine::Transform*>::get(L, 1);
    const int32_t width = lua::ArgOf<int32_t>::get(L, 2);
    const int32_t height = lua::ArgOf<int32_t>::get(L, 3);
    LuaResManager::pushAsset(L, SettingsCalls::createUICamera(root, width, height));
    return 1;
}

}  // namespace

std::shared_ptr<engine::RenderTexture> SettingsCalls::createUICamera(engine::Transform* root,
                                                                     int32_t width,
                                                                     int32_t height) {
    engine::Object& view = engine::Object::create("UI3DRawImage");
    auto& rect = view.addBehaviour<toolkit::RectTransform>();
    rect.anchorMin = glm::vec2(0.5f);
    rect.anchorMax = glm::vec2(0.5f);
    view.addBehaviour<toolkit::RawImage>();
    view.setParent(root ? &root->object() : nullptr, false);
    view.transform().setLocalPosition(glm::vec3(0.0f));
    view.transform().setLocalScale(glm::vec3(1.0f));
    auto& maker = view.addBehaviour<ui::UIRTModelMaker>();
    maker.isHdrMode = true;
    maker.width = width;
    maker.height = height;

    engine::Object& camObject = engine::Object::create("processCam", &view);
    auto& camera = camObject.addBehaviour<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0.0f);
    camera.allowMSAA = false;
    camera.orthographic = true;
    camera.orthographicSize = 1.5f;
    camera.farClipPlane = 10.0f;
    camera.cullingMask = kModelCullingMask;
    camObject.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    camObject.transform().setLocalPosition({0.0f, 1.5f, 5.0f});
    auto& processCam = camObject.addBehaviour<fx::ProcessCam>();
    maker.processCam = &processCam;

    engine::Object& modelPoint = engine::Object::create("ModelPoint", &camObject);
    modelPoint.transform().setLocalPosition({0.0f, -1.34f, 3.0f});
    modelPoint.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    processCam.modelPoint = &modelPoint;

    // Set up now, so the texture handed back is the one the picture shows (its start does
    // not set it up again).
    maker.SetUp();
    return processCam.mainTexture;
}

void SettingsCalls::ReConnectToLoginServer() {
    data::GlobalData::cacheBuff(nullptr);
    if (actor::AbstractActor* hero = actor::ActorHelper::getMainHero()) {
        if (hero->actorVo) hero->actorVo->BuffList({});
    }
    // The address as it stands now; the connection starts in the next frame's timer step.
    const std::string ip = net::GameServerNetController::loginServer_ip();
    const uint32_t port = net::GameServerNetController::loginServer_port();
    foundation::TimeManager::addTimerFunc(
        0.0f, 0.0f, 1, {},
        foundation::TimerCallBack::fromCallable([ip, port](const foundation::ObjectArray&) {
            if (auto front = LuaNetFront::Implement()) front->connectToGameServer(ip, port);
        }));
}

void SettingsCalls::AutoSettingConfig(float interval, int32_t minimumFps) {
    data::GameSetting::setAutoSettingConfig(interval, static_cast<int16_t>(minimumFps));
}

void SettingsCalls::SetAutoSettingGLFlag(bool flag) {
    data::GameSetting::Instance().AutoSettingGL = flag;
}

void SettingsCalls::Shake(float amount, float time, float frequency) {
    if (fx::ICameraCtrl* camera = cameraCtrl())
        camera->startShake(camera->vShake() * amount, glm::vec3(0.0f), time, false, frequency, 0);
}

void SettingsCalls::FocusPos(bool targetLess, float x, float y, float z) {
    if (fx::ICameraCtrl* camera = cameraCtrl()) camera->focusPos(targetLess, true, {x, y, z});
}

void SettingsCalls::ResetCamera() {
    fx::ICameraCtrl* camera = cameraCtrl();
    if (camera == nullptr) return;
    camera->restoreDis();
    camera->restoreFov();
    camera->restoreAngle();
    camera->restoreDamping();
    camera->setParamsImm();
}

void SettingsCalls::SetCreateCharCam(engine::Object* camera) {
    scene::SceneCtrl* ctrl = scene::SceneDataManager::Instance().getCtrl();
    if (auto* createChar = dynamic_cast<scene::SceneCtrlCreateChar*>(ctrl))
        createChar->setCamera(camera);
}

void SettingsCalls::SwitchDebugShow() {
    engine::Object* holder = engine::Object::find("DebugToScreen");
    if (holder == nullptr) return;
    if (auto* overlay = holder->getBehaviour<foundation::DebugToScreen>())
        overlay->showDebugBtn = !overlay->showDebugBtn;
}

void SettingsCalls::Bind(lua_State* L) {
    using S = SettingsCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&S::ReConnectToLoginServer>("ReConnectToLoginServer"),
                        lua::fn<&LuaHelper::reLoadLogin>("reLoadLogin"),
                        lua::fn<&LuaHelper::reLoadCharCreate>("reLoadCharCreate"),
                        lua::fn<&applyGameSetting>("applyGameSetting"),
                        lua::fn<&setCameraMode>("setCameraMode"),
                        lua::fn<&S::AutoSettingConfig>("AutoSettingConfig"),
                        lua::fn<&S::SetAutoSettingGLFlag>("SetAutoSettingGLFlag"),
                        lua::fn<&S::Shake>("Shake"),
                        lua::fn<&S::FocusPos>("FocusPos"),
                        lua::fn<&S::ResetCamera>("ResetCamera"),
                        lua::fn<&S::SetCreateCharCam>("SetCreateCharCam"),
                        {"createUICamera", &lua::guarded<&createUICameraL>},
                        lua::fn<&S::SwitchDebugShow>("SwitchDebugShow")});
}

}  // namespace script
