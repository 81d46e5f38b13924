#include "script/SettingsCalls.h"

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Object.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "fx/ICameraCtrl.h"
#include "net/GameServerNetController.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneDataManager.h"
#include "script/LuaHelper.h"
#include "script/LuaNetFront.h"
#include "script/lua/LuaBind.h"
#include "ui/AbstractControlFactory.h"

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

}  // namespace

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
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&S::ReConnectToLoginServer>("ReConnectToLoginServer"),
         lua::fn<&LuaHelper::reLoadLogin>("reLoadLogin"),
         lua::fn<&LuaHelper::reLoadCharCreate>("reLoadCharCreate"),
         lua::fn<&applyGameSetting>("applyGameSetting"), lua::fn<&setCameraMode>("setCameraMode"),
         lua::fn<&S::AutoSettingConfig>("AutoSettingConfig"),
         lua::fn<&S::SetAutoSettingGLFlag>("SetAutoSettingGLFlag"), lua::fn<&S::Shake>("Shake"),
         lua::fn<&S::FocusPos>("FocusPos"), lua::fn<&S::ResetCamera>("ResetCamera"),
         lua::fn<&S::SetCreateCharCam>("SetCreateCharCam"),
         lua::fn<&S::SwitchDebugShow>("SwitchDebugShow")});
}

}  // namespace script
