#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "UpdateFixture.h"
#include "boot/Res.h"
#include "boot/VersionManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "peer/ServerListDocument.h"
#include "peer/WebServicePeer.h"
#include "support/PackageRootFixture.h"
#include "ui/AbstractControlFactory.h"
#include "ui/IDialogPanel.h"

namespace {

using nlohmann::ordered_json;

using boottest::RecordingDialogs;

class ServerListTest : public testsupport::PackageRootFixture {
protected:
    ServerListTest() : PackageRootFixture("serverlist", BOOT_TEST_PACKAGES) {}
    void SetUp() override {
        PackageRootFixture::SetUp();
        ui::AbstractControlFactory::setInstance(dialogs);
        VersionManager::StepDelegate().add(
            engine::Delegate<void(const std::string&)>(this, &ServerListTest::onStep));
        platform_->values["serverList"] = web.baseUrl() + "/list/";
    }
    void onStep(const std::string& step) { steps.push_back(step); }
    void useList(const std::string& text) {
        VersionManager::setServerListText(text);
        ASSERT_TRUE(VersionManager::SetServerList());
    }
    static std::vector<std::string> groupNames() {
        std::vector<std::string> out;
        for (const MyGroup& g : Res::servergroup())
            out.push_back(std::to_string(g.groupid) + ":" + g.groupname + ":" +
                          std::to_string(g.sortId));
        return out;
    }
    void fetch() {
        const engine::RoutineHandle handle =
            foundation::TimeManager::startRoutine(VersionManager::LoadServerSDKConfig());
        // The request runs on a thread of its own: give it real time.
        for (int i = 0; i < 5000 && handle.running(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(handle.running());
    }

    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::vector<std::string> steps;
    peer::WebServicePeer web;
};

TEST_F(ServerListTest, TwentyFiveServersMakeThreePagesNewestFirst) {
    useList(peer::serverListDocument(25).dump());
    EXPECT_EQ(groupNames(),
              (std::vector<std::string>{"3:21-25구역:3", "2:11-20구역:2", "1:1-10구역:1"}));
    const MyGroup& oldest = Res::servergroup().back();
    EXPECT_EQ(oldest.includesev, "1010,1009,1008,1007,1006,1005,1004,1003,1002,1001");
    EXPECT_EQ(Res::servergroup().front().includesevList,
              (std::vector<std::string>{"1025", "1024", "1023", "1022", "1021"}));
    ASSERT_EQ(Res::server().size(), 25u);
    EXPECT_EQ(Res::server().ids().front(), "1001");
    const serverNode* node = Res::server().find("1007");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->server_id, 1007);
    EXPECT_EQ(node->port, 9007u);
    EXPECT_EQ(node->_type, 1);
    EXPECT_EQ(node->testVersion, "1.0.1");
}

TEST_F(ServerListTest, RecommendedServersComeFirstAndShiftThePageIds) {
    useList(peer::serverListDocument(25, {1003, 1020}).dump());
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"1:추천:100000", "4:21-25구역:4",
                                                      "3:11-20구역:3", "2:1-10구역:2"}));
    EXPECT_EQ(Res::servergroup().front().includesev, "1003,1020");
}

TEST_F(ServerListTest, EntriesAreSortedByOpeningTimeAndMissingKeysTakeTheirDefaults) {
    ordered_json doc = {{"serversList",
                         {{{"id", 7}, {"port", 1}, {"openTime", 50}},
                          {{"id", 5}, {"port", 2}, {"openTime", 10}, {"isTestServer", "true"}},
                          {{"id", 5}, {"port", 3}, {"openTime", 20}}}}};
    useList(doc.dump());
    EXPECT_EQ(Res::server().ids(), (std::vector<std::string>{"5", "7"}));  // the repeat skipped
    const serverNode& bare = *Res::server().find("7");
    EXPECT_EQ(bare.state, 2);
    EXPECT_EQ(bare.isRecommend, 0);
    EXPECT_EQ(bare.sign, 0);
    EXPECT_FALSE(bare.isTestServer);
    EXPECT_TRUE(bare.name.empty() && bare.ip.empty() && bare.resourceVersion.empty());
    EXPECT_TRUE(Res::server().find("5")->isTestServer);
    EXPECT_EQ(Res::server().find("5")->port, 2u);
    // A list without servers leaves the groups as they were.
    engine::LogCapture log;
    VersionManager::setServerListText(R"({"serversList":[]})");
    EXPECT_FALSE(VersionManager::SetServerList());
    EXPECT_TRUE(log.contains("GameManager.SetServerList servercount 0"));
    EXPECT_EQ(Res::server().size(), 2u);
}

