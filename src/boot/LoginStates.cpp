#include "boot/LoginStates.h"

#include <memory>

#include "boot/CS_NoticeView.h"
#include "boot/CrashReportSdk.h"
#include "boot/LoginController.h"
#include "boot/LuaCallSDK.h"
#include "boot/ResDownloadManager.h"
#include "boot/ServerView.h"
#include "boot/StartupFailure.h"
#include "boot/VarnothSDK.h"
#include "boot/VersionManager.h"
#include "boot/WordsDefine.h"
#include "data/CDataMgr.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/DebugToScreen.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "script/LuaManager.h"
#include "toolkit/TextureWidget.h"
#include "ui/AbstractUIManager.h"
#include "ui/SpecialLoadingPanel.h"
#include "ui/UILoadingPanel.h"

namespace {

// Loads a template of the login screens; a template that cannot be loaded is a start-up
// failure the player may retry (or quit from). None when the player did not retry.
engine::Routine loadTemplate(std::string path,
                             std::shared_ptr<std::shared_ptr<const engine::ObjectTemplate>> out) {
    for (;;) {
        auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(path);
        if (op) {
            co_await op;
            if (auto tpl = op->GetAsset<engine::ObjectTemplate>()) {
                *out = std::move(tpl);
                co_return;
            }
        }
        engine::ScriptLog::error("LoadAsset {} Error", path);
        auto retry = std::make_shared<bool>(false);
        co_await StartupFailure::ask(std::string(WordsDefine::COMMON_TIPS),
                                     StartupFailure::kTemplateText, retry);
        if (!*retry) co_return;
    }
}

engine::Object* uiRoot() {
    return engine::Object::findWithTag(InitState::kUIRootTag);
}

}  // namespace

// --- Init ---

void InitState::OnInit(LoginStateMachineMgr&) {
    mModeType = LoginStateDefine::Init;
}

void InitState::OnEnter(LoginStateMachineMgr& mgr) {
    ILoginBaseState::OnEnter(mgr);
    foundation::TimeManager::startRoutine(Init());
}

engine::Routine InitState::Init() {
    engine::Screen& screen = engine::Screen::shared();
    screen.orientation = engine::ScreenOrientation::AutoRotation;
    screen.autorotateToLandscapeLeft = true;
    screen.autorotateToLandscapeRight = true;
    screen.autorotateToPortrait = false;
    screen.autorotateToPortraitUpsideDown = false;
    foundation::Global::Instance().iosCheckVer =
        engine::Preferences::current().getString("checkVersion", "defaultVer");
    ResourceManager::instance();  // its per-frame step drives the package loads
    if (auto manifest = ResourceManager::Initialize()) co_await manifest;
    co_await ResourceManager::instance().PreLoad();
    co_await CreateUIRoot();
    co_await CreateNoticeView();
    foundation::TimeManager::startRoutine(CheckDebugMode());
    co_await VersionManager::LoadLocalSDKConfig();
    co_await VersionManager::LoadLocalVersion();
    if (engine::Preferences::current().getInt("CheckPermission", 0) != 0 ||
        LuaCallSDK::GetConfigValue("CheckPermission", "false") != "true") {
        CreateDrive();
    } else {
        LuaCallSDK::ShowPermissionListView();
    }
}

engine::Routine InitState::CreateUIRoot() {
    if (uiRoot() != nullptr) co_return;
    auto tpl = std::make_shared<std::shared_ptr<const engine::ObjectTemplate>>();
    co_await loadTemplate(kUIRootTemplate, tpl);
    if (!*tpl) co_return;
    engine::Ref<engine::Object> root(&engine::instantiateTemplate((*tpl)->root(), nullptr));
    // The login loading background named by the channel's configuration, when it has one.
    const std::string background = LuaCallSDK::GetConfigValue("loadingBg", "");
    if (root->findChild("Loading") != nullptr && !background.empty()) {
        // Built-in resources are there at once; the copy shows its background from the start.
        auto request = engine::Resources::LoadAsync(background);
        if (!request->isDone()) co_await request;
        engine::Object* loading = root ? root->findChild("Loading") : nullptr;
        if (loading == nullptr) co_return;
        auto texture = std::dynamic_pointer_cast<const engine::Texture>(request->asset());
        if (engine::Object* picture = loading->findChild("Texture")) {
            if (auto* widget = picture->getBehaviour<toolkit::TextureWidget>())
                widget->setMainTexture(texture);
        }
    }
    if (!root) co_return;
    root->setName(kUIRootTag);
    root->setTag(kUIRootTag);
}

