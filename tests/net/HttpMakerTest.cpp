#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boot/LuaCallSDK.h"
#include "data/PlayerRecord.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "net/HttpMaker.h"
#include "peer/TestAuthority.h"
#include "peer/WebServicePeer.h"

namespace {

using net::HttpMaker;
using namespace std::chrono_literals;

class FakeSdk : public LuaCallSDKImplement {
public:
    std::map<std::string, std::string> config;
    std::string GetUUID() override { return "dev-1"; }
    std::string GetUserId() override { return "u9"; }
    std::string GetVersion() override { return "1.2.3"; }
    std::string GetConfigValue(const std::string& key, const std::string& def) override {
        auto it = config.find(key);
        return it == config.end() ? def : it->second;
    }
};

struct Answer {
    std::string code;
    std::string body;
    std::thread::id thread;
};

class HttpMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::TimeManager::initMgr();
        sdk_ = std::make_shared<FakeSdk>();
        LuaCallSDK::Implement(sdk_);
        HttpMaker::options().timeout = 3000ms;
    }

    // Steps frames until the condition holds or a few seconds have passed.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime_.step(1.0 / 30.0);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // A few more frames, for callbacks that must not come.
    void pumpFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            runtime_.step(1.0 / 30.0);
            std::this_thread::sleep_for(1ms);
        }
    }

    HttpMaker::HttpAsyncCallback recordInto(std::vector<Answer>& answers) {
        return [&answers](const std::string& code, const std::string& body) {
            answers.push_back({code, body, std::this_thread::get_id()});
        };
    }

    engine::Runtime runtime_{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<FakeSdk> sdk_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST(HttpMakerUrl, ActionAndParametersArePercentEncodedInOrder) {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    HttpMaker& maker = HttpMaker::GetInstance();
    auto& global = foundation::Global::Instance();
    EXPECT_EQ(maker.buildRequestUrl("step", {{"uuid", "a1"}}), "") << "no services address";

    global._servicesUrl = "http://svc/api";
    struct Case {
        std::string action;
        HttpMaker::ParamsDic params;
        std::string expected;
    };
    const Case cases[] = {
        {"step",
         {{"uuid", "a1"}, {"step", "10060"}},
         "http://svc/api?action=step&uuid=a1&step=10060"},
        {"", {{"uuid", "a1"}}, "http://svc/api"},
        {"step", {}, "http://svc/api?action=step"},
        {"step", {{"name", "a&b=c"}}, "http://svc/api?action=step&name=a%26b%3Dc"},
        {"step", {{"k y", "-._~ +/?#"}}, "http://svc/api?action=step&k%20y=-._~%20%2B%2F%3F%23"},
        {"a&b", {{"n", "검"}}, "http://svc/api?action=a%26b&n=%EA%B2%80"},
    };
    for (const Case& c : cases) EXPECT_EQ(maker.buildRequestUrl(c.action, c.params), c.expected);
}

TEST(HttpMakerUrl, StepTableAndCheckVersion) {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    HttpMaker& maker = HttpMaker::GetInstance();
    EXPECT_EQ(maker.StepConfig.size(), 18u);
    EXPECT_EQ(maker.StepConfig.at("OpenApplication"), "10060");
    EXPECT_EQ(maker.StepConfig.at("EnterGame"), "10130");
    EXPECT_EQ(maker.StepConfig.at("GetServerListSucess1"), "100014");
    EXPECT_FALSE(HttpMaker::IsIOSCheckVer());
}

// The "EnterGame" report carries the player, whose name may hold any character: the address
// arrives exactly so, and it never reaches the log.
TEST_F(HttpMakerTest, EnterGameStepReportArrivesWithEveryValueEncoded) {
    peer::WebServicePeer peer;
    peer.reply("services", {200, "{}"});
    foundation::Global::Instance()._servicesUrl = peer.baseUrl() + "/services";
    sdk_->config = {{"Game_Key", "gk"}, {"QD_Key", "qk"}, {"QD_Code1", "c1"}};
    engine::Preferences::current().setInt("LastServer", 12);
    actor::PlayerVo player;
    player.currentRoleName = "A&B 검";
    player.long_id = 77;
    data::PlayerRecord::install(&player);

    engine::LogCapture log;
    HttpMaker::GetInstance().UploadStepInfo("10130");
    ASSERT_TRUE(pumpUntil([&] { return peer.received("services").size() == 1; }));
    const auto got = peer.received("services").front();
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.target,
              "/services?action=step&uuid=dev-1&gameKey=gk&qdKey=qk&packageKey=1.2.3&step=10130"
              "&userId=u9&channelCode=c1&serverId=12&playerName=A%26B%20%EA%B2%80&playerId=77");
    EXPECT_TRUE(got.body.empty());

    HttpMaker::GetInstance().UploadStepInfo("10060");
    ASSERT_TRUE(pumpUntil([&] { return peer.received("services").size() == 2; }));
    EXPECT_EQ(peer.received("services")[1].target,
              "/services?action=step&uuid=dev-1&gameKey=gk&qdKey=qk&packageKey=1.2.3&step=10060"
              "&userId=u9&channelCode=c1");
    pumpFor(50ms);
    EXPECT_FALSE(log.contains("action=step"));
    EXPECT_FALSE(log.contains(peer.baseUrl()));
}

