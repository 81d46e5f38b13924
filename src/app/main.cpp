#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FramePacer.h"
#include "RoadDriver.h"
#include "boot/EditorStart.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/MainEntry.h"
#include "boot/SdkStandIn.h"
#include "boot/VersionManager.h"
#include "data/CDataMgr.h"
#include "data/PropertySymbolInit.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "foundation/TimeManager.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/HttpMaker.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneDataManager.h"
#include "script/CSHelper.h"
#include "script/ScriptMsgHelper.h"

namespace {

using net::GameServerNetController;

// Until the script host is started here, what the scripts would be told is written to the
// log, and the heartbeat starts once connected, as the scripts start it.
class LoggedScripts : public script::CSHelperImplement, public script::ScriptMsgHelperImplement {
public:
    std::optional<script::ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const script::ScriptArgs& args) override {
        std::string text;
        for (const script::ScriptValue& v : args) {
            if (const auto* s = std::get_if<std::string>(&v)) text += " " + *s;
            if (const auto* i = std::get_if<int64_t>(&v)) text += " " + std::to_string(*i);
        }
        engine::Log::info("script {}.{}:{}", moduleName, funcName, text);
        if (!args.empty() && args[0] == script::ScriptValue(std::string("ConnectLogin_Success"))) {
            GameServerNetController::beginHeartBeat();
        }
        return script::ScriptArgs{};
    }
    void BrocastEvent2Lua(const std::string& eventType, const script::ScriptArgs*) override {
        engine::Log::info("script event {}", eventType);
    }
    void transferData(int32_t msgId, std::span<const uint8_t> bytes) override {
        engine::Log::info("script message {}: {} bytes", msgId, bytes.size());
    }
};

