#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ScriptFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "net/HttpMaker.h"
#include "peer/WebServicePeer.h"
#include "script/LuaExceptionManager.h"
#include "script/lua/LuaState.h"

namespace scripttest {
namespace {

using script::CSHelper;
using script::LuaManager;
using script::ScriptArgs;
using script::ScriptValue;

class LuaManagerTest : public ScriptFixture {};

TEST_F(LuaManagerTest, StateStartsWithStandardLibrariesAndNativeModules) {
    ASSERT_TRUE(startScripts());
    EXPECT_EQ(text(eval("require('cjson').encode({1, 2, 'x'})")), "[1,2,\"x\"]");
    EXPECT_EQ(text(eval("package.loaded['cjson'] ~= nil and package.loaded['cjson.safe'] ~= nil")),
              "true");
    // The safe variant answers a parse error instead of raising it.
    EXPECT_EQ(text(eval("select(2, require('cjson.safe').decode('{'))")).empty(), false);
    EXPECT_EQ(text(eval("require('cjson.safe').decode('{') == nil")), "true");
    EXPECT_EQ(text(eval("lpeg.match(lpeg.C(lpeg.R('az')^1), 'abc1')")), "abc");
    EXPECT_EQ(text(eval("type(require('pb').decode)")), "function");
    EXPECT_EQ(text(eval("type(string.format) .. type(table.concat) .. type(math.floor) .. "
                        "type(os.time) .. type(io.open) .. type(bit.band) .. type(jit)")),
              "functionfunctionfunctionfunctionfunctionfunctiontable");
}

TEST_F(LuaManagerTest, PackagesArePreloadedAndScriptsRunInTheFixedOrder) {
    engine::LogCapture log;
    ASSERT_TRUE(startScripts());
    // The sample set has a package for every folder of the list, empty ones included.
    EXPECT_EQ(log.count("AssetBundleCreateRequest"), 0u);
    EXPECT_TRUE(LuaManager::Verify());
    const std::string order = text(eval("table.concat(LoadOrder, ',')"));
    EXPECT_EQ(
        order,
        "Logic/Network,Logic/GameManager,Data/LuaDataList,Common/CSBridge,Common/DebugUtil,"
        "Controller/NoticeCtrl,Controller/LeagueCtrl,Controller/TaskController,"
        "Controller/CopyGuardController,Controller/SceneManager,"
        "Controller/AdvDramaController,Data/SampleData,Logic/Protocol,Controller/CharacterCtrl,"
        "Login/UI/LoginView,View/UI/MainView,"
        "View/UI/BagView");
    // The folders of the list came through the package layer; the two view folders, which
    // are not on it, were opened by the loader on first read.
    auto& zip = LuaManager::instance().loader()->zipMap;
    for (const char* name :
         {"qorlu!temp!logic", "qorlu!temp!data", "qorlu!temp!common", "qorlu!temp!controller"})
        EXPECT_TRUE(zip.count(name)) << name;
    EXPECT_EQ(LuaManager::instance().loader()->packageFilesOpened(), 2);
}

// The view scripts run in the view table's row order, whatever their ids.
TEST_F(LuaManagerTest, ViewScriptsRunInTheTablesRowOrder) {
    setViewRows({{3, "UI/BagView", 0}, {1, "UI/LoginView", 1}, {2, "UI/MainView", 0}});
    ASSERT_TRUE(startScripts());
    const std::string order = text(eval("table.concat(LoadOrder, ',')"));
    const std::string views = "View/UI/BagView,Login/UI/LoginView,View/UI/MainView";
    ASSERT_GE(order.size(), views.size());
    EXPECT_EQ(order.substr(order.size() - views.size()), views) << order;
}

TEST_F(LuaManagerTest, ScriptFolderListAndPackageNames) {
    const auto& folders = LuaManager::preLoadLuaAbs();
    ASSERT_EQ(folders.size(), 38u);
    EXPECT_EQ(folders.front(), "Qorlu/temp");
    EXPECT_EQ(folders[7], "Qorlu/temp/Common/trigger/ref");
    EXPECT_EQ(folders.back(), "Qorlu/temp/system/Reflection");
    EXPECT_EQ(LuaManager::plainBundleName(folders[7]), "qorlu!temp!common!trigger!ref");
    EXPECT_EQ(LuaManager::plainBundleName(folders.front()), "qorlu!temp");
}

TEST_F(LuaManagerTest, ReadingAScriptTwiceOpensItsPackageOnce) {
    LuaManager& host = LuaManager::instance();
    script::LuaLoader& loader = *host.loader();
    const auto a = loader.ReadZipFile("Logic/Network");
    const auto b = loader.ReadZipFile("Logic/Network.lua");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a, b);
    EXPECT_NE(a->find("function Network.OnDispatch"), std::string::npos);
    EXPECT_EQ(loader.packageFilesOpened(), 1);
    EXPECT_FALSE(loader.ReadZipFile("Logic/Missing").has_value());
    EXPECT_FALSE(loader.ReadZipFile("Nowhere/Network").has_value());
}

TEST_F(LuaManagerTest, DevelopmentRunInsideTheEditorReadsLooseFilesFirst) {
    foundation::Global& g = foundation::Global::Instance();
    g.gameMode = foundation::Global::GameMode::Editor;
    g.LuaEditorMode = true;
    LuaManager& host = LuaManager::instance();
    host.loader()->searchPaths = {GC_SOURCE_DIR "/content/scripts"};
    const auto loose = host.loader()->ReadFile("Logic/Network");
    ASSERT_TRUE(loose.has_value());
    EXPECT_NE(loose->find("function Network.OnDispatch"), std::string::npos);
    EXPECT_EQ(host.loader()->packageFilesOpened(), 0);
    EXPECT_FALSE(host.loader()->ReadFile("Logic/NotThere").has_value());
    // The sample folder has neither the full script tree nor both data folders: the
    // development run falls back to the packages.
    EXPECT_FALSE(LuaManager::hasLuaDirectory());
    EXPECT_FALSE(LuaManager::hasLuaDataDirectory());
    bool done = false;
    host.startRoutine(preload(host, done));
    ASSERT_TRUE(frameUntil([&] { return done; }));
    EXPECT_FALSE(g.LuaEditorMode);
    EXPECT_FALSE(g.LuaDataEditorMode);
}

TEST_F(LuaManagerTest, ReInitCleansAndRunsTheLoadOrderOnTheSameState) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("KeptAcrossReInit = 42"));
    lua_State* before = LuaManager::instance().lua()->L();
    ASSERT_TRUE(LuaManager::instance().ReInit());
    EXPECT_EQ(LuaManager::instance().lua()->L(), before);
    EXPECT_EQ(text(eval("KeptAcrossReInit")), text(42.0));
    EXPECT_EQ(text(eval("CleanPackageLoadedCount")), text(1.0));
    const std::string order = text(eval("table.concat(LoadOrder, ',')"));
    EXPECT_EQ(order.rfind("Logic/CleanPackageLoaded,Logic/Network,Logic/GameManager,", 0), 0u)
        << order;
    EXPECT_TRUE(LuaManager::Verify());
}

