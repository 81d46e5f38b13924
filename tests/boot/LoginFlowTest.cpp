// Every front gets its implementation at start-up; the SDK logout in each phase; the
// persistent "GameStart" object: the back key, the download hand-off and the teardown.
#include <gtest/gtest.h>

#include <thread>

#include "StartupFixture.h"
#include "actor/AbstractActorManager.h"
#include "actor/ActorInterpreter.h"
#include "actor/QVAOIComponent.h"
#include "actor/QVActorFactory.h"
#include "boot/CrashReportSdk.h"
#include "boot/Downloader.h"
#include "boot/PackageDownload.h"
#include "boot/Downloader.h"
#include "boot/LoginController.h"
#include "boot/LuaCallSDK.h"
#include "combat/BuffComponent.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "control/IAiManager.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Shader.h"
#include "foundation/CommonUtils.h"
#include "foundation/EditorRunTime.h"
#include "foundation/MathHelper.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformHelper.h"
#include "fx/PostFXHelper.h"
#include "fx/ShadowHelper.h"
#include "fx/SoundFxManager.h"
#include "net/GameServerNetController.h"
#include "net/QVGameContext.h"
#include "script/LuaManager.h"
#include "script/ScriptMsgHelper.h"
#include "toolkit/UIRect.h"
#include "ui/AbstractUIManager.h"
#include "ui/ToolkitControlFactory.h"
#include "ui/UIManager.h"