engine::Routine InitState::CreateNoticeView() {
    auto tpl = std::make_shared<std::shared_ptr<const engine::ObjectTemplate>>();
    co_await loadTemplate(CS_NoticeView::kTemplatePath, tpl);
    engine::Object* root = uiRoot();
    if (!*tpl || root == nullptr) co_return;
    engine::Object& host = engine::instantiateTemplate((*tpl)->root(), nullptr);
    host.setParent(root, false);
    host.getOrAddBehaviour<CS_NoticeView>();
    host.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    host.setName("CS_NoticeView");
}

engine::Routine InitState::CheckDebugMode() {
    foundation::Global& global = foundation::Global::Instance();
    global.gameMode = foundation::Global::GameMode::Release;
    const std::string& streaming = foundation::CommonUtils::streamingDataUrl();
    const std::size_t platform = streaming.rfind(foundation::CommonUtils::platformName());
    const std::string url =
        (platform == std::string::npos ? streaming : streaming.substr(0, platform)) + "mode.debug";
    auto request = engine::WebRequest::get(url);
    co_await request;
    if (!request->hasError()) global.gameMode = foundation::Global::GameMode::Debug;
    request.reset();
    if (global.gameMode == foundation::Global::GameMode::Debug)
        engine::Log::addMessageHook(&InitState::OnLogCallBack);
    else
        engine::ScriptLog::setEnabled(false);
}

void InitState::CreateDrive() {
    engine::Object::create(Drive::kObjectName).addBehaviour<Drive>();
}

void InitState::OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type) {
    foundation::DebugToScreen::Log(foundation::LogMsg(condition, stackTrace, type));
}

// --- The driver ---

void Drive::onStarted() {
    CrashReportSdk& crash = CrashReportSdk::instance();
    crash.ConfigDebugMode(false);
    crash.ConfigDefault("", "", "", 0);
    crash.ConfigAutoReportLogLevel(CrashReportSdk::LogSeverity::LogException);
    crash.ConfigAutoQuitApplication(false);
    crash.RegisterLogCallback(nullptr);
    crash.InitSDK("");
    crash.EnableExceptionHandler();
    if (ui::AbstractUIManager* manager = ui::AbstractUIManager::instance())
        manager->UISelfAdaption();
    foundation::TimeManager::initMgr();
    startRoutine(OrganizeResourceMD5List());
    object().setSurvivesSceneChange(true);
    varnothsdk::VarnothSDK::getInstance().SubmitCheckPoint(kInstallCheckPoint, false);
}

engine::Routine Drive::OrganizeResourceMD5List() {
    ui::UILoadingPanel* panel = ui::UILoadingPanel::instance();
    if (panel != nullptr) panel->Show();
    {
        std::lock_guard lock(VersionManager::resourceStateLock());
        VersionManager::resourceStateList().clear();
    }
    co_await VersionManager::CreateLocalResourceMD5List(std::nullopt);
    co_await VersionManager::CreateAppResourceMD5List();
    if (panel != nullptr) {
        co_await panel->IsDone();
        panel->Hide();
    }
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
}

// --- Login ---

void LoginState::OnInit(LoginStateMachineMgr&) {
    mModeType = LoginStateDefine::Login;
}