// Unloading lets go of the packages the preload took, one folder a frame in the list's order,
// so the held counts balance.
TEST_F(LuaManagerTest, UnloadingTheScriptPackagesReleasesThemOneFolderAFrame) {
    ASSERT_TRUE(startScripts());
    using ABM = AssetBundleManager;
    const std::string common = "qorlu!temp!common", logic = "qorlu!temp!logic";
    ASSERT_EQ(ABM::ReferenceCount(common), 1);
    ASSERT_EQ(ABM::ReferenceCount(logic), 1);
    LuaManager& host = LuaManager::instance();
    bool done = false;
    host.startRoutine([](LuaManager& h, bool& finished) -> engine::Routine {
        co_await h.UnloadLuaBundle();
        finished = true;
    }(host, done));
    // The root folder went at once; "Common", the next one, waits for the next frame.
    EXPECT_EQ(ABM::ReferenceCount(common), 1);
    frame();
    EXPECT_EQ(ABM::ReferenceCount(common), -1);
    EXPECT_EQ(ABM::ReferenceCount(logic), 1);
    ASSERT_TRUE(frameUntil([&] { return done; }));
    EXPECT_EQ(ABM::ReferenceCount(logic), -1);
    EXPECT_EQ(ABM::ReferenceCount("qorlu!temp!data"), -1);
}

