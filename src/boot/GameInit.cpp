#include "boot/GameInit.h"

#include <memory>
#include <utility>

#include "actor/ActorModule.h"
#include "boot/AndroidActivity.h"
#include "boot/BootBinder.h"
#include "boot/BootKinds.h"
#include "boot/Downloader.h"
#include "boot/ErrorReporting.h"
#include "boot/LoginController.h"
#include "boot/LoginFlow.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LuaCallSDK.h"
#include "boot/LuaSDKListener.h"
#include "boot/PackageDownloadBridge.h"
#include "boot/ResDownloadManager.h"
#include "boot/ScreenSafeArea.h"
#include "boot/SdkStandIn.h"
#include "boot/ShaderList.h"
#include "boot/VarnothSDK.h"
#include "boot/VarnothSDKImp.h"
#include "boot/VersionManager.h"
#include "boot/VersionQueries.h"
#include "combat/CombatModule.h"
#include "combat/SkillResourcesManager.h"
#include "control/ControlModule.h"
#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDynamicNpc.h"
#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "foundation/CommonUtils.h"
#include "foundation/EditorRunTime.h"
#include "foundation/FoundationKinds.h"
#include "foundation/Global.h"
#include "foundation/MathHelper.h"
#include "foundation/MathUtils.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "fx/CameraModule.h"
#include "fx/FxModule.h"
#include "fx/ShadowHelper.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/HttpMaker.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneModule.h"
#include "scene/WaterReflectBridge.h"
#include "script/CSHelper.h"
#include "script/CSLuaHelper.h"
#include "script/GameServerNetFront.h"
#include "script/LuaBinder.h"
#include "script/LuaMsgHelper.h"
#include "script/ScriptEngine.h"
#include "script/ScriptKinds.h"
#include "script/ScriptMsgHelper.h"
#include "toolkit/Kinds.h"
#include "ui/ToolkitControlFactory.h"
#include "ui/UIModule.h"

namespace {

using foundation::TimeManager;

// The clock follows focus, pause and the time scale through the game settings.
void installClockHooks() {
    TimeManager::Hooks& clock = TimeManager::hooks();
    clock.configuredTimeScale = [] { return data::GameSetting::Instance().time_scale; };
    clock.configuredFps = [] { return data::GameSetting::Instance().fps; };
    clock.setAutoSettingGL = [](bool value) {
        data::GameSetting::Instance().AutoSettingGL = value;
    };
    clock.scriptGC = [] { script::CSHelper::scriptGC(); };
    clock.unloadUnusedAssets = [] { engine::Application::UnloadUnusedAssets(); };
}

// The services the in-game editors start without the login flow.
void installEditorServices() {
    foundation::EditorRunTime::Services& editor = foundation::EditorRunTime::services();
    editor.initGameEnv = [] { RunTimeEnv::initGameEnv(); };
    editor.resourceInitialize = []() -> std::shared_ptr<engine::AsyncOperation> {
        return ResourceManager::Initialize();
    };
    editor.resourcePreLoad = [] { return ResourceManager::instance().PreLoad(); };
    editor.initAllTpl = [] { data::CDataMgr::InitAllTpl(); };
    editor.loadSkillConfig = [] { combat::SkillResourcesManager::getInstance().loadConfig(); };
    editor.shadowSimpleInit = [](float size, float height) {
        fx::ShadowHelper::simpleInit(size, height);
    };
    editor.setSeekPath = [](bool seek) { scene::SceneDataManager::statics().isSeekPath = seek; };
    editor.initDynamicNpcTpl = [] {
        data::CDataMgr::InitTpl(std::string(data::CTplDynamicNpc::kTableName),
                                std::make_shared<data::CTplDynamicNpc>());
    };
}

struct GameStartSlot {
    engine::Ref<GameStart> instance;
};

struct EnvironmentWired {
    bool done = false;
};

}  // namespace

