#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "boot/GameInit.h"
#include "boot/PackageDownloadBridge.h"
#include "combat/SkillResourcesManager.h"
#include "data/CDataMgr.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/AbstractUIManager.h"
#include "ui/UILoadingPanel.h"

namespace boottest {
namespace {

using Answer = peer::ResourceServer::Answer;

std::string md5(const std::string& text) {
    return engine::Files::md5Hex(text);
}

// The view manager, writing what it is asked into the log so that one trace holds the
// views, the scripts and the update's own steps in their order.
class LoggingViews : public ui::AbstractUIManager {
public:
    void SetUIVisible(bool) override {}
    void DestoryAll() override { engine::Log::info("view DestoryAll"); }
    void CloseView(const std::string& name) override {
        engine::Log::info("view CloseView {}", name);
    }
    void OpenView(const std::string& name, const script::ScriptValue&) override {
        engine::Log::info("view OpenView {}", name);
    }
    engine::Routine PreLoadLuaBundle() override {
        engine::Log::info("view PreLoadLuaBundle");
        co_await engine::nextFrame();
    }
    void ReInit() override { engine::Log::info("view ReInit"); }
    engine::Routine PreLoad() override {
        engine::Log::info("view PreLoad");
        co_return;
    }
};

constexpr const char* kFinish = "GameManager.OnExtraResourceUpdateFinish";
constexpr const char* kFileFailure = "다운로드 오류. 다시 시도해주세요.";
constexpr const char* kCheckFailure = "검사 실패. 다시 시도해주세요.";

// The extra resource server is the resource server's test folder. The cache holds c.pkg
// under the list of version 1.0.0.1; the package a.pkg.
class ExtraResourceUpdateTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        foundation::Global& g = foundation::Global::Instance();
        g.extraResourceURL = server->resourcePath() + "/Test";
        g.testResourcePath = server->resourcePath() + "/Test";
        // A game in play: its services as start-up made them, its packages loaded.
        RunTimeEnv::initGameEnv();
        ui::AbstractUIManager::setInstanceType<LoggingViews>();
        engine::Object& root = engine::Object::create("UI Root");
        root.setTag("UI Root");
        loadingObject = &engine::Object::create("Loading", &root);
        ASSERT_NE(ui::AbstractUIManager::instance(), nullptr);  // the logging one, first
        scripts->onCall = [](const std::string& call) { engine::Log::info("script {}", call); };
        script::CSHelper::Implement(scripts);
        local("Android|1.0.0.1\n", {{"c.pkg", md5("C")}}, {});
        writeCache("c.pkg", "C");
        VersionManager::setServerListText(R"({"serversList":[]})");
        // The application package's own files, as the game found them at its start.
        const auto packageList = VersionManager::GetLocalFilesTxtBytes();
        ASSERT_TRUE(packageList);
        VersionManager::appVersionInfo() = VersionManager::LoadResPackageList(*packageList);
        ASSERT_TRUE(VersionManager::appVersionInfo());
        for (const std::string& name : VersionManager::appVersionInfo()->order) {
            const ResPackage& pkg = VersionManager::appVersionInfo()->files.at(name);
            VersionManager::appResourceMD5List()[name] = pkg.MD5;
            packageLines += pkg.MD5 + "|" + name + "|" + std::to_string(pkg.size) + "\n";
        }
    }