TEST_F(LuaManagerTest, AfterCloseNothingReachesTheState) {
    ASSERT_TRUE(startScripts());
    LuaManager& host = LuaManager::instance();
    host.Close();
    EXPECT_TRUE(host.isClose());
    EXPECT_FALSE(LuaManager::Verify());
    EXPECT_FALSE(host.DoFile("Logic/Network"));
    EXPECT_FALSE(host.Require("cjson"));
    EXPECT_FALSE(host.CallFunction("GameManager.GameStart", {}).has_value());
    host.LuaGC();
    EXPECT_FALSE(CSHelper::CallMethod("GameManager", "GameStart").has_value());
    EXPECT_FALSE(host.ReloadLuaFile({"Logic/Network"}));
}

TEST_F(LuaManagerTest, ReleaseEndsTheHostAndCallsByNameCreateNone) {
    ASSERT_TRUE(startScripts());
    LuaManager::Release();
    EXPECT_TRUE(LuaManager::isDestroy());
    EXPECT_FALSE(CSHelper::CallMethod("GameManager", "GameStart").has_value());
    CSHelper::scriptGC();
    CSHelper::BrocastEvent2Lua("ViewOpen", {std::string("MainView")});
    EXPECT_TRUE(LuaManager::isDestroy());
    // A new pass creates a new host with a new state.
    ASSERT_TRUE(startScripts());
    EXPECT_TRUE(LuaManager::Verify());
}

TEST_F(LuaManagerTest, ScriptsCloseTheStateOnlyAfterTheirCallReturns) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("LuaManager.Release() ReleasedFromScript = true"));
    EXPECT_EQ(text(eval("ReleasedFromScript")), "true");
    frame();
    EXPECT_TRUE(LuaManager::isDestroy());
}

TEST_F(LuaManagerTest, FailedScriptEndsInitWithoutReadiness) {
    setViewRows({{1, "UI/LoginView", 1}, {2, "UI/NoSuchView", 0}});
    engine::LogCapture log;
    EXPECT_FALSE(startScripts());
    EXPECT_FALSE(LuaManager::Verify());
    EXPECT_EQ(log.count("cannot open script file View/UI/NoSuchView"), 1u);
    // The facade's ready operations stay silent; calls by name still reach the state.
    CSHelper::BrocastEvent2Lua("ViewOpen");
    EXPECT_EQ(text(eval("#GameManager.events")), text(0.0));
}

TEST_F(LuaManagerTest, InterfaceMapRunsDescrambledWithThePlatformKeyOrTheFallback) {
    struct Case {
        std::optional<std::string> platformKey;
        std::string scrambleKey;
    };
    for (const Case& c : {Case{std::nullopt, "5830274916"}, Case{"k3y", "k3y"}}) {
        SCOPED_TRACE(c.scrambleKey);
        TearDown();
        SetUp();
        if (c.platformKey) platform_->values["abmixkey"] = *c.platformKey;
        fs::create_directories(appRoot() / "LuaInterfaceConfig");
        const auto scrambled =
            foundation::CommonUtils::XorEncrypt("MixLoaded = '지도'", c.scrambleKey);
        ASSERT_TRUE(scrambled);
        std::ofstream(appRoot() / "LuaInterfaceConfig" / "LuaInterfaceMapConfig") << *scrambled;
        engine::LogCapture log;
        ASSERT_TRUE(startScripts());
        EXPECT_EQ(text(eval("MixLoaded")), "지도");
        EXPECT_FALSE(log.contains(c.scrambleKey));
        EXPECT_FALSE(log.contains("MixLoaded"));
    }
}

TEST_F(LuaManagerTest, MissingInterfaceMapOnlyLogs) {
    engine::LogCapture log;
    ASSERT_TRUE(startScripts());
    EXPECT_EQ(log.count("LuaInterfaceMapConfig not exist"), 1u);
    EXPECT_TRUE(log.contains("LoadMixToLua path = "));
}

TEST_F(LuaManagerTest, LooperForwardsFrames) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(
        run("Frames = 0 Late = 0 function FrameUpdate(dt) Frames = Frames + 1 end "
            "function FrameLateUpdate() Late = Late + 1 end"));
    frame();
    frame();
    EXPECT_EQ(text(eval("Frames .. ',' .. Late")), "2,2");
}