namespace {

using boottest::StartupFixture;

class LoginFlowTest : public StartupFixture {};

TEST_F(LoginFlowTest, AfterTheEnvironmentEveryFrontIsFilled) {
    RunTimeEnv::initGameEnv();
    const std::pair<const char*, bool> fronts[] = {
        {"script facade", script::CSHelper::Implement() != nullptr},
        {"message hand-off", script::ScriptMsgHelper::Implement() != nullptr},
        {"transform", foundation::TransformHelper::Implement() != nullptr},
        {"math", foundation::MathHelper::Implement() != nullptr},
        {"post effects", fx::PostFXHelper::Implement() != nullptr},
        {"shadows", fx::ShadowHelper::Implemenet() != nullptr},
        {"sound", fx::SoundFxManager::Implement() != nullptr},
        {"actor factory", actor::QVActorFactory::Implement() != nullptr},
        {"actor interpreter", actor::ActorInterpreter::Implement() != nullptr},
        {"actor registry", actor::AbstractActorManager::create() != nullptr},
        {"area of interest", actor::QVAOIComponent::Create() != nullptr},
        {"skills", combat::ISkillManager::create() != nullptr},
        {"fight states", combat::IFightStateMachine::Create() != nullptr},
        {"buffs", combat::BuffComponent::Create() != nullptr},
        {"movement controllers",
         control::IActorCtrl::create(control::IActorCtrl::CTRL_LOCAL) != nullptr},
        {"AI", control::IAiManager::create() != nullptr},
        {"SDK answers", LuaCallSDK::Implement() != nullptr},
        {"crash report step", bool(CrashReportSdk::reportStep())},
        {"package downloads", PackageDownload::Implement() != nullptr},
        {"downloader", Downloader::Implement() != nullptr},
        {"platform", net::QVGameContext::Platform() != nullptr},
        {"script engine", net::QVGameContext::Instance()->ScriptEngine() != nullptr},
        {"login controller",
         net::QVGameContext::Instance()->getComponent("LoginController") != nullptr},
        {"clock time scale", bool(foundation::TimeManager::hooks().configuredTimeScale)},
        {"clock fps", bool(foundation::TimeManager::hooks().configuredFps)},
        {"clock auto setting", bool(foundation::TimeManager::hooks().setAutoSettingGL)},
        {"clock script GC", bool(foundation::TimeManager::hooks().scriptGC)},
        {"clock unused assets", bool(foundation::TimeManager::hooks().unloadUnusedAssets)},
        {"network reachable", bool(net::GameServerNetController::hooks().networkReachable)},
        {"safe area registration", bool(toolkit::RectHooks::shared().registered)},
        {"safe area offsets", bool(toolkit::RectHooks::shared().safeAreaOffsets)},
        {"water reflection", bool(ui::ToolkitControlFactory::providers().waterReflect)},
        {"overhead displays", bool(ui::ToolkitControlFactory::providers().combatUIManager)},
        {"name pads", bool(ui::ToolkitControlFactory::providers().namePad)},
        {"control panel", bool(ui::ToolkitControlFactory::providers().controlPanel)},
        {"combat atlas", bool(ui::UIManager::hooks().initCombatAtlas)},
        {"text decipher", foundation::CommonUtils::hasTextDecipher()},
        {"editor start-up", bool(foundation::EditorRunTime::services().initGameEnv)},
        {"editor skills", bool(foundation::EditorRunTime::services().loadSkillConfig)},
        {"editor shadow", bool(foundation::EditorRunTime::services().shadowSimpleInit)},
        {"editor path seeking", bool(foundation::EditorRunTime::services().setSeekPath)},
        {"editor NPC table", bool(foundation::EditorRunTime::services().initDynamicNpcTpl)},
    };
    for (const auto& [name, filled] : fronts) EXPECT_TRUE(filled) << name;
    // The shaders the sample content's materials name are known to the run.
    for (const char* shader : {"Custom/Scene/Stone", "Custom/Scene/Water", "Scene/Ground",
                               "Skybox/Cubemap", "Particles/Additive", "CharacterUnified_Lite"})
        EXPECT_NE(engine::Shader::Find(shader), nullptr) << shader;
    EXPECT_EQ(engine::Shader::Find("Custom/Scene/Water")->renderQueue(),
              engine::Shader::kQueueTransparent);

    // The clock's hooks read and write the game settings.
    data::GameSetting& setting = data::GameSetting::Instance();
    setting.fps = 45;
    setting.time_scale = 0.5f;
    EXPECT_EQ(foundation::TimeManager::hooks().configuredFps(), 45);
    EXPECT_EQ(foundation::TimeManager::hooks().configuredTimeScale(), 0.5f);
    foundation::TimeManager::hooks().setAutoSettingGL(false);
    EXPECT_FALSE(setting.AutoSettingGL);
    engine::Application::current().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(net::GameServerNetController::hooks().networkReachable());
}

TEST_F(LoginFlowTest, AnSdkLogoutReturnsToLoginFromEveryPhase) {
    start();
    standIn->config()["Is_showSdkLogin"] = "true";
    ASSERT_TRUE(reach("Login"));
    ASSERT_TRUE(runUntil([&] { return changes().size() >= 3; }));

    // In "Login": the SDK login starts again.
    standIn->clearCalls();
    standIn->deliver("onLogoutSuccess", "{}");
    frame();
    EXPECT_EQ(standIn->callsOf("requestLogin").size(), 1u);
    EXPECT_EQ(stateName(), "Login");
    EXPECT_TRUE(LoginController::isSdkLogout());
    EXPECT_EQ(std::count(scripts->calls.begin(), scripts->calls.end(), "GameManager.logoutClear"),
              1);

    // In "ChooseServer": back to "Login", whose entry is announced once its scene loads.
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);
    trace.clear();
    standIn->deliver("onLogoutSuccess", "{}");
    frame();
    EXPECT_EQ(stateName(), "Login");
    ASSERT_TRUE(runUntil([&] { return changes().size() >= 2; }));
    EXPECT_EQ(changes(), (std::vector<std::string>{"ChooseServer_OnLeave", "Login_OnEnter"}));

    // In the game: every view goes and the game returns to the login screen.
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Patch);
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::AfterPatch);
    data::GlobalData::Instance().firstEnter = false;
    standIn->deliver("onLogoutSuccess", "{}");
    frame();
    EXPECT_EQ(stateName(), "Login");
    EXPECT_TRUE(data::GlobalData::Instance().firstEnter);

    // Other result codes change nothing here.
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);
    for (std::int32_t code : {2, 3, 4, 5, 7, 8, 9, 10})
        LoginStateMachineMgr::instance().callback(code);
    EXPECT_EQ(stateName(), "ChooseServer");
}