void RunTimeEnv::initGameEnv() {
    // Once a run: the editors' start-up asks again for what their scene's start already did,
    // and a second wiring would replace live services and append every hook twice.
    if (std::exchange(engine::perRun<EnvironmentWired>().done, true)) return;
    // The widget kinds that templates name, and the view manager's class.
    toolkit::registerComponentKinds();
    ui::UIModule::install();
    // The transform helper, the widget service locator, the post effects, the script facade,
    // the message hand-off to the scripts, the math and the shadows (the camera module brings
    // the post effects and the shadows with the camera's own services).
    foundation::TransformHelper::Implement(std::make_shared<foundation::TransformUtilsImplement>());
    ui::ToolkitControlFactory::init();
    ui::ToolkitControlFactory::providers().waterReflect = [] {
        return static_cast<scene::IWaterReflect*>(scene::WaterReflectBridge::Instance());
    };
    fx::CameraModule::install();
    script::CSHelper::Implement(std::make_shared<script::CSLuaHelper>());
    script::registerComponentKinds();
    // What the scripts call of start-up's own classes, on every state the host opens.
    script::LuaBinder::addBinder(&BootBinder::Bind);
    // The kinds of the foundation's and start-up's behaviours that scenes and templates carry.
    foundation::registerFoundationKinds(engine::ComponentRegistry::shared());
    registerBootKinds(engine::ComponentRegistry::shared());
    registerBootComponentKinds();
    script::ScriptMsgHelper::Implement(std::make_shared<script::LuaMsgImplement>());
    // The scripts' own messages and connection go through the game-server controller.
    script::LuaNetFront::Implement(std::make_shared<script::GameServerNetFront>());
    foundation::MathHelper::Implement(std::make_shared<foundation::MathUtilsImplement>());
    // The scenes: their controllers by engine scene name, loading screens and kinds.
    scene::SceneModule::install();
    // Effects and sound, the actors, combat and control (the actor registry's class must be
    // known before the game context makes its registry).
    fx::FxModule::install();
    actor::ActorModule::install();
    combat::CombatModule::install();
    control::ControlModule::install();
    // The clock's frame steps and hooks, the network front and the text decipher.
    installClockHooks();
    net::GameServerNetController::hooks().networkReachable = [] {
        return engine::Application::current().internetReachability !=
               engine::NetworkReachability::NotReachable;
    };
    net::startNetwork();
    foundation::CommonUtils::setTextDecipher(
        [](const std::string& cipherText, const std::string& password) {
            return data::CCrypto::DESDecrypt(cipherText, password);
        });
    // The shaders the application ships with.
    ShaderList::addAll();
    // The safe area re-anchors the widgets that ask for it.
    ScreenSafeArea::installRectHooks();

    // The platform: the publisher SDK (the headless stand-in when no device is there).
    if (!varnothsdk::AndroidPlayer::currentActivity())
        varnothsdk::AndroidPlayer::setCurrentActivity(
            varnothsdk::SdkStandIn::fromAppPackage(varnothsdk::SdkStandIn::startupSettings()));
    net::QVGameContext::Platform(varnothsdk::VarnothSDKImp::getInstance());
    LuaCallSDK::Implement(LuaCallSDK::sdkImplementation());
    net::QVGameContext* context = net::QVGameContext::Instance();
    context->ScriptEngine(std::make_shared<script::ScriptEngine>());
    context->addComponentWithClassName(std::make_shared<LoginController>());

    // Appended to the hooks: the step reports, the resource update's game entry (the login
    // messages are registered with the network's message classes).
    VersionManager::StepDelegate().add(+[](const std::string& step) {
        net::HttpMaker& maker = net::HttpMaker::GetInstance();
        const auto it = maker.StepConfig.find(step);
        if (it != maker.StepConfig.end()) maker.UploadStepInfo(it->second);
    });
    ResDownloadManager::EnterGameDelegate().add(
        +[] { LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::AfterPatch); });
    LoginFlow::current().reloadLoginLevel = [](int flag) {
        GameStart::Instance().reloadLoginLevel(flag);
    };
    VersionQueries& versions = VersionQueries::current();
    versions.appCheckVersion = [] { return VersionManager::curAppCheckVersion(); };
    versions.authUrl = [] { return VersionManager::GetAuthUrl(); };
    installEditorServices();
    installErrorReporting();
    Downloader::Implement(Downloader::threadedImplementation());
    PackageDownload::Implement(PackageDownloadBridge::create());
    // The scripts' background download takes the split packages the last check queued.
    PackageDownloadBridge::backgroundList() = [] { return VersionManager::bgUpdatelist(); };

    context->ready();
}

void GameInit::Start() {
    RunTimeEnv::initGameEnv();
    engine::Object& host = foundation::Global::monoObject();
    auto& listener = host.getOrAddBehaviour<varnothsdk::LuaSDKListener>();
    varnothsdk::VarnothSDK::getInstance().setListener(&listener);
    engine::Object::create("CheckMode").addBehaviour<CheckMode>();
    firstLogin(0);
    data::GameSetting::applyDefaultSetting();
    data::GameSetting::applyDeviceSetting();
    // The persistent "GameStart" from the start on, not only once the scripts first ask for
    // it: the back key quits in the login states too.
    GameStart::Instance();
}

void GameInit::firstLogin(int) {
    data::GlobalData::Instance().firstEnter = true;
}

void CheckMode::onCreated() {
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Init);
}

GameStart& GameStart::Instance() {
    GameStartSlot& slot = engine::perRun<GameStartSlot>();
    if (GameStart* live = slot.instance.get()) return *live;
    if (engine::Object* stale = engine::Object::find(kObjectName))
        engine::Object::destroyImmediate(stale);
    engine::Object& object = engine::Object::create(kObjectName);
    GameStart& start = object.addBehaviour<GameStart>();
    slot.instance = &start;
    object.setSurvivesSceneChange(true);
    return start;
}

GameStart* GameStart::existing() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    GameStartSlot* slot = runtime ? runtime->find<GameStartSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void GameStart::reloadLoginLevel(int) {
    data::GlobalData::Instance().firstEnter = true;
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
}

void GameStart::onUpdate() {
    if (engine::Input::GetKey(engine::KeyCode::Escape)) engine::Application::Quit(0);
    const std::int64_t current = packageResourceDownload_currentSize.load();
    const std::int64_t total = packageResourceDownload_totalSize.load();
    if (current > 0 && total > 0 && packageResourceDownloadCallback) {
        packageResourceDownloadCallback();
        packageResourceDownload_currentSize.store(0);
        packageResourceDownload_totalSize.store(0);
    }
    if (packageResourceDownload_Error.load() && packageResourceDownloadErrorCallback) {
        packageResourceDownload_Error.store(false);
        packageResourceDownloadErrorCallback();
    }
}

void GameStart::onDestroyed() {
    foundation::CommonUtils::CallMethod("GameManager", "GameOver");
    foundation::CommonUtils::Log("~GameManager was destroyed");
    net::Client::Instance().Close();
    Downloader::StopDownload();
}
