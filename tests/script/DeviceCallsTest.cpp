// LuaHelper's device, platform and web family, driven by its script suite; the web requests
// go to the local web-service peer.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "CallSuite.h"
#include "actor/ActorModule.h"
#include "actor/QVActorManager.h"
#include "data/tpl/CTplDramaPoint.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "fx/CameraCtrl.h"
#include "net/HttpMaker.h"
#include "net/QVGameContext.h"
#include "peer/TestAuthority.h"
#include "peer/WebServicePeer.h"
#include "scene/LevelManager.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "ui/ItemCell.h"

namespace scripttest {
namespace {

using namespace std::chrono_literals;

class DeviceCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        engine::Screen& screen = engine::Screen::shared();
        screen.deviceModel = "SM-G9700";
        screen.operatingSystem = "Android OS 10 / API-29";
        screen.setResolution(1920, 1080);
        loadSuite("DeviceCalls");
        foundation::TimeManager::initMgr();
        net::HttpMaker::options().timeout = 3000ms;
    }

    // Steps frames until the script has the named answer, or a few seconds have passed.
    bool answered(const std::string& name) {
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (text(eval("Answers['" + name + "'] and 'yes'")) != "yes") {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static std::string answer(const std::string& name, int index) {
        return text(eval("Answers['" + name + "'][" + std::to_string(index) + "]"));
    }
    void request(const std::string& name, const std::string& url, const std::string& method,
                 std::optional<std::string> body = std::nullopt) {
        script::ScriptArgs args{name, url, method};
        if (body) args.push_back(*body);
        ASSERT_EQ(runCase("request", args), "");
    }
};

TEST_F(DeviceCallsTest, DeviceFactsAndPreferences) {
    EXPECT_CASE("device");
    EXPECT_CASE("preferences");
    EXPECT_EQ(engine::Preferences::current().getInt("LastServer", 0), 12);
    EXPECT_CASE("voice");

    const std::pair<engine::NetworkReachability, std::string> kinds[] = {
        {engine::NetworkReachability::NotReachable, "연결끊김"},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "네트워크"},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "WIFI"},
    };
    for (const auto& [reach, name] : kinds) {
        engine::Application::current().internetReachability = reach;
        EXPECT_EQ(text(eval("LuaHelper.GetNetworkType()")), name);
    }
}

TEST_F(DeviceCallsTest, ConfigurationPiecesTextLengthsAndNumbers) {
    EXPECT_CASE("configPieces");
    EXPECT_CASE("textLengths");
    EXPECT_CASE("ranges");
    EXPECT_CASE("noBoss");
    EXPECT_CASE("int64");
}

TEST_F(DeviceCallsTest, ServicesValuesComeFromTheLoadedServerListDocument) {
    auto& global = foundation::Global::Instance();
    const auto value = [](const std::string& key) {
        return text(eval("LuaHelper.GetValueInServicesDataByKey('" + key + "', 'fallback')"));
    };
    global.servicesData.reset();
    EXPECT_EQ(value("servicesUrl"), "fallback");  // before the document arrives

    global.servicesData = nlohmann::json{{"servicesUrl", "http://services.example:8080"},
                                         {"groupId", 7},
                                         {"ratio", 1.5},
                                         {"channel", ""},
                                         {"AuthUrl", nullptr}};
    const std::pair<const char*, const char*> cases[] = {
        {"servicesUrl", "http://services.example:8080"},
        {"groupId", "7"},
        {"ratio", "1.5"},
        {"channel", "fallback"},
        {"AuthUrl", "fallback"},
        {"missing", "fallback"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(value(key), expected) << key;
    global.servicesData.reset();
}

TEST_F(DeviceCallsTest, ClickCallBackReachesTheGameManager) {
    engine::Object& button = engine::Object::create("Btn_Start");
    EXPECT_CASE("click", {script::ObjectRef(&button)});
    const auto clicked = eval("GameManager.lastClicked");
    const auto* ref = std::get_if<script::ObjectRef>(&clicked);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->get(), &button);
    EXPECT_CASE("click", {script::ScriptValue{}});
    EXPECT_EQ(text(eval("tostring(GameManager.lastClicked)")), "nil");
}

TEST_F(DeviceCallsTest, TheItemCellReportsListTheLiveCells) {
    engine::Object& bag = engine::Object::create("Bag");
    engine::Object& kept = engine::Object::create("Slot", &bag);
    kept.addBehaviour<ui::ItemCellEx>();
    engine::Object& gone = engine::Object::create("Gone");
    gone.addBehaviour<ui::ItemCellEx>();
    engine::Object::destroyImmediate(&gone);
    engine::LogCapture log;
    EXPECT_CASE("itemCells");
    EXPECT_TRUE(log.contains("ItemCell残留   0"));
    EXPECT_TRUE(log.contains("ItemCellEx残留   1"));
    EXPECT_TRUE(log.contains("Bag/Slot"));
    EXPECT_FALSE(log.contains("Gone"));
}

TEST_F(DeviceCallsTest, TheTwoPlayerDramaTakesItsShowSlotsThenPlays) {
    auto row = std::make_shared<data::TplDramaPoint>();
    row->id = 7;
    row->drama_id = 4001;
    data::CTplDramaPoint::mDictData[7] = row;
    std::vector<std::string> seen;
    actor::ActorModule::install();
    auto* actors =
        dynamic_cast<actor::QVActorManager*>(&net::QVGameContext::Instance()->getActorManager());
    ASSERT_NE(actors, nullptr);
    auto slots = [actors] {
        std::string out;
        for (int i = 1; i <= 4; ++i) out += actors->GetAnimPlayerResId(i) + " ";
        return out;
    };
    const foundation::OwnerToken owner{&seen};
    scene::LevelManager::Instance().curScene().addActionEventListener(
        scene::ScenePlayDramaActionEvent::kId,
        foundation::QVSimulationObject::ActionHandler(
            owner, [&](foundation::QVSimulationObject*,
                       const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
                auto* event = dynamic_cast<scene::ScenePlayDramaActionEvent*>(pack.Data());
                ASSERT_NE(event, nullptr);
                // The slots are filled before the drama starts.
                seen.push_back(std::to_string(event->TplId) + ": " + slots());
            }));
    EXPECT_CASE("marry", {int64_t{7}});
    EXPECT_EQ(seen, std::vector<std::string>{"4001: 1001 1002 2001 2002 "});

    engine::LogCapture log;
    EXPECT_CASE("marry", {int64_t{8}});
    EXPECT_EQ(seen.size(), 1u) << "an unknown drama point plays nothing";
    EXPECT_EQ(log.count("TplDramaPoint 没有找到id为8的数据", engine::LogLevel::Error), 1u);
    data::CTplDramaPoint::mDictData.clear();
}

TEST_F(DeviceCallsTest, TheCameraAngleSwitchesBetweenTheNormalAndTheOtherViews) {
    EXPECT_CASE("angle", {int64_t{1}}) << "without a main camera nothing happens";
    engine::Object& eye = engine::Object::create("Main Camera");
    eye.setTag("MainCamera");
    eye.addBehaviour<engine::Camera>();
    std::vector<int> modes;
    for (const int type : {1, 0, 3, 0}) {
        EXPECT_CASE("angle", {int64_t{type}});
        modes.push_back(fx::CameraCtrl::settings().ctrl_type);
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 0, 3, 0}));
}

