#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "boot/UpdateSteps.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WebRequest.h"

namespace boottest {
namespace {

using Answer = peer::ResourceServer::Answer;

std::string md5(const std::string& text) {
    return engine::Files::md5Hex(text);
}

constexpr const char* kCacheList = "Android|1.0.0.1\n";
constexpr const char* kRetryText = "다운로드 오류. 터치해서 다시 시도합니다.";

class ResourceUpdateTest : public UpdateFixture {
protected:
    // Cache: c.pkg (matches the server). Package: a.pkg (matches). Server: a, b (new), c.
    void standardSet(Answer bAnswer = Answer::Good, int failures = 0,
                     Answer failAnswer = Answer::NotFound) {
        local(kCacheList, {{"c.pkg", md5("C")}}, {{"a.pkg", md5("A")}});
        writeCache("c.pkg", "C");
        const std::vector<peer::ResourceServer::File> files{
            {"a.pkg", bytes("A")}, {"b.pkg", bytes("B-new")}, {"c.pkg", bytes("C")}};
        serverList = peer::ResourceServer::listText("1.0.0.2", files);
        server->publishList(serverList);
        server->publish("a.pkg", bytes("A"));
        server->publish("b.pkg", bytes("B-new"), false, bAnswer, failures, failAnswer);
        server->publish("c.pkg", bytes("C"));
        standIn->config()["updateWithoutAsking"] = "true";
    }
    // The cache's list names c.pkg, and the cache holds it.
    void cacheHoldsC() {
        local(std::string(kCacheList) + md5("C") + "|c.pkg|1\n", {{"c.pkg", md5("C")}}, {});
        writeCache("c.pkg", "C");
    }
    std::string serverList;
};

TEST_F(ResourceUpdateTest, OnlyTheFilesMissingEverywhereAreFetchedThenTheListIsStored) {
    standardSet();
    ASSERT_TRUE(runCheck([&] { return entered > 0; }));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"files.txt", "b.pkg"}));
    EXPECT_EQ(cached("b.pkg"), "B-new");
    EXPECT_EQ(cached("files.txt"), serverList);
    EXPECT_TRUE(dialogs->shown.empty());  // Wi-Fi and "updateWithoutAsking": no size question
    EXPECT_EQ(VersionManager::curVersion(), "2");
    ASSERT_TRUE(VersionManager::localVersion());
    EXPECT_EQ(VersionManager::localVersion()->curVersion, "2");
    // The list and the files are asked for with a time stamp, so no cache answers.
    for (const std::string& target : server->received())
        EXPECT_NE(target.find('?'), std::string::npos) << target;
}

TEST_F(ResourceUpdateTest, ABadDownloadIsNeverStoredAndAsksToRetry) {
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {{"wrong digest", Answer::Corrupted},    {"truncated", Answer::Truncated},
                          {"empty body", Answer::Empty},          {"not found", Answer::NotFound},
                          {"server error", Answer::ServerError},  {"without end", Answer::Endless},
                          {"silent halfway", Answer::StallMidway}};
    const engine::WebRequest::Options before = engine::WebRequest::defaults();
    engine::WebRequest::defaults().timeout = std::chrono::milliseconds(1500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The first answer for b.pkg is the fault, the retry gets the file.
        standardSet(Answer::Good, 1, c.answer);
        ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
        EXPECT_EQ(dialogs->shown[0].type, 1);
        EXPECT_EQ(dialogs->shown[0].title, "안내");
        EXPECT_EQ(dialogs->shown[0].text, kRetryText);
        EXPECT_EQ(entered, 0);
        EXPECT_FALSE(cached("b.pkg"));
        EXPECT_EQ(cached("files.txt"), kCacheList);  // the old list stays in force
        press(true);
        ASSERT_TRUE(runFor([&] { return entered > 0; }));
        EXPECT_EQ(cached("b.pkg"), "B-new");
        EXPECT_EQ(cached("files.txt"), serverList);
        EXPECT_EQ(server->requests("b.pkg"), 2);
    }
    engine::WebRequest::defaults() = before;
}