TEST_F(HttpMakerTest, StepReportWithoutServicesAddressSendsNothing) {
    peer::WebServicePeer peer;
    HttpMaker::GetInstance().UploadStepInfo("10060");
    pumpFor(100ms);
    EXPECT_TRUE(peer.received().empty());
    EXPECT_EQ(engine::HttpClient::current().running(), 0u);
}

TEST_F(HttpMakerTest, GetAndPostWithAJsonBody) {
    peer::WebServicePeer peer;
    peer.reply("echo", {200, R"({"ok":1})"});
    std::vector<Answer> got, posted, getWithBody;
    HttpMaker::RequestHttpAsync(peer.baseUrl() + "/echo", "GET", "", recordInto(got));
    HttpMaker::RequestHttpAsync(peer.baseUrl() + "/echo", "POST", R"({"name":"검"})",
                                recordInto(posted));
    HttpMaker::RequestHttpAsync(peer.baseUrl() + "/echo", "GET", R"({"x":1})",
                                recordInto(getWithBody));
    ASSERT_TRUE(pumpUntil([&] { return got.size() + posted.size() + getWithBody.size() == 3; }));

    for (const auto* answers : {&got, &posted, &getWithBody}) {
        ASSERT_EQ(answers->size(), 1u);
        EXPECT_EQ(answers->front().code, "OK");
        EXPECT_EQ(answers->front().body, R"({"ok":1})");
        EXPECT_EQ(answers->front().thread, mainThread_);
    }
    std::vector<peer::WebServicePeer::Received> posts, gets;
    for (const auto& r : peer.received("echo")) (r.method == "POST" ? posts : gets).push_back(r);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"name":"검"})");
    EXPECT_EQ(posts[0].contentType, "application/json");
    ASSERT_EQ(gets.size(), 2u);
    for (const auto& g : gets) EXPECT_TRUE(g.body.empty()) << "a body goes only with POST";
    for (const auto& r : peer.received()) EXPECT_EQ(r.version, "HTTP/1.1");
}