TEST_F(DeviceCallsTest, WebRequestsAnswerTheScriptOnALaterFrame) {
    peer::WebServicePeer web;
    web.reply("ok", {200, "{\"list\":[1]}"});
    web.reply("empty", {204, ""});
    web.reply("slow", {200, "late", 2000ms});
    const std::string base = web.baseUrl();
    engine::LogCapture log;

    request("get", base + "/ok?get", "GET");
    request("post3", base + "/ok?post3", "POST");
    request("postBody", base + "/ok?postBody", "POST", "{\"a\":1}");
    request("lowerPost", base + "/ok?lowerPost", "post", "{\"a\":1}");
    request("noContent", base + "/empty", "GET");
    request("missing", base + "/none", "GET");
    request("refused", "http://127.0.0.1:1/ok", "GET");
    // The answer never comes on the call's own frame.
    EXPECT_EQ(text(eval("tostring(Answers.get)")), "nil");

    for (const char* name : {"get", "post3", "postBody"}) {
        ASSERT_TRUE(answered(name)) << name;
        EXPECT_EQ(answer(name, 1), "200.000000") << name;
        EXPECT_EQ(answer(name, 2), "{\"list\":[1]}") << name;
    }
    for (const char* name : {"noContent", "missing", "refused"}) {
        ASSERT_TRUE(answered(name)) << name;
        EXPECT_EQ(answer(name, 1), "error") << name;
        EXPECT_EQ(text(eval(std::string("#Answers['") + name + "']")), "1.000000") << name;
    }
    // The peer refuses a method in lower case; the script still hears once.
    ASSERT_TRUE(answered("lowerPost"));
    EXPECT_EQ(log.count("----LuaHelper.RequestHttpAsync    fail    StatusCode:NoContent",
                        engine::LogLevel::Error),
              1u);

    // Only the upper-case POST with a body sends it, as JSON.
    std::map<std::string, std::string> bodies, types;
    for (const auto& r : web.received("ok")) {
        const std::string name = r.target.substr(r.target.find('?') + 1);
        bodies[name] = r.body;
        types[name] = r.contentType;
    }
    EXPECT_EQ(bodies["postBody"], "{\"a\":1}");
    EXPECT_EQ(types["postBody"], "application/json");
    EXPECT_EQ(bodies["post3"], "");
    EXPECT_EQ(bodies["get"], "");

    // A server that keeps silent past the overall time-out is answered with "error" too.
    net::HttpMaker::options().timeout = 300ms;
    request("silent", base + "/slow", "GET");
    ASSERT_TRUE(answered("silent"));
    EXPECT_EQ(answer("silent", 1), "error");
}

TEST_F(DeviceCallsTest, SecureRequestsTrustOnlyKnownAuthorities) {
    peer::TestAuthority ca;
    ASSERT_TRUE(ca.ok()) << "the openssl tool made no test certificates";
    peer::WebServicePeer web(ca.certFile(), ca.keyFile());
    web.reply("ok", {200, "secure"});

    request("untrusted", web.baseUrl() + "/ok", "GET");
    ASSERT_TRUE(answered("untrusted"));
    EXPECT_EQ(answer("untrusted", 1), "error");

    net::HttpMaker::options().caFile = ca.caFile();
    request("trusted", web.baseUrl() + "/ok", "GET");
    ASSERT_TRUE(answered("trusted"));
    EXPECT_EQ(answer("trusted", 2), "secure");
    ASSERT_EQ(web.received("ok").size(), 1u);
    EXPECT_EQ(web.received("ok")[0].version, "HTTP/1.0");
}

}  // namespace
}  // namespace scripttest