TEST_F(ServerListTest, TheDocumentsAddressesReplaceOnlyPresentValuesWithTestOnlyWhereSaid) {
    foundation::Global& g = foundation::Global::Instance();
    g.onlineResourcePath = "kept";
    g.inResourceUpdateTestMode = true;
    VersionManager::InitJObject(ordered_json{
        {"resourcePath", "R"},
        {"onlineResourcePath", ""},
        {"appResourcePath", "A"},
        {"testResourcePath", "T"},
        {"supplyResourcePath", "S"},
        {"extraResourceURL", "E"}}.dump());
    EXPECT_EQ(g.onlineResourcePath, "kept");
    EXPECT_EQ(g._resServerUrl, "R/Test");
    EXPECT_EQ(g.appResourceSerUrl, "A/Test");
    EXPECT_EQ(g.testResourcePath, "T");
    EXPECT_EQ(g.supplyResourcePath, "S");
    EXPECT_EQ(g.extraResourceURL, "E");
    VersionManager::InitJObject(R"({"onlineResourcePath":"O"})");
    EXPECT_EQ(g.onlineResourcePath, "O/Test");
    g.inResourceUpdateTestMode = false;
    VersionManager::InitJObject(R"({"onlineResourcePath":"O"})");
    EXPECT_EQ(g.onlineResourcePath, "O");
}

TEST_F(ServerListTest, TheFetchedDocumentSetsAddressesServersAndReportsTheStep) {
    web.reply(
        "list/9133.json",
        {200, peer::serverListDocument(
                  12, {}, {{"onlineResourcePath", "http://res"}, {"servicesUrl", "http://svc"}})
                  .dump()});
    fetch();
    const auto requests = web.received("list/9133.json");
    ASSERT_EQ(requests.size(), 1u);
    const int number = std::stoi(requests[0].target.substr(requests[0].target.find('?') + 1));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 9999);
    EXPECT_EQ(steps, (std::vector<std::string>{"GetServerListSucess1"}));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(Res::server().size(), 12u);
    EXPECT_EQ(foundation::Global::Instance().onlineResourcePath, "http://res");
    EXPECT_TRUE(foundation::Global::Instance().hasNet);
    const auto entries = nlohmann::json::parse(*foundation::Global::Instance().serverList);
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_FALSE(entries[0].contains("sign"));  // only the nine entry keys
    EXPECT_EQ(entries[0]["openTime"], 1);
}

TEST_F(ServerListTest, FailedOrBrokenDocumentsAreShownAndKeepTheEarlierList) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* step;
        const char* text;
        bool hasNet;
        // Whether the earlier document stays (one that reads replaces it, servers or not).
        bool keepsText;
    };
    const Case cases[] = {
        {"not found", 404, "{}", "GetServerListError2", "서버 리스트 획득 실패. 다시 시도해주세요.",
         false, true},
        {"server error", 500, "oops", "GetServerListError2",
         "서버 리스트 획득 실패. 다시 시도해주세요.", false, true},
        {"invalid JSON", 200, "{\"serversList\":[", "GetServerListError1",
         "서버 목록 이상. 다시 시도해주세요.", true, true},
        {"no servers key", 200, "{\"servicesUrl\":\"x\"}", "GetServerListError1",
         "서버 목록 이상. 다시 시도해주세요.", true, false},
        {"id not a number", 200, R"({"serversList":[{"id":"a","port":1,"openTime":1}]})",
         "GetServerListError1", "서버 목록 이상. 다시 시도해주세요.", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useList(peer::serverListDocument(3).dump());
        steps.clear();
        dialogs->shown.clear();
        foundation::Global::Instance().hasNet = true;
        web.reply("list/9133.json", {c.status, c.body});
        fetch();
        EXPECT_EQ(steps, (std::vector<std::string>{c.step}));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].type, 0);
        EXPECT_EQ(dialogs->shown[0].title, "안내");
        EXPECT_EQ(dialogs->shown[0].text, c.text);
        EXPECT_EQ(foundation::Global::Instance().hasNet, c.hasNet);
        EXPECT_EQ(Res::server().size(), 3u);
        EXPECT_EQ(VersionManager::GetServerList() == peer::serverListDocument(3).dump(),
                  c.keepsText);
    }
}

// The document is taken up to its limit; one byte more, or a document without end, is a
// failed request that keeps the earlier list.
TEST_F(ServerListTest, TheDocumentIsTakenUpToItsLimitAndNoFurther) {
    constexpr auto kLimit = static_cast<std::size_t>(VersionManager::kMaxServerListBytes);
    std::string doc = peer::serverListDocument(12).dump();
    doc.insert(doc.size() - 1, std::string(kLimit - doc.size(), ' '));
    struct Case {
        const char* name;
        std::string body;
        bool endless;
        const char* step;
    };
    const Case cases[] = {
        {"at the limit", doc, false, "GetServerListSucess1"},
        {"one over", doc + " ", false, "GetServerListError2"},
        {"without end", "{}", true, "GetServerListError2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useList(peer::serverListDocument(3).dump());
        steps.clear();
        if (c.endless) {
            web.replyHostile("list/9133.json", peer::HostileAnswer::Endless, c.body);
        } else {
            web.reply("list/9133.json", {200, c.body, {}});
        }
        fetch();
        EXPECT_EQ(steps, (std::vector<std::string>{c.step}));
        EXPECT_EQ(Res::server().size(), std::string(c.step) == "GetServerListSucess1" ? 12u : 3u);
    }
}

TEST_F(ServerListTest, TheChannelValueNamesTheDocument) {
    platform_->values["channel"] = "77";
    web.reply("list/77.json", {200, peer::serverListDocument(1).dump()});
    fetch();
    EXPECT_EQ(web.received("list/77.json").size(), 1u);
    EXPECT_EQ(steps, (std::vector<std::string>{"GetServerListSucess1"}));
}

}  // namespace