// Whatever happens to a request, its callback comes exactly once, on the main thread, in a
// later frame: ("OK", body) for 200 and ("error", "") for everything else.
TEST_F(HttpMakerTest, EveryOutcomeEndsInExactlyOneCallback) {
    peer::WebServicePeer peer;
    peer.reply("ok", {200, "[1,2]"});
    peer.reply("created", {201, "{}"});
    peer.reply("broken", {500, "oops"});
    peer.reply("slow", {200, "late", 1500ms});
    int refusedPort = 0;
    {
        peer::WebServicePeer gone;
        refusedPort = gone.port();
    }
    struct Case {
        std::string url;
        std::string code;
        std::string body;
        // Only the slow answer must outlast its time-out; the others get one that a loaded
        // machine cannot reach.
        std::chrono::milliseconds timeout = 5000ms;
    };
    const std::string base = peer.baseUrl();
    const Case cases[] = {
        {base + "/ok", "OK", "[1,2]"},
        {base + "/missing", "error", ""},
        {base + "/created", "error", ""},
        {base + "/broken", "error", ""},
        {base + "/slow", "error", "", 300ms},
        {"http://127.0.0.1:" + std::to_string(refusedPort) + "/x", "error", ""},
        {"not an address", "error", ""},
        {"ftp://127.0.0.1/file", "error", ""},
    };
    std::vector<std::vector<Answer>> answers(std::size(cases));
    engine::LogCapture log;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpMaker::options().timeout = cases[i].timeout;
        HttpMaker::RequestHttpAsync(cases[i].url, "GET", "", recordInto(answers[i]));
    }
    for (const auto& a : answers) EXPECT_TRUE(a.empty()) << "never inside the call";

    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& a : answers)
            if (a.empty()) return false;
        return true;
    }));
    pumpFor(1600ms);  // past the slow answer: still one callback each
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_EQ(answers[i].size(), 1u);
        EXPECT_EQ(answers[i][0].code, cases[i].code);
        EXPECT_EQ(answers[i][0].body, cases[i].body);
        EXPECT_EQ(answers[i][0].thread, mainThread_);
    }
    EXPECT_EQ(log.count("----LuaHelper.RequestHttpAsync    fail    StatusCode:NotFound"), 1u);
    EXPECT_EQ(log.count("----LuaHelper.RequestHttpAsync    fail    StatusCode:"), 7u);
    EXPECT_FALSE(log.contains(base));
}

// An answer is handed on up to its limit (the general one, or one a request names) and fails
// like an unreachable server one byte past it, whether announced or sent without end.
TEST_F(HttpMakerTest, AnAnswerIsTakenUpToItsLimitAndNoFurther) {
    constexpr auto kLimit = static_cast<std::size_t>(HttpMaker::kMaxAnswerBytes);
    peer::WebServicePeer peer;
    peer.reply("at", {200, std::string(kLimit, 'a'), {}});
    peer.reply("over", {200, std::string(kLimit + 1, 'a'), {}});
    peer.replyHostile("endless", peer::HostileAnswer::Endless, "[1]");
    peer.reply("small", {200, std::string(100, 'b'), {}});
    struct Case {
        const char* path;
        std::int64_t limit;
        std::size_t taken;  // the body's length handed on; 0: "error"
    };
    const Case cases[] = {
        {"at", HttpMaker::kMaxAnswerBytes, kLimit},
        {"over", HttpMaker::kMaxAnswerBytes, 0},
        {"endless", HttpMaker::kMaxAnswerBytes, 0},
        {"small", 100, 100},
        {"small", 99, 0},
    };
    std::vector<std::vector<Answer>> answers(std::size(cases));
    engine::LogCapture log;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        HttpMaker::RequestHttpAsync(peer.baseUrl() + "/" + cases[i].path, "GET", "",
                                    recordInto(answers[i]), cases[i].limit);
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& a : answers)
            if (a.empty()) return false;
        return true;
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].path) + " " + std::to_string(cases[i].limit));
        ASSERT_EQ(answers[i].size(), 1u);
        EXPECT_EQ(answers[i][0].code, cases[i].taken > 0 ? "OK" : "error");
        EXPECT_EQ(answers[i][0].body.size(), cases[i].taken);
    }
    EXPECT_EQ(log.count("exceeds the limit of"), 3u);
}

TEST_F(HttpMakerTest, AbsentAddressOrMethodSendsNothingAndCallsNothing) {
    peer::WebServicePeer peer;
    peer.reply("ok", {200, "{}"});
    std::vector<Answer> answers;
    HttpMaker::RequestHttpAsync(std::nullopt, "GET", "", recordInto(answers));
    HttpMaker::RequestHttpAsync(peer.baseUrl() + "/ok", std::nullopt, "", recordInto(answers));
    pumpFor(150ms);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(peer.received().empty());
}