    // The extra list: the package's files and c.pkg as the device has them, then the new
    // files, served from the extra folder.
    void extraSet(const std::vector<peer::ResourceServer::File>& added,
                  Answer answer = Answer::Good, int failures = 0,
                  Answer failAnswer = Answer::NotFound) {
        extraList = "Android|1.0.0.5\n" + packageLines + md5("C") + "|c.pkg|1\n";
        for (const auto& [name, content] : added)
            extraList += engine::Files::md5Hex(content.data(), content.size()) + "|" + name + "|" +
                         std::to_string(content.size()) + "\n";
        server->publishList(extraList, true);
        for (std::size_t i = 0; i < added.size(); ++i) {
            // The fault, when one is asked for, is the last new file's.
            const bool last = i + 1 == added.size();
            server->publish(added[i].first, added[i].second, true, last ? answer : Answer::Good,
                            last ? failures : 0, failAnswer);
        }
    }
    bool finished() const {
        return std::count(scripts->calls.begin(), scripts->calls.end(), kFinish) > 0;
    }
    bool update(const std::function<bool()>& until) {
        VersionManager::RequestUpdateExtraResource();
        return runFor(until, 15000);
    }
    // Files fetched from the extra folder, by name, in order.
    std::vector<std::string> fetchedExtra() const { return fetched("/cdn/Test/Android/"); }
    // The logged lines that are steps of the trace, in order.
    static std::vector<std::string> steps(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& record : log.records()) {
            const std::string& m = record.text;
            for (const char* prefix : {"view ", "script ", "----UpdateExtraResource",
                                       "----DownloadExtraResource", "----initGameContext"})
                if (m.rfind(prefix, 0) == 0) out.push_back(m);
        }
        return out;
    }

    engine::Object* loadingObject = nullptr;
    std::string packageLines;
    std::string extraList;
};

TEST_F(ExtraResourceUpdateTest, AListThatChangesNothingFinishesAtOnceWithNothingUnloaded) {
    extraSet({});
    engine::LogCapture log;
    // Asked for twice in one frame: the second request finds the first running.
    VersionManager::RequestUpdateExtraResource();
    ASSERT_TRUE(update([&] { return finished(); }));
    runFor([] { return false; }, 100);
    EXPECT_EQ(fetchedExtra(), std::vector<std::string>{"files.txt"});
    EXPECT_EQ(steps(log), (std::vector<std::string>{
                              "----UpdateExtraResource: an extra update is running already",
                              std::string("script ") + kFinish}));
    EXPECT_FALSE(loadingObject->activeSelf()) << "the loading screen is hidden";
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(cached("files.txt"), "Android|1.0.0.1\n") << "the cache list stays";
}

TEST_F(ExtraResourceUpdateTest, TheScriptsRequestNeedsATestResourcePath) {
    extraSet({});
    auto bridge = PackageDownloadBridge::create();
    foundation::Global::Instance().testResourcePath.clear();
    bridge->RequestUpdateExtraResource();
    runFor([] { return false; }, 100);
    EXPECT_TRUE(server->received().empty());
    EXPECT_FALSE(finished());
    foundation::Global::Instance().testResourcePath = server->resourcePath() + "/Test";
    bridge->RequestUpdateExtraResource();
    EXPECT_TRUE(runFor([&] { return finished(); }));
}