TEST_F(LuaManagerTest, LooperIsSilentWithoutFrameFunctionsAndFollowsReplacements) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("FrameUpdate = nil FrameLateUpdate = nil"));
    {
        engine::LogCapture log;
        frame();
        EXPECT_FALSE(log.contains("not exists"));
    }
    ASSERT_TRUE(run("Seen = '' function FrameUpdate() Seen = Seen .. 'a' end"));
    frame();
    ASSERT_TRUE(
        run("function FrameUpdate() Seen = Seen .. 'b' end "
            "function FrameLateUpdate() Seen = Seen .. 'L' end"));
    frame();
    ASSERT_TRUE(run("FrameUpdate = nil"));
    frame();
    EXPECT_EQ(text(eval("Seen")), "abLL");
}

// ---- facade ----

TEST_F(LuaManagerTest, EventsReachTheScriptsOnlyWhenTheHostIsReady) {
    CSHelper::BrocastEvent2Lua("ViewOpen");  // no host: nothing, and none is created
    EXPECT_TRUE(LuaManager::isDestroy());
    ASSERT_TRUE(startScripts());
    CSHelper::BrocastEvent2Lua("OnTouchIdle");
    CSHelper::BrocastEvent2Lua("ViewClose", ScriptArgs{});
    CSHelper::BrocastEvent2Lua("ViewClose", ScriptArgs{std::string("BagView"), 2.5});
    EXPECT_EQ(text(eval("#GameManager.events")), text(3.0));
    EXPECT_EQ(text(eval("GameManager.events[1].name .. GameManager.events[1].n")), "OnTouchIdle0");
    EXPECT_EQ(text(eval("GameManager.events[2].n")), text(0.0));
    EXPECT_EQ(text(eval("GameManager.events[3].n .. GameManager.events[3][1] .. "
                        "GameManager.events[3][2]")),
              "2BagView2.5");
}

TEST_F(LuaManagerTest, EventsCarryEveryArgumentHoweverMany) {
    ASSERT_TRUE(startScripts());
    const std::vector<int> counts = {1, 7, 8, 30};
    for (int n : counts) {
        ScriptArgs parms;
        for (int i = 1; i <= n; ++i) parms.emplace_back(static_cast<double>(i));
        parms.back() = std::string("last");
        CSHelper::BrocastEvent2Lua("ViewOpen", parms);
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
        SCOPED_TRACE(counts[k]);
        const std::string e = "GameManager.events[" + std::to_string(k + 1) + "]";
        EXPECT_EQ(text(eval(e + ".name .. " + e + ".n .. " + e + "[1] .. " + e + "[" + e + ".n]")),
                  "ViewOpen" + std::to_string(counts[k]) + (counts[k] == 1 ? "lastlast" : "1last"));
    }
}

TEST_F(LuaManagerTest, CallMethodReachesModulesOfAnyNameLength) {
    ASSERT_TRUE(startScripts());
    const std::string longModule(120, 'M');
    const std::string longFunction(40, 'f');
    ASSERT_TRUE(
        run("_G[string.rep('M', 120)] = {[string.rep('f', 40)] = function(x) "
            "return x * 2 end, f = function(x) return x + 1 end}"));
    EXPECT_EQ(CSHelper::CallMethod(longModule, longFunction, {4.0}), (ScriptArgs{8.0}));
    EXPECT_EQ(CSHelper::CallMethod(longModule, "f", {4.0}), (ScriptArgs{5.0}));
    EXPECT_FALSE(CSHelper::CallMethod(longModule, longFunction + "x", {4.0}).has_value());
}

