#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "boot/ResDownloadManager.h"
#include "boot/StartupFailure.h"
#include "boot/VersionManager.h"
#include "combat/SkillResourcesManager.h"
#include "data/CDataMgr.h"
#include "engine/Log.h"
#include "net/QVGameContext.h"
#include "script/IScriptEngine.h"

namespace boottest {
namespace {

// A script engine that records its two steps into the shared trace.
class RecordingScriptEngine : public script::IScriptEngine {
public:
    explicit RecordingScriptEngine(std::vector<std::string>& trace, bool initWorks)
        : trace_(trace), initWorks_(initWorks) {}
    engine::Routine Preload() override {
        trace_.push_back("script Preload");
        co_await engine::nextFrame();
    }
    bool Init() override {
        trace_.push_back("script Init");
        return initWorks_;
    }

private:
    std::vector<std::string>& trace_;
    bool initWorks_;
};

class InitGameTest : public StartupFixture {
protected:
    void enterGame(bool initWorks) {
        start();
        ASSERT_TRUE(reach("Login"));
        net::QVGameContext::Instance()->ScriptEngine(
            std::make_shared<RecordingScriptEngine>(steps, initWorks));
        ResDownloadManager::InitGameTrace() = [this](const std::string& step) {
            steps.push_back(step);
        };
        scripts->onCall = [this](const std::string& call) { steps.push_back(call); };
        foundation::QVGameEventManager::Instance().addGameEventListener(
            "ServerStart", foundation::QVGameEventManager::Handler(this, &InitGameTest::onStart));
        VersionManager::setServerListText(R"({"serversList":[]})");
        ResDownloadManager::Instance().EnterGame();
    }
    void onStart(foundation::QVSimulationObject*,
                 const foundation::QVEventPack<foundation::QVGameEvent>&) {
        steps.push_back("ServerStart fired");
    }
    std::vector<std::string> steps;
};

TEST_F(InitGameTest, TheGameIsInitialisedInOrderAndServerStartComesLast) {
    enterGame(true);
    ASSERT_TRUE(
        runUntil([&] { return !steps.empty() && steps.back() == "ServerStart fired"; }, 3000));
    EXPECT_EQ(stateName(), "AfterPatch");  // the delegate changed the state first
    EXPECT_EQ(
        steps,
        (std::vector<std::string>{
            "ResourceManager::Initialize", "ResourceManager::PreLoad", "CDataMgr::InitAllTpl",
            "SkillResourcesManager::loadConfig", "ScriptEngine::Preload", "script Preload",
            "ScriptEngine::Init", "script Init", "AbstractUIManager::PreLoad",
            "SceneDataManager::PreLoad", "Client::Init", "EventDefine::registerActionEvents",
            "PropertySymbolInit::init", "GameManager.GameStart", "GameManager.GameStart",
            "GetServerList", "GameManager.SetServerList", "ServerStart", "ServerStart fired"}));
    EXPECT_TRUE(data::CDataMgr::HasInit());
    EXPECT_TRUE(combat::SkillResourcesManager::getInstance().isComplete);
}

TEST_F(InitGameTest, AScriptStartThatFailsIsFatalAndTheServerSelectionNeverStarts) {
    engine::LogCapture log;
    enterGame(false);
    ASSERT_TRUE(runUntil(
        [&] { return StartupFailure::pending() || engine::Runtime::current().quitRequested(); },
        3000));
    EXPECT_TRUE(log.contains(StartupFailure::kScriptText));
    runUntil([] { return false; }, 30);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ServerStart fired"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "GameManager.GameStart"), 0);
}

}  // namespace
}  // namespace boottest