// Once the login flow stands in "Login" with its scene loaded: the package manifest, the
// tables and the default reflection, then the switch into the scene of that table id (1 the
// login scene, 2 character creation, any other id as a map).
engine::Routine enterScene(int sceneId) {
    for (;;) {
        LoginStateMachineMgr* flow = LoginStateMachineMgr::existing();
        if (flow != nullptr && flow->currentName() == LoginStateDefine::Login &&
            !scene::LevelManager::Instance().doingLoadScene &&
            scene::LevelManager::Instance().HasLoaded())
            break;
        co_await engine::nextFrame();
    }
    ResourceManager::instance();  // its per-frame step drives the package loads
    auto manifest = ResourceManager::Initialize();
    co_await manifest;
    data::CDataMgr::InitAllTpl();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();
    data::PropertySymbolInit::init();
    co_await scene::SceneDataManager::PreLoad();
    scene::LevelManager& levels = scene::LevelManager::Instance();
    const int type = sceneId == 1 ? 1 : sceneId == 2 ? 2 : 4;
    engine::Log::info("gameclient: switching into scene {} (type {})", sceneId, type);
    levels.LoadScene(type, sceneId);
    while (levels.doingLoadScene) co_await engine::nextFrame();
    const std::string name = engine::Runtime::current().world().sceneName();
    if (levels.HasLoaded()) {
        engine::Log::info("gameclient: entered scene {} (engine scene {}, {} root objects)",
                          sceneId, name, engine::Scenes::rootsOf(name).size());
    } else {
        engine::Log::error("gameclient: scene {} was not entered", sceneId);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"gameclient: the headless game client"};
    int frames = 60;
    int fps = 30;
    std::string data;
    std::string appRoot;
    std::string server;
    app.add_option("--frames", frames, "Frames to run before exiting")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fps", fps,
                   "Target frame rate of the real-time loop until the game settings put theirs "
                   "in force (with --fixed-step the step sets the pace)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--data", data, "Persistent data directory")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--app", appRoot, "Application package directory")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--server", server, "Game server to connect to, as host:port");
    std::optional<int> sceneId;
    app.add_option("--scene", sceneId,
                   "After start-up, switch into the scene of that table id (1: login, 2: "
                   "character creation, any other: a map); without --server or --road the "
                   "client starts offline as the editors do (9001: the skill preview)");
    bool road = false;
    app.add_flag("--road", road,
                 "Play the whole road against the local servers: login, server choice, update, "
                 "game server, character choice, the map, a walk to a monster and the fight "
                 "until its loot is picked up; one \"road:\" line per step, exit 0 when the "
                 "fight ended, 1 with the step it stopped at otherwise; with --frames keep "
                 "running that long");
    double fixedStep = 0;
    app.add_option("--fixed-step", fixedStep,
                   "Give every frame this many seconds of game time, paced in real time by that "
                   "step (it sets the pace over --fps and the game settings' frame rate), so "
                   "that a run's steps do not depend on the machine's speed")
        ->check(CLI::Range(0.001, 1.0));
    std::optional<std::uint64_t> seed;
    app.add_option("--seed", seed, "Seed of the shared random source");
    std::string account = "headless-player";
    app.add_option("--account", account, "Account name the road types in the login view");
    std::string passwordFile;
    app.add_option("--password-file", passwordFile,
                   "File whose first line is the password the road types (kept only in the "
                   "credential store)");
    std::string caFile;
    app.add_option("--ca", caFile, "Extra certificate authority (PEM) to trust for HTTPS");
    std::string serverList;
    app.add_option("--server-list", serverList,
                   "Where the server list comes from: the base address to which the channel's "
                   "number (--platform channel=N, 9133 unless set), \".json\" and a query are "
                   "added, e.g. https://host/servers/ (the platform value \"serverList\")");
    std::string loginService;
    app.add_option("--login-service", loginService,
                   "The login service's authentication address, e.g. https://host/auth (the "
                   "\"AuthUrl\" of the application's SDK documents)");
    std::vector<std::string> platformValues;
    app.add_option("--platform", platformValues,
                   "A platform configuration value as KEY=VALUE, over the application package's "
                   "sdk_channel.json (repeatable), e.g. channel=9133");
    std::string sdkAccountFile;
    app.add_option("--sdk-account", sdkAccountFile,
                   "A JSON file of the account the SDK stand-in logs in with (userId, userName, "
                   "token, authData), in place of the \"account\" of sdk_channel.json; keep it "
                   "readable by you alone");
    int timeLimit = 120;
    app.add_option("--time-limit", timeLimit,
                   "Seconds the road may take before it counts as stopped (default 120)")
        ->check(CLI::Range(1, 3600));
    CLI11_PARSE(app, argc, argv);
    const bool framesGiven = app.count("--frames") > 0;

    std::string host;
    int64_t port = 0;
    if (!server.empty()) {
        const std::size_t colon = server.rfind(':');
        const char* end = server.data() + server.size();
        if (colon == std::string::npos || colon == 0 ||
            std::from_chars(server.data() + colon + 1, end, port).ptr != end) {
            engine::Log::error("gameclient: --server wants host:port, got {}", server);
            return 2;
        }
        host = server.substr(0, colon);
    }

    std::string password;
    if (!passwordFile.empty()) {
        std::ifstream in(passwordFile);
        if (!in || !std::getline(in, password)) {
            engine::Log::error("gameclient: the password file cannot be read");
            return 2;
        }
    }

    std::map<std::string, std::string> overrides;
    for (const std::string& value : platformValues) {
        const std::size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) {
            engine::Log::error("gameclient: --platform wants KEY=VALUE, got {}", value);
            return 2;
        }
        overrides[value.substr(0, equals)] = value.substr(equals + 1);
    }
    if (!serverList.empty()) overrides["serverList"] = serverList;
    if (!loginService.empty()) overrides["AuthUrl"] = loginService;
    std::optional<varnothsdk::UserInfo> sdkAccount;
    if (!sdkAccountFile.empty()) {
        std::ifstream in(sdkAccountFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string problem = "it cannot be read";
        if (in) sdkAccount = varnothsdk::SdkStandIn::readAccount(text.str(), &problem);
        if (!sdkAccount) {
            engine::Log::error("gameclient: the SDK account file is not used: {}", problem);
            return 2;
        }
    }

    engine::Runtime runtime;
    // The SDK stand-in's configuration values and account, and the login service over the
    // application's document (the token is never logged).
    varnothsdk::SdkStandIn::Settings& sdk = varnothsdk::SdkStandIn::startupSettings();
    sdk.configOverrides = overrides;
    if (sdkAccount) {
        sdk.account = std::move(*sdkAccount);
        sdk.accountGiven = true;
        engine::Log::info("gameclient: the SDK account is user {}", sdk.account.uid);
    }
    if (!loginService.empty()) VersionManager::localDocumentOverrides()["AuthUrl"] = loginService;
    for (const auto& [key, value] : overrides)
        engine::Log::info("gameclient: the platform value {} is set", key);
    if (!caFile.empty()) {
        net::HttpMaker::options().caFile = caFile;
        engine::WebRequest::defaults().caFile = caFile;
    }
    if (!data.empty()) engine::AppPaths::current().setPersistentDataPath(data);
    if (!appRoot.empty()) engine::AppPaths::current().setStreamingAssetsPath(appRoot);
    runtime.time().setTargetFrameRate(fps);
    if (seed) engine::Random::shared().seed(*seed);
    // Without --frames the road has its time limit to end the fight.
    if (road && !framesGiven)
        frames =
            fixedStep > 0 ? static_cast<int>(std::ceil(timeLimit / fixedStep)) : fps * timeLimit;
    if (fixedStep > 0)
        engine::Log::info("gameclient: {} frames of {:.4f} s", frames, fixedStep);
    else
        engine::Log::info("gameclient: {} frames at {} fps", frames, fps);
    // The whole start-up: every service, the SDK, and the login flow from its first state; a
    // scene alone starts offline as the editors do, without the login flow.
    const bool editor = sceneId && host.empty() && !road;
    int framesRun = 0;
    if (editor) {
        EditorStart::Start(*sceneId);
    } else {
        // The engine's start: the first scene, whose entry runs the start-up sequence as it
        // starts, in the first frame.
        if (!MainEntry::LoadFirstScene()) return 1;
        runtime.world().step(fixedStep > 0 ? fixedStep : 1.0 / fps);
        framesRun = 1;
    }
    if (!host.empty() || sceneId) {
        auto scripts = std::make_shared<LoggedScripts>();
        script::CSHelper::Implement(scripts);
        script::ScriptMsgHelper::Implement(scripts);
    }
    if (sceneId && !editor) foundation::TimeManager::startRoutine(enterScene(*sceneId));
    if (road) {
        RoadDriver::install({account, std::move(password)}, framesGiven);
    }
    if (!host.empty()) {
        net::Client::isLog() = true;
        GameServerNetController::connectToGameServer({host, port});
    }
    const int framesLeft = frames > framesRun ? frames - framesRun : 0;
    if (fixedStep > 0) {
        FramePacer pacer(runtime, runtime.clock(), fixedStep);
        for (int i = 0; i < framesLeft && !runtime.quitRequested(); ++i) pacer.frame();
    } else {
        runtime.run(framesLeft);
    }
    if (road && !framesGiven && !runtime.quitRequested()) {
        if (RoadDriver* driver = RoadDriver::existing()) {
            driver->say("stopped at step \"" + driver->waitingFor() + "\" (the last reached: \"" +
                        RoadDriver::stepName(driver->reached()) + "\")");
            driver->say("summary: " + driver->summary());
        }
        engine::Log::error("gameclient: the road did not end the fight in time");
        return 1;
    }
    if (!host.empty()) {
        GameServerNetController::endHeartBeat();
        net::Client::Instance().Close();
    }
    engine::Log::info("gameclient: ran {} frames in {:.3f} s", runtime.time().frameCount(),
                      runtime.time().realtimeSinceStartup());
    // The application asked to quit (the back key, a script): its exit code is the program's.
    return runtime.quitRequested() ? runtime.exitCode() : 0;
}