// A file is taken up to the size its list gives: one byte more announced is refused before
// any of it is read (and the retry asked for); a body longer than it announces is taken as
// announced.
TEST_F(ResourceUpdateTest, AFileIsTakenUpToItsListedSizeAndNoFurther) {
    struct Case {
        const char* name;
        std::string served;
        Answer answer;
        bool stored;
    };
    const Case cases[] = {{"the listed size", "B-new", Answer::Good, true},
                          {"one over", "B-new!", Answer::Good, false},
                          {"longer than announced", "B-new", Answer::Overlong, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::LogCapture capture;
        standardSet();
        server->publish("b.pkg", bytes(c.served), false, c.answer);
        ASSERT_TRUE(runCheck([&] { return entered > 0 || dialogShown(); }));
        EXPECT_EQ(entered > 0, c.stored);
        EXPECT_EQ(cached("b.pkg").has_value(), c.stored);
        if (c.stored) {
            EXPECT_EQ(cached("b.pkg"), "B-new");
        }
        if (!c.stored) {
            EXPECT_EQ(dialogs->shown.back().text, kRetryText);
            EXPECT_TRUE(capture.contains("exceeds the limit of 5 bytes"));
        }
    }
}

// The file list is taken up to its limit; one byte more, or a list without end, is a failed
// request.
TEST_F(ResourceUpdateTest, TheFileListIsTakenUpToItsLimitAndNoFurther) {
    constexpr auto kLimit = static_cast<std::size_t>(updatesteps::kMaxFileListBytes);
    // The cache's own file, its line padded with a field the list does not read.
    std::string list = std::string(kCacheList) + md5("C") + "|c.pkg|1|";
    list += std::string(kLimit - list.size() - 1, 'x') + "\n";
    struct Case {
        const char* name;
        std::string text;
        Answer answer;
        bool taken;
    };
    const Case cases[] = {{"at the limit", list, Answer::Good, true},
                          {"one over", list + "\n", Answer::Good, false},
                          {"without end", "Android|1.0.0.1\n", Answer::Endless, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        cacheHoldsC();
        server->publishList(c.text, false, c.answer);
        ASSERT_TRUE(runCheck([&] { return entered > 0 || dialogShown(); }, 20000));
        EXPECT_EQ(entered > 0, c.taken)
            << (dialogs->shown.empty() ? std::string() : dialogs->shown.back().text);
        if (!c.taken) {
            EXPECT_EQ(dialogs->shown.back().text, "네트워크 오류. 터치해서 재접속합니다.");
        }
    }
}

TEST_F(ResourceUpdateTest, TheCacheListIsWrittenOnlyAfterTheLastFileAndARetryFetchesTheRest) {
    local(kCacheList, {}, {});
    const std::vector<peer::ResourceServer::File> files{{"one.pkg", bytes("1")},
                                                        {"two.pkg", bytes("22")}};
    const std::string list = peer::ResourceServer::listText("1.0.0.2", files);
    server->publishList(list);
    server->publish("one.pkg", bytes("1"));
    server->publish("two.pkg", bytes("22"), false, Answer::Good, 1, Answer::Truncated);
    standIn->config()["updateWithoutAsking"] = "true";
    ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
    EXPECT_EQ(cached("one.pkg"), "1");
    EXPECT_EQ(cached("files.txt"), kCacheList);
    press(true);
    ASSERT_TRUE(runFor([&] { return entered > 0; }));
    EXPECT_EQ(server->requests("one.pkg"), 1);  // stored before the failure: Local now
    EXPECT_EQ(server->requests("two.pkg"), 2);
    EXPECT_EQ(cached("files.txt"), list);
}

TEST_F(ResourceUpdateTest, FailedListRequestsAskThreeTimesThenOnlyQuit) {
    local(kCacheList, {}, {});
    foundation::Global::Instance().onlineResourcePath = peer::ResourceServer::refusedUrl();
    ASSERT_TRUE(runCheck([&] { return dialogShown(1); }));
    for (int retry = 1; retry <= 3; ++retry) {
        SCOPED_TRACE(retry);
        const Dialog& d = dialogs->shown.back();
        EXPECT_EQ(d.type, 1);
        EXPECT_EQ(d.title, "오류");
        EXPECT_EQ(d.text, "네트워크 오류. 터치해서 재접속합니다.");
        press(true);
        ASSERT_TRUE(runFor([&] { return dialogShown(retry + 1); }));
    }
    const Dialog& last = dialogs->shown.back();
    EXPECT_EQ(last.type, 0);
    EXPECT_EQ(last.text, "네트워크 오류 검사 중. 잠시 후 다시 시도해주세요.");
    press(true);
    EXPECT_TRUE(engine::Runtime::current().quitRequested());
    EXPECT_EQ(entered, 0);
}

TEST_F(ResourceUpdateTest, ASuccessfulListRequestRestoresTheRetries) {
    local(kCacheList, {}, {});
    const std::string list = peer::ResourceServer::listText("1.0.0.1", {});
    // Two failures, then the list; later the list fails again.
    server->publishList(list, false, Answer::Good, 2, Answer::ServerError);
    ASSERT_TRUE(runCheck([&] { return dialogShown(1); }));
    press(true);
    ASSERT_TRUE(runFor([&] { return dialogShown(2); }));
    press(true);
    ASSERT_TRUE(runFor([&] { return entered > 0; }));
    EXPECT_EQ(ResDownloadManager::Instance().reRryTime, 3);
}

TEST_F(ResourceUpdateTest, AnAnswerThatIsNoListIsANetworkFailure) {
    local(kCacheList, {}, {});
    server->publishList("<html>busy</html>");
    ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
    EXPECT_EQ(dialogs->shown[0].text, "네트워크 오류. 터치해서 재접속합니다.");
    press(false);
    EXPECT_TRUE(engine::Runtime::current().quitRequested());
    EXPECT_EQ(engine::Runtime::current().exitCode(), 0);
}

TEST_F(ResourceUpdateTest, AHigherApplicationVersionOnlyAsksForTheApplicationUpdate) {
    local(kCacheList, {}, {});
    server->publishList("Android|1.1.0.9\n" + md5("X") + "|x.pkg|1\n");
    ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
    runFor([] { return false; }, 300);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].type, 0);
    EXPECT_EQ(dialogs->shown[0].title, "提示");
    EXPECT_EQ(dialogs->shown[0].text, "检测到新版本，请前往下载！");
    EXPECT_EQ(fetched(), (std::vector<std::string>{"files.txt"}));
    EXPECT_EQ(entered, 0);
    standIn->clearCalls();
    press(true);
    EXPECT_FALSE(standIn->calls().empty());  // the application update goes to the SDK
}