TEST_F(LoginFlowTest, TheBackKeyQuitsWithExitCodeZeroInAnyState) {
    start();
    frame();
    EXPECT_FALSE(engine::Application::current().quitRequested());
    engine::Input::setKey(engine::KeyCode::Escape, true);
    frame();
    EXPECT_TRUE(engine::Application::current().quitRequested());
    EXPECT_EQ(engine::Application::current().exitCode(), 0);
    EXPECT_EQ(stateName(), "Init");
}

TEST_F(LoginFlowTest, DownloadProgressFromWorkerThreadsReachesTheScriptsOnceAFrame) {
    GameStart& start = GameStart::Instance();
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    int errors = 0;
    start.packageResourceDownloadCallback = [&] {
        reports.emplace_back(start.packageResourceDownload_currentSize.load(),
                             start.packageResourceDownload_totalSize.load());
    };
    std::thread worker([&] {
        for (std::int64_t got = 1; got <= 1000; ++got) {
            start.packageResourceDownload_currentSize.store(got);
            start.packageResourceDownload_totalSize.store(1000);
        }
        start.packageResourceDownload_Error.store(true);
    });
    while (reports.empty() || !start.packageResourceDownload_Error.load()) frame();
    worker.join();
    frame();
    ASSERT_FALSE(reports.empty());
    for (const auto& [got, total] : reports) {
        EXPECT_GT(got, 0);
        EXPECT_EQ(total, 1000);
    }
    // A failure without its callback waits for one, then is reported once.
    EXPECT_TRUE(start.packageResourceDownload_Error.load());
    start.packageResourceDownloadErrorCallback = [&] { ++errors; };
    frame();
    frame();
    EXPECT_EQ(errors, 1);
    // A total of zero never reports.
    reports.clear();
    start.packageResourceDownload_currentSize.store(10);
    start.packageResourceDownload_totalSize.store(0);
    frame();
    EXPECT_TRUE(reports.empty());
}

class RecordingDownloader : public DownloaderImplement {
public:
    std::vector<std::string>* order = nullptr;
    bool IsDownloading() const override { return false; }
    void PauseDownload() override {}
    void StopDownload() override { order->push_back("StopDownload"); }
};

TEST_F(LoginFlowTest, DestroyingGameStartEndsTheGameInOrderAndANewOneIsMadeOnUse) {
    start();
    std::vector<std::string> order;
    scripts->onCall = [&](const std::string& call) { order.push_back(call); };
    auto downloader = std::make_shared<RecordingDownloader>();
    downloader->order = &order;
    Downloader::Implement(downloader);
    engine::LogCapture log;

    GameStart* first = &GameStart::Instance();
    EXPECT_EQ(&GameStart::Instance(), first);
    engine::Object::destroyImmediate(&first->object());
    EXPECT_EQ(order, (std::vector<std::string>{"GameManager.GameOver", "StopDownload"}));
    EXPECT_TRUE(log.contains("~GameManager was destroyed"));
    EXPECT_EQ(GameStart::existing(), nullptr);
    GameStart& second = GameStart::Instance();
    EXPECT_EQ(engine::Object::find(GameStart::kObjectName), &second.object());

    // Back to the login screen alike with either argument.
    for (int flag : {0, 1}) {
        LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Patch);
        data::GlobalData::Instance().firstEnter = false;
        script::LuaManager::instance();  // the previous game's script state
        second.reloadLoginLevel(flag);
        EXPECT_EQ(stateName(), "Login");
        EXPECT_TRUE(data::GlobalData::Instance().firstEnter);
        EXPECT_TRUE(script::LuaManager::isDestroy());
    }
    // The run's end destroys the object again; the recorders do not outlive this test.
    scripts->onCall = nullptr;
    Downloader::Implement(nullptr);
}

}  // namespace