void LoginState::OnEnter(LoginStateMachineMgr& mgr) {
    script::LuaManager::Release();
    AssetBundleManager::UnloadAllAssetBundle();
    foundation::CommonUtils::ClearFilePathCache();
    engine::Application::UnloadUnusedAssets();
    engine::Application::CollectGarbage();
    foundation::TimeManager::startRoutine(InitGameConfig(&mgr, this));
}

void LoginState::OnLeave(LoginStateMachineMgr& mgr) {
    LoginController::RemoveListener();
    ILoginBaseState::OnLeave(mgr);
}

engine::Routine LoginState::InitGameConfig(LoginStateMachineMgr* mgr, LoginState* state) {
    engine::Ref<LoginStateMachineMgr> machine(mgr);
    if (auto manifest = ResourceManager::Initialize()) co_await manifest;
    data::CDataMgr::InitTpl("scene_data", std::make_shared<data::CTplSceneData>());
    data::CDataMgr::InitTpl("scene_lighting_detail",
                            std::make_shared<data::CTplSceneLightingDetail>());
    data::CDataMgr::InitTpl("tpl_effect", std::make_shared<data::CTplEffect>());
    while (!data::CDataMgr::HasInit()) co_await engine::endOfFrame();
    scene::LevelManager::Instance().LoadScene(1, 0);
    LoginController::AddListener();
    // The machine owns its states: a state outlives the routine only while its machine does.
    if (LoginStateMachineMgr* live = machine.get()) state->ILoginBaseState::OnEnter(*live);
}

// --- ChooseServer ---

void ChooseServerState::OnInit(LoginStateMachineMgr&) {
    mModeType = LoginStateDefine::ChooseServer;
}

void ChooseServerState::OnEnter(LoginStateMachineMgr& mgr) {
    foundation::TimeManager::startRoutine(CreateServerView());
    ILoginBaseState::OnEnter(mgr);
}

void ChooseServerState::OnLeave(LoginStateMachineMgr& mgr) {
    if (engine::Object* view = _serverView.get()) engine::Object::destroy(view);
    _serverView = nullptr;
    ILoginBaseState::OnLeave(mgr);
}

engine::Routine ChooseServerState::CreateServerView() {
    const std::string path = ServerView::kTemplatePath;
    auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(path);
    if (!op) {
        engine::ScriptLog::error("LoadAsset {} Error", path);
        co_return;
    }
    engine::Ref<LoginStateMachineMgr> machine(LoginStateMachineMgr::existing());
    co_await op;
    engine::Object* root = uiRoot();
    if (root != nullptr) {
        if (engine::Object* loading = root->findChild("Loading")) loading->setActive(false);
    }
    if (auto tpl = op->GetAsset<engine::ObjectTemplate>(); tpl && machine.get() != nullptr) {
        engine::Object& view = engine::instantiateTemplate(tpl->root(), nullptr);
        view.setName("ServerView");
        view.getOrAddBehaviour<ServerView>();
        if (root != nullptr) view.setParent(root, false);
        view.transform().setLocalScale({1.0f, 1.0f, 1.0f});
        view.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        _serverView = &view;
    }
    ResourceManager::UnLoadAsset(path);
}

// --- Patch ---

void PatchState::OnInit(LoginStateMachineMgr&) {
    mModeType = LoginStateDefine::Patch;
}

void PatchState::OnEnter(LoginStateMachineMgr& mgr) {
    ILoginBaseState::OnEnter(mgr);
    if (ui::SpecialLoadingPanel* overlay = ui::SpecialLoadingPanel::instance()) overlay->show();
    ResDownloadManager::StartCheckVersion();
}

// --- AfterPatch ---

void AfterPatchState::OnInit(LoginStateMachineMgr&) {
    mModeType = LoginStateDefine::AfterPatch;
}

void AfterPatchState::OnEnter(LoginStateMachineMgr& mgr) {
    if (ui::SpecialLoadingPanel* overlay = ui::SpecialLoadingPanel::instance()) overlay->show();
    AssetBundleManager::UnloadAllAssetBundle();
    foundation::CommonUtils::ClearFilePathCache();
    ILoginBaseState::OnEnter(mgr);
}
