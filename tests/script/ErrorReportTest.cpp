#include <gtest/gtest.h>
#include <nettle/base64.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "boot/LuaCallSDK.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "net/HttpMaker.h"
#include "peer/WebServicePeer.h"
#include "script/CrashReportAgent.h"
#include "script/LuaExceptionManager.h"

namespace {

using script::CrashReportAgent;
using script::LuaException;
using script::LuaExceptionManager;
using namespace std::chrono_literals;

class FakeSdk : public LuaCallSDKImplement {
public:
    std::map<std::string, std::string> config;
    std::function<void()> onConfigRead;
    std::string GetUUID() override { return "dev-1"; }
    std::string GetVersion() override { return "1.2.3"; }
    std::string GetConfigValue(const std::string& key, const std::string& def) override {
        if (onConfigRead) onConfigRead();
        auto it = config.find(key);
        return it == config.end() ? def : it->second;
    }
};

std::string decodeBase64Url(const std::string& text) {
    std::string padded = text;
    while (padded.size() % 4 != 0) padded.push_back('=');
    std::string out(BASE64_DECODE_LENGTH(padded.size()), '\0');
    base64_decode_ctx ctx;
    nettle_base64url_decode_init(&ctx);
    std::size_t n = out.size();
    if (!nettle_base64_decode_update(&ctx, &n, reinterpret_cast<std::uint8_t*>(out.data()),
                                     padded.size(), padded.data()) ||
        !nettle_base64_decode_final(&ctx))
        return "<not base64url>";
    out.resize(n);
    return out;
}

std::shared_ptr<LuaException> scriptError(std::string message,
                                          std::string stack = "at main.lua:1") {
    return std::make_shared<LuaException>(LuaException{std::move(message), std::move(stack)});
}

class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::TimeManager::initMgr();
        sdk_ = std::make_shared<FakeSdk>();
        LuaCallSDK::Implement(sdk_);
        peer_.serveUploadHandler();
        foundation::Global::Instance()._servicesUrl = peer_.baseUrl();
        net::HttpMaker::options().timeout = 3000ms;
    }

    // Frames of a quarter second until the condition holds (or a few seconds have passed).
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime_.step(0.25);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            runtime_.step(0.25);
            std::this_thread::sleep_for(1ms);
        }
    }
    bool uploadsReach(std::size_t n) {
        return pumpUntil([&] { return peer_.uploads().size() >= n; });
    }
    nlohmann::ordered_json uploadedRecord(std::size_t index) {
        return nlohmann::ordered_json::parse(decodeBase64Url(peer_.uploads().at(index).body));
    }

    engine::Runtime runtime_{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<FakeSdk> sdk_;
    peer::WebServicePeer peer_;
};