TEST_F(ResourceUpdateTest, TheSizeQuestionUnlessOnWiFiWithUpdateWithoutAsking) {
    struct Case {
        bool wifi;
        const char* withoutAsking;
        bool asks;
    };
    const Case cases[] = {{true, "true", false}, {true, "false", true}, {false, "true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wifi ? "wifi " : "mobile ") + c.withoutAsking);
        TearDown();
        SetUp();
        local(kCacheList, {}, {});
        const std::string big(1310720, 'z');  // 1.25 MiB
        const std::vector<peer::ResourceServer::File> files{{"big.pkg", bytes(big)}};
        server->publishSet("1.0.0.2", files);
        standIn->config()["updateWithoutAsking"] = c.withoutAsking;
        engine::Application::current().internetReachability =
            c.wifi ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::ReachableViaCarrierDataNetwork;
        if (!c.asks) {
            ASSERT_TRUE(runCheck([&] { return entered > 0; }));
            EXPECT_TRUE(dialogs->shown.empty());
            continue;
        }
        ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
        EXPECT_EQ(dialogs->shown[0].title, "안내");
        EXPECT_EQ(dialogs->shown[0].text, "업데이트가 있습니다 1.25 M, 진행하시겠습니까?");
        EXPECT_EQ(server->requests("big.pkg"), 0);
        press(true);
        ASSERT_TRUE(runFor([&] { return entered > 0; }));
        EXPECT_EQ(cached("big.pkg")->size(), big.size());
    }
}

TEST_F(ResourceUpdateTest, DecliningTheUpdateQuits) {
    local(kCacheList, {}, {});
    server->publishSet("1.0.0.2", {{"x.pkg", bytes("X")}});
    standIn->config()["updateWithoutAsking"] = "false";
    ASSERT_TRUE(runCheck([&] { return dialogShown(); }));
    press(false);
    EXPECT_TRUE(engine::Runtime::current().quitRequested());
    EXPECT_EQ(server->requests("x.pkg"), 0);
}

TEST_F(ResourceUpdateTest, NothingToFetchOrALowerVersionEntersWithoutAQuestion) {
    struct Case {
        const char* name;
        const char* version;
        bool debug;
        bool clears;
    };
    const Case cases[] = {{"same files", "1.0.0.5", false, false},
                          {"lower version", "1.0.0.0", false, false},
                          {"lower version in debug", "1.0.0.0", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        cacheHoldsC();
        const bool lower = std::string(c.version) == "1.0.0.0";
        // A lower version lists a file the device lacks: it is not fetched.
        std::vector<peer::ResourceServer::File> files{{"c.pkg", bytes("C")}};
        if (lower) files.push_back({"n.pkg", bytes("N")});
        server->publishSet(c.version, files);
        foundation::Global::Instance().gameMode =
            c.debug ? foundation::Global::GameMode::Debug : foundation::Global::GameMode::Release;
        ASSERT_TRUE(runCheck([&] { return entered > 0; }));
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_EQ(fetched(), (std::vector<std::string>{"files.txt"}));
        EXPECT_EQ(cached("files.txt").has_value(), !c.clears);
        EXPECT_EQ(cached("c.pkg").has_value(), !c.clears);
    }
}

TEST_F(ResourceUpdateTest, WithUpdatesOffNothingIsAskedAndTheCacheIsCleared) {
    local(kCacheList, {}, {});
    writeCache("files.txt", "Android|1.0.0.3\nm|old.pkg|1\n");
    writeCache("old.pkg", "o");
    foundation::Global::Instance().UpdateMode = false;
    ASSERT_TRUE(runCheck([&] { return entered > 0; }));
    EXPECT_TRUE(server->received().empty());
    EXPECT_FALSE(cached("old.pkg"));
    EXPECT_FALSE(cached("files.txt"));
}

}  // namespace
}  // namespace boottest