TEST_F(LuaManagerTest, FacadeReadsResultsWithDefaults) {
    EXPECT_EQ(CSHelper::GetFactionPositionName(1), "");
    EXPECT_EQ(CSHelper::GetGuardLevel(7), 0);
    ASSERT_TRUE(startScripts());
    EXPECT_EQ(CSHelper::GetFactionPositionName(1), "단장");
    EXPECT_EQ(CSHelper::GetFactionPositionName(9), "");
    EXPECT_EQ(CSHelper::GetNpcState(10001), 1);
    EXPECT_EQ(CSHelper::GetNpcState(5), 0);
    EXPECT_EQ(CSHelper::GetGuardLevel(7), 3);
    CSHelper::NoticeMsg("공지");
    EXPECT_EQ(text(eval("NoticeCtrl.messages[1]")), "공지");
    CSHelper::dramaShowTalk("npc", "hello");
    CSHelper::dramaShowBlackTran(true, 0.5f);
    EXPECT_EQ(
        text(eval("AdvDramaController.calls[1][1] .. AdvDramaController.calls[1][3] .. "
                  "tostring(AdvDramaController.calls[2][2]) .. AdvDramaController.calls[2][3]")),
        "RefreshContenthellotrue0.5");
    const auto results = CSHelper::CallMethod("LeagueCtrl", "GetPosNameByID", {2.0});
    ASSERT_TRUE(results);
    EXPECT_EQ(*results, (ScriptArgs{std::string("부단장")}));
}

TEST_F(LuaManagerTest, CallMethodNeedsOnlyAHostInstance) {
    ASSERT_TRUE(startScripts());
    const auto none = CSHelper::CallMethod("GameManager", "NoSuchFunction");
    EXPECT_FALSE(none.has_value());
    const auto empty = CSHelper::CallMethod("GameManager", "GameStart");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(text(eval("GameManager.started")), text(1.0));
}

// ---- messages ----

TEST_F(LuaManagerTest, MessageReachesOnDispatchWithItsIdAndExactBytes) {
    ASSERT_TRUE(startScripts());
    const std::vector<uint8_t> body = {0x00, 0x00, 0x01, 0x02, 0x00, 0xff, 0x80, 0x00};
    script::ScriptMsgHelper::transferData(4321, body);
    script::ScriptMsgHelper::transferData(17, {});
    EXPECT_EQ(text(eval("#Network.received")), text(2.0));
    EXPECT_EQ(text(eval("Network.received[1].id")), text(4321.0));
    EXPECT_EQ(text(eval("Network.received[1].size")), text(8.0));
    EXPECT_EQ(text(eval("Network.received[1].first")), text(258.0));
    const ScriptValue received = eval("Network.received[1].body");
    EXPECT_EQ(text(received), std::string(body.begin(), body.end()));
    EXPECT_EQ(text(eval("Network.received[2].size")), text(0.0));

    // Without an installed implementation the message is dropped.
    script::ScriptMsgHelper::Implement(nullptr);
    script::ScriptMsgHelper::transferData(5, body);
    EXPECT_EQ(text(eval("#Network.received")), text(2.0));
}

TEST_F(LuaManagerTest, ScriptsConnectSendAndStartTheHeartbeat) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("GameManager.server = {ip = '::1', port = 7001}"));
    CSHelper::CallMethod("GameManager", "GameStart");
    CSHelper::BrocastEvent2Lua("ConnectLogin_Success");
    ASSERT_EQ(net_->calls, (std::vector<std::string>{"connect ::1:7001", "heartbeat"}));
    // The note of the connection waits for the game server's result of the native login
    // (a request id, a result code): a refusal or another request's result sends nothing;
    // the login let in sends it with the account typed and the server chosen.
    engine::Preferences::current().setString("userName", "hero");
    engine::Preferences::current().setInt("LastServer", 3);
    for (const char* result : {"'\\0\\101\\0\\0\\0\\0'", "'\\0\\201\\0\\0\\0\\1'", "'\\0\\101'",
                               "'\\0\\101\\0\\0\\0\\1'"})
        ASSERT_TRUE(run(std::string("LuaMsgHelper.transferDataToLua(99, ") + result + ")"));
    ASSERT_EQ(net_->calls,
              (std::vector<std::string>{"connect ::1:7001", "heartbeat", "send 1001"}));
    EXPECT_EQ(net_->bodies[0], (std::vector<uint8_t>{0, 4, 'h', 'e', 'r', 'o', 0, 0, 0, 3}));
    EXPECT_EQ(text(eval("Network.SendEmpty(1002)")), "true");
    net_->connected = false;
    EXPECT_EQ(text(eval("Network.SendEmpty(1003)")), "false");
    EXPECT_EQ(text(eval("Network.SendLogin(1004, 'a', 1)")), "false");
    script::LuaNetFront::Implement(nullptr);
    EXPECT_EQ(text(eval("Network.SendEmpty(1005)")), "false");
    EXPECT_EQ(net_->calls.back(), "send 1004");
}