TEST_F(ErrorReportTest, UploadIsUrlSafeBase64OfTheRecordWithItsKeysInOrder) {
    sdk_->config = {{"QD_Code1", "7"}};
    engine::Preferences::current().setInt("LastServer", 12);
    engine::Screen::shared().setResolution(1920, 1080);
    LuaExceptionManager::hooks().serverVersion = [] {
        return std::optional<LuaExceptionManager::VersionPair>({"1.0.0.1", "1.0.0.9"});
    };
    // Bytes whose plain Base64 holds "+", "/" and "=".
    const std::string message = "bad \xfb\xff\xbf value ?>";
    LuaExceptionManager::addException(scriptError(message, "stack ~~~"));
    ASSERT_TRUE(uploadsReach(1));

    const auto upload = peer_.uploads().front();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.contentType, "application/json");
    EXPECT_EQ(upload.body.find_first_of("+/="), std::string::npos) << upload.body;

    const auto record = uploadedRecord(0);
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) {
        keys.push_back(it.key());
        EXPECT_TRUE(it.value().is_string()) << it.key();
    }
    const std::vector<std::string> expected = {"serverId",
                                               "channelId",
                                               "hasSDK",
                                               "playerId",
                                               "playerName",
                                               "playerLevel",
                                               "playerHpCrt",
                                               "playerCrossServerStatus",
                                               "deviceUuid",
                                               "deviceModel",
                                               "deviceName",
                                               "deviceScreenSize",
                                               "deviceOperatingSystem",
                                               "networkType",
                                               "appVersion",
                                               "minLocalResourcesVersion",
                                               "curLocalResourcesVersion",
                                               "minServerResourcesVersion",
                                               "curServerResourcesVersion",
                                               "exceptionStackMd5",
                                               "exceptionStackStrVal",
                                               "exceptionStack"};
    EXPECT_EQ(keys, expected);

    // Without a hero and a local version record the placeholders go out.
    EXPECT_EQ(record["serverId"], "12");
    EXPECT_EQ(record["channelId"], "7");
    EXPECT_EQ(record["hasSDK"], "false");
    EXPECT_EQ(record["playerId"], "-1");
    EXPECT_EQ(record["playerName"], "noPlayerName");
    EXPECT_EQ(record["playerLevel"], "-1");
    EXPECT_EQ(record["playerHpCrt"], "-1");
    EXPECT_EQ(record["playerCrossServerStatus"], "-1");
    EXPECT_EQ(record["deviceUuid"], "dev-1");
    EXPECT_EQ(record["deviceScreenSize"], "1920 x 1080");
    EXPECT_EQ(record["networkType"], "WIFI");
    EXPECT_EQ(record["appVersion"], "1.2.3");
    EXPECT_EQ(record["minLocalResourcesVersion"], "none");
    EXPECT_EQ(record["curLocalResourcesVersion"], "none");
    EXPECT_EQ(record["minServerResourcesVersion"], "1.0.0.1");
    EXPECT_EQ(record["curServerResourcesVersion"], "1.0.0.9");
    EXPECT_EQ(record["exceptionStackStrVal"], "stack ~~~");
    EXPECT_EQ(record["exceptionStackMd5"], LuaExceptionManager::md5("stack ~~~"));
    // The invalid byte sequence is carried replaced, the rest of the text as it was.
    const std::string stack = record["exceptionStack"];
    EXPECT_EQ(stack.rfind("bad ", 0), 0u);
    EXPECT_NE(stack.find(" value ?>\r\nstack ~~~"), std::string::npos);
}