// HTTPS speaks HTTP/1.0 and is trusted only through the chain to a known authority and the
// host name in the certificate.
TEST_F(HttpMakerTest, HttpsChecksChainAndHostName) {
    peer::TestAuthority ca;
    ASSERT_TRUE(ca.ok()) << "the openssl tool made no test certificates";
    peer::WebServicePeer trusted(ca.certFile(), ca.keyFile());
    peer::WebServicePeer stranger(ca.strangerCertFile(), ca.strangerKeyFile());
    trusted.reply("ok", {200, "secure"});
    stranger.reply("ok", {200, "secure"});

    std::vector<Answer> untrustedCa, good, selfSigned, wrongHost;
    HttpMaker::RequestHttpAsync(trusted.baseUrl() + "/ok", "GET", "", recordInto(untrustedCa));
    ASSERT_TRUE(pumpUntil([&] { return !untrustedCa.empty(); }));

    HttpMaker::options().caFile = ca.caFile();
    HttpMaker::RequestHttpAsync("HTTPS" + trusted.baseUrl().substr(5) + "/ok", "GET", "",
                                recordInto(good));
    HttpMaker::RequestHttpAsync(stranger.baseUrl() + "/ok", "GET", "", recordInto(selfSigned));
    HttpMaker::RequestHttpAsync("https://localhost:" + std::to_string(trusted.port()) + "/ok",
                                "GET", "", recordInto(wrongHost));
    ASSERT_TRUE(
        pumpUntil([&] { return !good.empty() && !selfSigned.empty() && !wrongHost.empty(); }));

    EXPECT_EQ(untrustedCa.front().code, "error");
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good.front().code, "OK");
    EXPECT_EQ(good.front().body, "secure");
    EXPECT_EQ(selfSigned.front().code, "error");
    EXPECT_EQ(wrongHost.front().code, "error");
    const auto seen = trusted.received("ok");
    ASSERT_EQ(seen.size(), 1u) << "only the trusted request got through";
    EXPECT_EQ(seen[0].version, "HTTP/1.0");
    EXPECT_TRUE(stranger.received().empty());
}

class NoticeTest : public HttpMakerTest {
protected:
    void SetUp() override {
        HttpMakerTest::SetUp();
        auto& global = foundation::Global::Instance();
        global.gameNoticeListUrl = peer_.baseUrl() + "/list?qd={qdKey}&ch={channel}&sid={serverId}";
        global.gameNoticeUrl = peer_.baseUrl() + "/notice/{id}";
    }
    peer::WebServicePeer peer_;
};

TEST_F(NoticeTest, TemplateTakesDefaultsAndEncodesItsValues) {
    peer_.reply("list", {200, "[]"});
    HttpMaker& maker = HttpMaker::GetInstance();
    std::vector<std::string> texts;
    maker.RequestGameNoticeList("all", [&](const std::string& t) { texts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return texts.size() == 1; }));
    EXPECT_EQ(peer_.received("list").at(0).target, "/list?qd=9133&ch=9133&sid=all");

    sdk_->config = {{"QD_Key", "k&1"}, {"channel", "c h"}};
    engine::Preferences::current().setInt("LastServer", 7);
    maker.RequestGameNoticeList("", [&](const std::string& t) { texts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return texts.size() == 2; }));
    EXPECT_EQ(peer_.received("list").at(1).target, "/list?qd=k%261&ch=c%20h&sid=7");
}

// Three notices answer in an order of their own; the callback comes once, after the last,
// and a second run without cleaning still calls back.
TEST_F(NoticeTest, ThreeNoticesGiveThreeRequestsAndOneCallbackEachRun) {
    peer_.reply("list", {200, R"([{"id":1,"noticeType":2,"noticeOrder":30},
                                  {"id":"2","noticeType":1,"noticeOrder":10},
                                  {"id":3,"noticeType":1,"noticeOrder":20}])"});
    peer_.reply("notice/1", {200, R"({"title":"one"})", 400ms});
    peer_.reply("notice/2", {200, R"({"title":"two"})"});
    peer_.reply("notice/3", {200, R"({"title":"three"})", 200ms});
    HttpMaker& maker = HttpMaker::GetInstance();
    maker.CleanGameNotice();
    std::vector<std::string> listTexts;
    maker.RequestGameNoticeList("all", [&](const std::string& t) { listTexts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return listTexts.size() == 1; }));
    ASSERT_EQ(maker.gameNoticeIdList.size(), 3u);
    EXPECT_EQ(maker.gameNoticeIdList[1]["id"], "2");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        int callbacks = 0;
        std::string callbackText = "unset";
        maker.RequestGameNotice([&](const std::string& t) {
            ++callbacks;
            callbackText = t;
            EXPECT_EQ(maker.gameNoticeList.size(), 3u) << "after the last answer";
        });
        ASSERT_TRUE(pumpUntil([&] { return callbacks > 0; }));
        pumpFor(100ms);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(callbackText, "");
        EXPECT_EQ(maker.noticeNumber, 3);
        ASSERT_EQ(maker.gameNoticeList.size(), 3u);
        const char* order[] = {"two", "three", "one"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(maker.gameNoticeList[i]["title"], order[i]);
        EXPECT_EQ(maker.gameNoticeList[0]["noticeOrder"], 10);
        EXPECT_EQ(maker.gameNoticeList[2]["noticeType"], 2);
        for (const char* path : {"notice/1", "notice/2", "notice/3"})
            EXPECT_EQ(peer_.received(path).size(), static_cast<std::size_t>(run)) << path;
    }
}