TEST_F(LuaManagerTest, ScriptSeesATransferFromTheScriptsToo) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("LuaMsgHelper.transferDataToLua(77, 'a\\0b')"));
    EXPECT_EQ(text(eval("Network.received[1].id .. ':' .. #Network.received[1].body")), "77:3");
}

// ---- errors at the boundary ----

TEST_F(LuaManagerTest, ScriptErrorInACallFromNativeCodeIsLoggedOnceAndAnswersNone) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("function Broken(x) local t = nil; return t.field + x end"));
    lua_State* L = LuaManager::instance().lua()->L();
    const int top = lua_gettop(L);
    engine::LogCapture log;
    EXPECT_FALSE(LuaManager::instance().CallFunction("Broken", {1.0}).has_value());
    EXPECT_EQ(log.count("attempt to index local 't'", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.count("stack traceback"), 1u);
    EXPECT_TRUE(log.contains("test:1: in function"));
    EXPECT_EQ(lua_gettop(L), top);
    // The state goes on answering.
    EXPECT_EQ(text(eval("1 + 1")), text(2.0));
}

TEST_F(LuaManagerTest, NativeErrorInsideAScriptCallIsLoggedOnceAndAnswersNone) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(
        run("function WriteBad() local w = LuaStreamWriter.New() "
            "w:writteStringLong('12x') return 'unreached' end"));
    engine::LogCapture log;
    EXPECT_FALSE(LuaManager::instance().CallFunction("WriteBad", {}).has_value());
    EXPECT_EQ(log.count("not a decimal 64-bit integer: 12x", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.count("stack traceback"), 1u);
    EXPECT_TRUE(log.contains("in function 'writteStringLong'"));
    // A script may catch the native error itself; nothing is logged then.
    log.clear();
    EXPECT_EQ(text(eval("select(2, pcall(function() LuaStreamWriter.New():writeStr(string.rep('x', "
                        "65536)) end)) ~= nil")),
              "true");
    EXPECT_EQ(log.count("stack traceback"), 0u);
}

TEST_F(LuaManagerTest, ScriptErrorsGoToTheErrorUploadWithTheirStack) {
    foundation::TimeManager::initMgr();
    peer::WebServicePeer peer;
    peer.serveUploadHandler();
    foundation::Global::Instance()._servicesUrl = peer.baseUrl();
    net::HttpMaker::options().timeout = std::chrono::milliseconds(3000);
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("function Broken() local t = nil return t.x end"));
    EXPECT_FALSE(LuaManager::instance().CallFunction("Broken", {}).has_value());

    const auto& pending = script::LuaExceptionManager::exceptionList();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(pending[0]->message.find("attempt to index local 't'"), std::string::npos);
    EXPECT_EQ(pending[0]->message.find("stack traceback"), std::string::npos);
    EXPECT_EQ(pending[0]->stackTrace.rfind("stack traceback:", 0), 0u) << pending[0]->stackTrace;
    EXPECT_NE(pending[0]->stackTrace.find("in function"), std::string::npos);

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (peer.uploads().empty() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(peer.uploads().size(), 1u);
    foundation::Global::Instance()._servicesUrl.reset();
}

TEST_F(LuaManagerTest, AFieldValueThatDoesNotFitIsAScriptErrorAndWritesNothing) {
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("Probe = LuaStreamWriter.New() Probe:writeByte(1)"));
    for (const char* call : {"writeInt16(70000)", "writeByte(300)", "writeInt32(1.5)",
                             "writeInt64(0.25)", "writeByte(-129)"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(text(eval(std::string("(pcall(function() Probe:") + call + " end))")), "false");
    }
    EXPECT_EQ(text(eval("#Probe:getBytes()")), text(1.0));
    EXPECT_EQ(text(eval("(pcall(function() Probe:Reset() Probe:writeInt32(1) end))")), "false");
    EXPECT_EQ(text(eval("#Probe:getBytes()")), text(0.0));
}

}  // namespace
}  // namespace scripttest
