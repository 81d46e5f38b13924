// The first minute of the client: the start-up sequence, the road to "Login" through the
// driver, the permission branch, and what goes wrong when a template is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "StartupFixture.h"
#include "boot/CS_NoticeView.h"
#include "boot/CrashReportSdk.h"
#include "boot/LoginStates.h"
#include "boot/MainEntry.h"
#include "boot/StartupFailure.h"
#include "data/GlobalData.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "foundation/Global.h"
#include "net/HttpMaker.h"
#include "peer/WebServicePeer.h"
#include "script/CrashReportAgent.h"
#include "toolkit/TextureWidget.h"

namespace {

using boottest::StartupFixture;

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, StartReachesLoginThroughInitAndTheDriver) {
    start();
    // The sequence itself: the listener on the persistent object, the "Init" state entered
    // at once, the first-entry flag.
    EXPECT_EQ(stateName(), "Init");
    EXPECT_NE(engine::Object::find("CheckMode"), nullptr);
    EXPECT_TRUE(data::GlobalData::Instance().firstEnter);
    ASSERT_EQ(standIn->callsOf("setCallbackObject").size(), 1u);
    EXPECT_EQ(std::get<std::string>(standIn->callsOf("setCallbackObject")[0].args.at(0)),
              foundation::Global::monoObject().name());
    ASSERT_EQ(changes(), (std::vector<std::string>{"Init_OnEnter"}));

    ASSERT_TRUE(reach("Login"));
    ASSERT_TRUE(runUntil([&] { return changes().size() >= 3; }));
    // The first change has no leave; the Login entry is announced once its scene loads.
    EXPECT_EQ(changes(),
              (std::vector<std::string>{"Init_OnEnter", "Init_OnLeave", "Login_OnEnter"}));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Init_OnUpdate"), trace.end());
    EXPECT_NE(engine::Object::findWithTag("UI Root"), nullptr);
    EXPECT_NE(engine::Object::find(Drive::kObjectName), nullptr);

    // The install check point is submitted once, and only once across runs of the driver.
    for (int i = 0; i < 30; ++i) frame();
    const auto checkPoints = standIn->callsOf("SubmitCheckPoint");
    ASSERT_EQ(checkPoints.size(), 1u);
    EXPECT_EQ(std::get<std::string>(checkPoints[0].args.at(0)), "install");
    InitState::CreateDrive();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(standIn->callsOf("SubmitCheckPoint").size(), 1u);
}