// A run started while the previous one is still answering counts only its own answers.
TEST_F(NoticeTest, ARestartedRunIgnoresTheAnswersOfTheRunBefore) {
    peer_.reply("list", {200, R"([{"id":1},{"id":2}])"});
    peer_.reply("notice/1", {200, R"({"title":"one"})", 200ms});
    peer_.reply("notice/2", {200, R"({"title":"two"})", 200ms});
    HttpMaker& maker = HttpMaker::GetInstance();
    std::vector<std::string> listTexts;
    maker.RequestGameNoticeList("all", [&](const std::string& t) { listTexts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return listTexts.size() == 1; }));
    int first = 0, second = 0;
    maker.RequestGameNotice([&](const std::string&) { ++first; });
    maker.RequestGameNotice([&](const std::string&) { ++second; });
    ASSERT_TRUE(pumpUntil([&] { return peer_.received().size() == 5; }));
    ASSERT_TRUE(pumpUntil([&] { return second > 0; }));
    pumpFor(300ms);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(maker.noticeNumber, 2);
    EXPECT_EQ(maker.gameNoticeList.size(), 2u);
}

TEST_F(NoticeTest, FailedOrNonJsonAnswersStillLetTheCallbackCome) {
    peer_.reply("list", {200, R"([{"id":1},{"id":2},{"noId":true}])"});
    peer_.reply("notice/1", {200, "not json"});
    peer_.reply("notice/2", {404, ""});
    HttpMaker& maker = HttpMaker::GetInstance();
    std::vector<std::string> listTexts;
    maker.RequestGameNoticeList("all", [&](const std::string& t) { listTexts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return listTexts.size() == 1; }));
    int callbacks = 0;
    maker.RequestGameNotice([&](const std::string&) { ++callbacks; });
    ASSERT_TRUE(pumpUntil([&] { return callbacks > 0; }));
    pumpFor(100ms);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(maker.gameNoticeList.empty());
    EXPECT_EQ(maker.noticeNumber, 3);
}

TEST_F(NoticeTest, EmptyOrUnreadableListSendsNoNoticeAndNeverCallsBack) {
    peer_.reply("list", {404, ""});
    HttpMaker& maker = HttpMaker::GetInstance();
    std::vector<std::string> listTexts;
    maker.RequestGameNoticeList("all", [&](const std::string& t) { listTexts.push_back(t); });
    ASSERT_TRUE(pumpUntil([&] { return listTexts.size() == 1; }));
    EXPECT_EQ(listTexts[0], "");
    EXPECT_TRUE(maker.gameNoticeIdList.empty());
    int callbacks = 0;
    maker.RequestGameNotice([&](const std::string&) { ++callbacks; });
    pumpFor(150ms);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(peer_.received().size(), 1u) << "the list only";
}

TEST_F(NoticeTest, WithoutTemplatesNothingIsSent) {
    auto& global = foundation::Global::Instance();
    global.gameNoticeListUrl.reset();
    std::vector<std::string> texts;
    HttpMaker::GetInstance().RequestGameNoticeList(
        "all", [&](const std::string& t) { texts.push_back(t); });
    pumpFor(100ms);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(peer_.received().empty());
}

}  // namespace