TEST_F(ExtraResourceUpdateTest, NewFilesAreStoredThenTheGameIsRebuiltInOrder) {
    extraSet({{"x.pkg", bytes("X-extra")}});
    engine::LogCapture log;
    ASSERT_TRUE(update([&] { return finished(); }));
    EXPECT_EQ(fetchedExtra(), (std::vector<std::string>{"files.txt", "x.pkg"}));
    EXPECT_EQ(cached("x.pkg"), "X-extra");
    EXPECT_EQ(cached("files.txt"), extraList) << "the extra list is the cache list now";
    ASSERT_TRUE(VersionManager::localVersion());
    EXPECT_EQ(VersionManager::localVersion()->curVersion, "5") << "the cache list wins again";
    EXPECT_EQ(VersionManager::curVersion(), "5");
    EXPECT_EQ(
        steps(log),
        (std::vector<std::string>{
            "view DestoryAll", "----DownloadExtraResource    UnloadAllAssetBundle",
            "view CloseView ServerView", "----DownloadExtraResource    initGameContext",
            "----initGameContext    Initialize", "----initGameContext    InitAllTpl",
            "----initGameContext    SkillExecutor", "----initGameContext    提前载入必要lua文件",
            "view PreLoadLuaBundle", "----initGameContext    ReInit", "view ReInit",
            "----initGameContext    AbstractUIManager.instance.PreLoad", "view PreLoad",
            "----initGameContext    SceneDataManager.PreLoad", "script GameManager.GameStart",
            "script GameManager.SetServerList", "view OpenView ServerView",
            std::string("script ") + kFinish}));
    EXPECT_TRUE(log.contains("업데이트 파일 수1. 사이즈 7"));
    EXPECT_TRUE(data::CDataMgr::HasInit());
    EXPECT_TRUE(combat::SkillResourcesManager::getInstance().isComplete);
    EXPECT_FALSE(loadingObject->activeSelf());
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(ExtraResourceUpdateTest, AFileThatIsNotTheListedOneIsNeverStoredAndAsksToStartOver) {
    struct Case {
        const char* name;
        Answer answer;
    };
    for (const Case& c :
         {Case{"wrong digest", Answer::Corrupted}, Case{"truncated", Answer::Truncated},
          Case{"empty body", Answer::Empty}, Case{"not found", Answer::NotFound},
          Case{"server error", Answer::ServerError}}) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        scripts->calls.clear();
        extraSet({{"x.pkg", bytes("X-extra")}, {"y.pkg", bytes("Y-extra")}}, c.answer);
        ASSERT_TRUE(update([&] { return dialogShown(); }));
        EXPECT_EQ(dialogs->shown.back().type, static_cast<int>(ui::DialogShowType::OK_Cancel));
        EXPECT_EQ(dialogs->shown.back().title, "안내");
        EXPECT_EQ(dialogs->shown.back().text, kFileFailure);
        EXPECT_EQ(cached("y.pkg"), std::nullopt);
        EXPECT_EQ(cached("x.pkg"), "X-extra") << "stored before the first failure, and kept";
        EXPECT_EQ(cached("files.txt"), "Android|1.0.0.1\n") << "the old list stays in force";
        EXPECT_FALSE(finished());
    }
}

TEST_F(ExtraResourceUpdateTest, StartingOverFetchesOnlyWhatIsStillMissing) {
    extraSet({{"x.pkg", bytes("X-extra")}, {"y.pkg", bytes("Y-extra")}}, Answer::Good, 1,
             Answer::Corrupted);
    ASSERT_TRUE(update([&] { return dialogShown(); }));
    press(true);
    ASSERT_TRUE(runFor([&] { return finished(); }, 15000));
    EXPECT_EQ(fetchedExtra(),
              (std::vector<std::string>{"files.txt", "x.pkg", "y.pkg", "files.txt", "y.pkg"}));
    EXPECT_EQ(cached("y.pkg"), "Y-extra");
    EXPECT_EQ(cached("files.txt"), extraList);
    EXPECT_EQ(dialogs->shown.size(), 1u);

    dialogs->shown.clear();
    extraSet({{"z.pkg", bytes("Z")}}, Answer::NotFound);
    ASSERT_TRUE(update([&] { return dialogShown(); }));
    press(false);
    EXPECT_TRUE(engine::Runtime::current().quitRequested()) << "Cancel quits";
}

TEST_F(ExtraResourceUpdateTest, AListThatCannotBeHadLeavesTheGameAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> serve;
    };
    const Case cases[] = {
        {"not found", [&] { server->publishList("x", true, Answer::NotFound); }},
        {"no list", [&] { server->publishList("<html>error</html>", true); }},
        {"refused",
         [&] {
             foundation::Global::Instance().extraResourceURL = peer::ResourceServer::refusedUrl();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        c.serve();
        engine::LogCapture log;
        ASSERT_TRUE(update([&] { return dialogShown(); }));
        const Dialog d = dialogs->shown.back();
        EXPECT_EQ(d.type, static_cast<int>(ui::DialogShowType::OK));
        EXPECT_EQ(d.title, "안내");
        EXPECT_EQ(d.text, kCheckFailure);
        EXPECT_TRUE(loadingObject->activeSelf());
        press(true);
        EXPECT_FALSE(loadingObject->activeSelf()) << "OK hides the loading screen";
        EXPECT_TRUE(steps(log).empty()) << "nothing unloaded, no script told";
    }
}

}  // namespace
}  // namespace boottest