// The engine's start: the application's first scene, whose entry runs the start-up sequence
// as it starts (not as it is made), once.
TEST_F(StartupTest, TheFirstSceneStartsTheGameInItsFirstFrame) {
    ASSERT_TRUE(MainEntry::LoadFirstScene());
    engine::Object* entry = engine::Object::find("MainEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->getBehaviour<MainEntry>(), nullptr);
    EXPECT_EQ(LoginStateMachineMgr::existing(), nullptr);
    frame();
    script::CSHelper::Implement(scripts);
    EXPECT_EQ(stateName(), "Init");
    EXPECT_NE(engine::Object::find("CheckMode"), nullptr);
    EXPECT_TRUE(data::GlobalData::Instance().firstEnter);
    ASSERT_TRUE(reach("Login"));
    ASSERT_TRUE(runUntil([&] { return changes().size() >= 3; }));
    EXPECT_EQ(changes(),
              (std::vector<std::string>{"Init_OnEnter", "Init_OnLeave", "Login_OnEnter"}));
    // The sequence ran once: the SDK listener was registered once.
    EXPECT_EQ(standIn->callsOf("setCallbackObject").size(), 1u);
}

TEST_F(StartupTest, TheDriverConfiguresCrashReportsAndAReleaseRunSilencesTheScriptLogger) {
    start();
    ASSERT_TRUE(reach("Login"));
    EXPECT_EQ(foundation::Global::Instance().gameMode, foundation::Global::GameMode::Release);
    EXPECT_FALSE(engine::ScriptLog::enabled());

    CrashReportSdk& crash = CrashReportSdk::instance();
    const std::vector<std::string> configured{
        "ConfigDebugMode(false)",      "ConfigDefault(,,,0)",
        "ConfigAutoReportLogLevel(6)", "ConfigAutoQuitApplication(false)",
        "RegisterLogCallback(none)",   "InitSDK()",
        "EnableExceptionHandler()"};
    EXPECT_EQ(std::vector<std::string>(crash.calls().begin(), crash.calls().begin() + 7),
              configured);
    ASSERT_TRUE(crash.handlerEnabled());

    struct Report {
        std::string name, reason, stack;
        bool quit;
    };
    std::vector<Report> reports;
    CrashReportSdk::reportStep() = [&](int, const std::string& name, const std::string& reason,
                                       const std::string& stack, bool quit) {
        reports.push_back({name, reason, stack, quit});
    };
    crash.onLogMessage("NullReferenceException: no target", "at Skill.Use",
                       engine::LogType::Exception);
    crash.onLogMessage("a plain error", "", engine::LogType::Error);
    crash.onLogMessage("no separator", "", engine::LogType::Exception);
    crash.onLogMessage("std::out_of_range: vector index", "in update", engine::LogType::Exception);
    ASSERT_EQ(reports.size(), 3u) << "only exceptions are reported";
    EXPECT_EQ(reports[2].name, "std::out_of_range");
    EXPECT_EQ(reports[2].reason, "vector index");
    EXPECT_EQ(reports[0].name, "NullReferenceException");
    EXPECT_EQ(reports[0].reason, "no target");
    EXPECT_EQ(reports[0].stack, "at Skill.Use");
    EXPECT_FALSE(reports[0].quit);
    EXPECT_EQ(reports[1].name, "");
    EXPECT_EQ(reports[1].reason, "no separator");
}

class FailingOnce : public engine::Behaviour {
public:
    void onUpdate() override {
        if (thrown_) return;
        thrown_ = true;
        throw std::runtime_error("boom in an update");
    }

private:
    bool thrown_ = false;
};

// A native exception caught by the engine is logged as an exception, which the crash reports
// that the driver configured take up and upload.
TEST_F(StartupTest, ANativeExceptionCaughtByTheEngineIsUploaded) {
    peer::WebServicePeer peer;
    peer.serveUploadHandler();
    net::HttpMaker::options().timeout = std::chrono::milliseconds(3000);
    start();
    ASSERT_TRUE(reach("Login"));
    foundation::Global::Instance()._servicesUrl = peer.baseUrl();

    engine::Object::create("failing").addBehaviour<FailingOnce>();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (peer.uploads().empty() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(peer.uploads().size(), 1u);
    EXPECT_EQ(script::CrashReportAgent::instance().logListSize(), 1u);
    const std::string body = peer.uploads()[0].body;
    EXPECT_EQ(body.find_first_of("+/="), std::string::npos);
}

TEST_F(StartupTest, ChangingToTheCurrentStateIsNothing) {
    start();
    ASSERT_TRUE(reach("Login"));
    ASSERT_TRUE(runUntil([&] { return changes().size() >= 3; }));
    const auto before = changes();
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(changes(), before);
    EXPECT_THROW(LoginStateMachineMgr::instance().ChangeMode("Nowhere"), std::logic_error);
}

// Whether the driver waits for the SDK's permission answer: the stored preference wins over
// the channel's value, and only an exact "true" asks.
TEST_F(StartupTest, ThePermissionRequestDecidesWhenTheDriverIsMade) {
    struct Case {
        int preference;
        std::string configValue;
        bool asks;
    };
    const Case cases[] = {
        {0, "true", true}, {1, "true", false}, {0, "True", false}, {0, "false", false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.configValue + " / " + std::to_string(c.preference));
        standIn->config()["CheckPermission"] = c.configValue;
        standIn->settings().permissionCheck = false;  // the SDK does not answer by itself
        engine::Preferences::current().setInt("CheckPermission", c.preference);
        start();
        ASSERT_TRUE(runUntil([&] {
            return !standIn->callsOf("ShowPermissionListView").empty() ||
                   engine::Object::find(Drive::kObjectName) != nullptr;
        }));
        EXPECT_EQ(standIn->callsOf("ShowPermissionListView").size(), c.asks ? 1u : 0u);
        if (!c.asks) {
            EXPECT_TRUE(reach("Login"));
            continue;
        }
        // Without the answer the game stays in "Init"; the answer makes the driver and is kept.
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_EQ(stateName(), "Init");
        EXPECT_EQ(engine::Object::find(Drive::kObjectName), nullptr);
        standIn->deliver("OnPermissionCheckFinish", "{}");
        EXPECT_TRUE(reach("Login"));
        EXPECT_EQ(engine::Preferences::current().getInt("CheckPermission", 0), 1);
    }
}

TEST_F(StartupTest, TheChannelsLoadingBackgroundIsShownOnTheNewUIRoot) {
    auto picture = std::make_shared<engine::Texture>("login_bg", 64, 64);
    engine::Resources::Add("login_bg", picture);
    standIn->config()["loadingBg"] = "login_bg";
    start();
    // Once the notice host stands under the root, the root is complete.
    ASSERT_TRUE(runUntil([] {
        engine::Object* root = engine::Object::findWithTag("UI Root");
        return root != nullptr && root->findChild("CS_NoticeView") != nullptr;
    }));
    engine::Object* root = engine::Object::findWithTag("UI Root");
    auto* widget = root->findChild("Loading/Texture")->getBehaviour<toolkit::TextureWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->mainTexture(), picture);
    EXPECT_NE(root->findChild("CS_NoticeView")->getBehaviour<CS_NoticeView>(), nullptr);
}

TEST_F(StartupTest, AnExistingUIRootIsKeptAndGetsTheNoticeHost) {
    engine::Object& existing = engine::Object::create("Existing root");
    existing.setTag("UI Root");
    start();
    ASSERT_TRUE(runUntil([&] { return existing.findChild("CS_NoticeView") != nullptr; }));
    EXPECT_EQ(engine::Object::find("UI Root"), nullptr);
    EXPECT_TRUE(reach("Login"));
}

class MissingUIRootTest : public StartupFixture {
protected:
    bool inAppPackage(const std::string& file) const override {
        return file != "external_res!ui!prefab!login";
    }
};

TEST_F(MissingUIRootTest, AnUnloadableTemplateEndsTheRunWithAnErrorCode) {
    engine::LogCapture log;
    start();
    ASSERT_TRUE(runUntil([] { return engine::Application::current().quitRequested(); }));
    EXPECT_EQ(engine::Application::current().exitCode(), StartupFailure::kExitCode);
    EXPECT_TRUE(log.contains("LoadAsset external_res/ui/prefab/Login/login_ui_root Error"));
    EXPECT_EQ(stateName(), "Init");
}

}  // namespace