TEST(ErrorReportEncoding, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
    struct Case {
        std::string bytes, encoded;
    };
    const Case cases[] = {
        {"", ""},        {"f", "Zg"},         {"fo", "Zm8"},
        {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}, {"\xff\xfe\xfd", "__79"},
    };
    for (const Case& c : cases) EXPECT_EQ(LuaExceptionManager::base64UrlNoPad(c.bytes), c.encoded);
    EXPECT_EQ(LuaExceptionManager::exceptionToString(nullptr), "");
    const LuaException e{"boom", "at f"};
    EXPECT_EQ(LuaExceptionManager::exceptionToString(&e), "boom\r\nat f");
    EXPECT_EQ(LuaExceptionManager::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(ErrorReportTest, AScriptErrorTextIsUploadedOncePerRun) {
    LuaExceptionManager::addException(scriptError("same"));
    LuaExceptionManager::addException(scriptError("same"));
    LuaExceptionManager::addException(scriptError("other"));
    ASSERT_TRUE(uploadsReach(2));
    EXPECT_FALSE(LuaExceptionManager::passRunning()) << "the pass ends once nothing is pending";

    // Each upload runs on its own request, so they may arrive in either order.
    const std::set<std::string> texts = {uploadedRecord(0)["exceptionStack"],
                                         uploadedRecord(1)["exceptionStack"]};
    EXPECT_EQ(texts, (std::set<std::string>{"other\r\nat main.lua:1", "same\r\nat main.lua:1"}));

    LuaExceptionManager::addException(scriptError("same"));
    EXPECT_TRUE(LuaExceptionManager::passRunning());
    pumpUntil([] { return !LuaExceptionManager::passRunning(); });
    pumpFor(200ms);
    EXPECT_EQ(peer_.uploads().size(), 2u) << "a later pass does not upload it again";
    EXPECT_EQ(LuaExceptionManager::md5Record().size(), 2u);
}

TEST_F(ErrorReportTest, ErrorsAddedDuringAPassAreCutToThirty) {
    int added = 0;
    sdk_->onConfigRead = [&] {
        // A script error raised while the record is being built, 35 times over.
        while (added < 35)
            LuaExceptionManager::addException(scriptError("late " + std::to_string(added++)));
    };
    LuaExceptionManager::addException(scriptError("first"));
    ASSERT_TRUE(pumpUntil([&] { return added == 35; }));
    sdk_->onConfigRead = nullptr;
    ASSERT_EQ(LuaExceptionManager::exceptionList().size(), LuaExceptionManager::kMaxPending);
    EXPECT_EQ(LuaExceptionManager::exceptionList().front()->message, "late 5") << "the oldest go";
    EXPECT_TRUE(LuaExceptionManager::passRunning());
    ASSERT_TRUE(pumpUntil([] { return !LuaExceptionManager::passRunning(); }));
    EXPECT_EQ(LuaExceptionManager::md5Record().size(), 31u);
}

TEST_F(ErrorReportTest, NothingIsSentWithoutAServicesAddressOrInTheEditor) {
    foundation::Global::Instance()._servicesUrl.reset();
    LuaExceptionManager::addException(scriptError("no address"));
    pumpUntil([] { return !LuaExceptionManager::passRunning(); });

    foundation::Global::Instance()._servicesUrl = peer_.baseUrl();
    engine::Screen::shared().platform = engine::RuntimePlatform::LinuxEditor;
    LuaExceptionManager::addException(scriptError("in the editor"));
    EXPECT_FALSE(LuaExceptionManager::passRunning());
    engine::Screen::shared().platform = engine::RuntimePlatform::Android;

    LuaExceptionManager::SendHttp("");
    pumpFor(300ms);
    EXPECT_TRUE(peer_.received().empty());
}

TEST_F(ErrorReportTest, EngineExceptionsAreReportedOnceAndHarmlessOnesNever) {
    CrashReportAgent& agent = CrashReportAgent::instance();
    sdk_->config = {{"QD_Code1", "q1"}, {"channel", "ch"}};
    agent.reportException(4, "NullReferenceException", "Object is null", "at A.b()", false);
    agent.reportException(4, "NullReferenceException", "Object is null", "at A.b()", false);
    agent.reportException(4, "Error", "Failed to get pixels of splat texture", "", false);
    agent.reportException(4, "Error", "Failed to get pixels of splat texture", "", false);
    EXPECT_EQ(agent.logListSize(), 2u) << "the harmless message stays recorded";
    ASSERT_TRUE(uploadsReach(1));
    pumpFor(200ms);
    ASSERT_EQ(peer_.uploads().size(), 1u);

    const auto record = uploadedRecord(0);
    const std::string message = std::string(CrashReportAgent::kOriginTag) +
                                "  NullReferenceException : Object is null\nat A.b()";
    const std::string stack = record["exceptionStack"];
    EXPECT_EQ(stack.rfind("Android\n 1.2.3\n q1\n ch\n ", 0), 0u) << stack;
    EXPECT_NE(stack.find("\n NoPlayerName\n NoPlayerId\n " + message), std::string::npos) << stack;
    EXPECT_EQ(record["exceptionStackStrVal"], "");
    EXPECT_EQ(record["exceptionStackMd5"], LuaExceptionManager::md5(""));
}

TEST_F(ErrorReportTest, TheReportedSetIsClearedAtAHundredFromAnyThread) {
    CrashReportAgent& agent = CrashReportAgent::instance();
    // The hundred reports need not travel: without an address the upload does nothing, and
    // the set is looked at all the same.
    foundation::Global::Instance()._servicesUrl.reset();
    // Reports raised on a worker thread are sent from the main thread.
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            agent.reportException(4, "E", "reason " + std::to_string(i), "", false);
        agent.reportException(4, "E", "reason 0", "", false);
    });
    worker.join();
    EXPECT_EQ(agent.logListSize(), 100u) << "the repeat waits for the clear";
    ASSERT_TRUE(pumpUntil([&] { return agent.logListSize() == 0; }));

    foundation::Global::Instance()._servicesUrl = peer_.baseUrl();
    agent.reportException(4, "E", "reason 0", "", false);
    EXPECT_EQ(agent.logListSize(), 1u);
    ASSERT_TRUE(uploadsReach(1)) << "after the clear the same message goes out again";
    EXPECT_NE(std::string(uploadedRecord(0)["exceptionStack"]).find("E : reason 0"),
              std::string::npos);
}

}  // namespace
