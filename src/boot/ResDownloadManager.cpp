#include "boot/ResDownloadManager.h"

#include <fmt/format.h>

#include "boot/StartupFailure.h"
#include "boot/UpdateSteps.h"
#include "boot/VarnothSDK.h"
#include "combat/SkillResourcesManager.h"
#include "data/CDataMgr.h"
#include "data/PropertySymbolInit.h"
#include "engine/Application.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/EventDefine.h"
#include "foundation/Global.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "scene/SceneDataManager.h"
#include "script/IScriptEngine.h"
#include "ui/AbstractUIManager.h"
#include "ui/IDialogPanel.h"
#include "ui/UILoadingPanel.h"

namespace {

using updatesteps::loading;
using updatesteps::mib;
using updatesteps::progress;
using updatesteps::quit;
using updatesteps::show;
using updatesteps::unixSeconds;

void Handle_ChooseServer_OnLeave(foundation::QVSimulationObject*,
                                 const foundation::QVEventPack<foundation::QVGameEvent>&) {}

void listenChooseServerLeave() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        "ChooseServer_OnLeave",
        foundation::QVGameEventManager::Handler(&Handle_ChooseServer_OnLeave));
}

bool truthy(const std::string& text) {
    return updatesteps::lower(text) == "true";
}

}  // namespace

ResDownloadManager& ResDownloadManager::Instance() {
    struct Holder {
        ResDownloadManager manager;
        Holder() { listenChooseServerLeave(); }
    };
    return engine::perRun<Holder>().manager;
}

void ResDownloadManager::Init() {
    listenChooseServerLeave();
}

void ResDownloadManager::StartCheckVersion() {
    foundation::TimeManager::startRoutine(Instance().CheckVersion());
}

void ResDownloadManager::EnterGame() {
    EnterGameDelegate().fire();
    foundation::TimeManager::startRoutine(InitGame());
}

void ResDownloadManager::GetServerList() {
    const std::string& list = VersionManager::GetServerList();
    if (list.empty()) return;
    script::ScriptArgs args;
    args.emplace_back(list);
    foundation::CommonUtils::CallMethod("GameManager", "SetServerList", args);
}

void ResDownloadManager::Send_GE_RequestAuth() {
    foundation::QVGameEventManager::Instance().fireEvent(nullptr, "ServerStart");
}

void ResDownloadManager::trace(const std::string& step) {
    if (const auto& hook = InitGameTrace()) hook(step);
}

void ResDownloadManager::showEndMsgBox() {
    show(
        ui::DialogShowType::OK, "오류", "네트워크 오류 검사 중. 잠시 후 다시 시도해주세요.",
        [] { engine::Application::Quit(StartupFailure::kExitCode); },
        [] { engine::Application::Quit(StartupFailure::kExitCode); });
}

void ResDownloadManager::showNetworkFailure() {
    if (reRryTime < 1) {
        showEndMsgBox();
        return;
    }
    show(
        ui::DialogShowType::OK_Cancel, "오류", "네트워크 오류. 터치해서 재접속합니다.",
        [this] {
            --reRryTime;
            foundation::TimeManager::startRoutine(CheckVersion());
        },
        quit);
}

void ResDownloadManager::showDownloadFailure() {
    if (reRryTime < 1) {
        showEndMsgBox();
        return;
    }
    show(
        ui::DialogShowType::OK_Cancel, "안내", "다운로드 오류. 터치해서 다시 시도합니다.",
        [this] { foundation::TimeManager::startRoutine(CheckVersion()); }, quit);
}

engine::Routine ResDownloadManager::CheckVersion() {
    foundation::Global& g = foundation::Global::Instance();
    if (engine::Object* warning = engine::Object::find("Warning")) engine::Object::destroy(warning);
    {
        const std::string picture =
            foundation::CommonUtils::getAssetNameMixName(std::string("Loading/loading0.jpg"))
                .value_or(std::string());
        auto load = ResourceManager::DoLoadLogoForLua(picture, [](engine::AssetPtr asset) {
            auto texture = std::dynamic_pointer_cast<const engine::Texture>(asset);
            if (ui::UILoadingPanel* panel = loading(); panel && texture)
                panel->SetLoadingTexture(texture);
        });
        co_await std::move(load);
    }
    progress(0.0f, "로컬 리소스 검토 중. 잠시만 기다려주세요.");

    if (!g.UpdateMode) {
        engine::ScriptLog::info("CheckVersion not update");
        if (!foundation::Global::isIosCheckVersion()) co_await VersionManager::ClearCache();
        EnterGame();
        co_return;
    }

    const std::string url = foundation::Global::resServerUrl() + "files.txt?" + unixSeconds();
    if (g.showDownloadLog) engine::Log::info("{}", url);
    auto request = engine::WebRequest::get(url, updatesteps::kMaxFileListBytes);
    while (!request->isDone()) co_await engine::nextFrame();
    // A status outside 2xx is an error of the request; an answer that is no list fails too.
    std::string body;
    std::optional<VersionInfo> server = updatesteps::listOf(*request, url, body);
    if (!server) {
        request->dispose();
        showNetworkFailure();
        co_return;
    }
    reRryTime = 3;
    _serverFilesStr = std::move(body);
    VersionManager::serverVersion() = std::move(server);
    const VersionInfo& serverVersion = *VersionManager::serverVersion();
    const std::string localCur =
        VersionManager::localVersion() ? VersionManager::localVersion()->curVersion : "";

    if (g.gameMode == foundation::Global::GameMode::Debug &&
        VersionManager::CompareVersion(serverVersion.curVersion, localCur) < 0)
        co_await VersionManager::ClearCache();

    const std::string localApp =
        VersionManager::localVersion() ? VersionManager::localVersion()->appCheckVersion : "";
    if (VersionManager::CompareVersion(serverVersion.appCheckVersion, localApp) > 0) {
        const std::string version = serverVersion.appCheckVersion;
        const std::string appUrl = g.appResourceSerUrl;
        auto update = [version, appUrl] {
            varnothsdk::VarnothSDK::getInstance().RequestAppUpdate(version, "true", appUrl);
        };
        show(ui::DialogShowType::OK, "提示", "检测到新版本，请前往下载！", update, update);
        request->dispose();
        co_return;
    }

    VersionManager::CheckUpdate(downloadComObj);
    while (VersionManager::isProcessing().load(std::memory_order_acquire))
        co_await engine::waitSeconds(0.2f);
    if (VersionManager::checkFailed().load(std::memory_order_relaxed)) {
        // A check that did not run to its end leaves no queue to start from.
        request->dispose();
        showDownloadFailure();
        co_return;
    }
    co_await VersionManager::CheckBGQueue();

    const std::string nowLocal =
        VersionManager::localVersion() ? VersionManager::localVersion()->curVersion : "";
    const bool allowed = VersionManager::CompareVersion(serverVersion.curVersion, nowLocal) >= 0;
    if (g.showDownloadLog)
        engine::Log::info("serverVersion = {}  localVersion = {}  isupdate = {}",
                          serverVersion.curVersion, nowLocal, allowed);
    if (downloadComObj.updateTotalSize <= 0.0f || !allowed) {
        engine::ScriptLog::info("无需更新，进入游戏");
        request->dispose();
        EnterGame();
        co_return;
    }
    auto start = [this] {
        progress(0.0f, "업데이트 준비");
        foundation::TimeManager::startRoutine(DownloadResPackage());
    };
    const bool onWifi = engine::Application::current().internetReachability ==
                        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    if (onWifi && truthy(varnothsdk::VarnothSDK::getInstance().GetConfigValue("updateWithoutAsking",
                                                                              "false"))) {
        start();
    } else {
        show(ui::DialogShowType::OK_Cancel, "안내",
             fmt::format("업데이트가 있습니다 {} M, 진행하시겠습니까?",
                         mib(downloadComObj.updateTotalSize)),
             start, quit);
    }
    request->dispose();
}

engine::Routine ResDownloadManager::DownloadResPackage() {
    co_await engine::nextFrame();
    std::deque<ResPackage>& queue = downloadComObj.updateQueue;
    const double total = downloadComObj.updateTotalSize;
    engine::Log::info(" 업데이트 파일 수 {0}, 사이즈 {1}", queue.size(), total);
    progress(0.0f, "리소스 업데이트 중");
    double done = 0.0;
    while (!queue.empty()) {
        const ResPackage pkg = queue.front();
        const std::string url = foundation::Global::resServerUrl() + pkg.name + "?" + unixSeconds();
        if (foundation::Global::Instance().showDownloadLog) engine::Log::info("{}", url);
        bool stored = false;
        co_await updatesteps::fetchFile(url, pkg, done, total, &stored);
        if (!stored) {
            showDownloadFailure();
            co_return;
        }
        reRryTime = 3;
        done += pkg.size;
        queue.pop_front();
    }
    // Every file is stored: now the cache's list may name the new version.
    if (!VersionManager::CreateFile("files.txt", _serverFilesStr)) {
        showDownloadFailure();
        co_return;
    }
    if (const auto& server = VersionManager::serverVersion()) {
        VersionManager::curVersion() = server->curVersion;
        VersionManager::curAppCheckVersion() = server->appCheckVersion;
    }
    co_await VersionManager::LoadLocalVersion();
    progress(0.8f, "악마들이 인간계 침공을 준비하고 있습니다...");
    EnterGame();
}

engine::Routine ResDownloadManager::InitGame() {
    progress(0.8f, "생물구조 분석 중...");
    trace("ResourceManager::Initialize");
    ResourceManager::instance();  // its per-frame step drives the package loads
    if (auto manifest = ResourceManager::Initialize())
        while (!manifest->IsDone()) co_await engine::nextFrame();
    trace("ResourceManager::PreLoad");
    co_await ResourceManager::instance().PreLoad();
    trace("CDataMgr::InitAllTpl");
    data::CDataMgr::InitAllTpl();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();

    combat::SkillResourcesManager& skills = combat::SkillResourcesManager::getInstance();
    if (!skills.isComplete) {
        trace("SkillResourcesManager::loadConfig");
        skills.loadConfig();
        while (!skills.isComplete && !skills.loadFailed) co_await engine::nextFrame();
        if (!skills.isComplete) {
            engine::Log::error("the skill data did not load: {}", skills.loadError);
            StartupFailure::fatal("오류", StartupFailure::kScriptText);
            co_return;
        }
    }

    progress(0.9f, "대천사가 휘하 천사들에게 이야기를 전하고 있습니다...");
    net::QVGameContext* context = net::QVGameContext::Instance();
    const std::shared_ptr<script::IScriptEngine> scripts =
        context != nullptr ? context->ScriptEngine() : nullptr;
    trace("ScriptEngine::Preload");
    if (scripts) co_await scripts->Preload();
    trace("ScriptEngine::Init");
    if (!scripts || !scripts->Init()) {
        StartupFailure::fatal("오류", StartupFailure::kScriptText);
        co_return;
    }

    trace("AbstractUIManager::PreLoad");
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance()) co_await views->PreLoad();
    trace("SceneDataManager::PreLoad");
    co_await scene::SceneDataManager::PreLoad();

    trace("Client::Init");
    net::Client& client = net::Client::Instance();
    client.Init(net::GameServerNetController::messageHandler());
    const net::dNetWorkStateCallBack listener(&net::GameServerNetController::ClientListenNetWork);
    client.UnRegisterNetWorkStateLister(listener);  // start-up may have listened already
    client.RegisterNetWorkStateLister(listener);
    trace("EventDefine::registerActionEvents");
    foundation::EventDefine::registerActionEvents();
    trace("PropertySymbolInit::init");
    data::PropertySymbolInit::init();

    trace("GameManager.GameStart");
    foundation::CommonUtils::CallMethod("GameManager", "GameStart");
    progress(1.0f, "악마들이 인간계 침공을 준비하고 있습니다...");
    if (ui::UILoadingPanel* panel = loading()) co_await panel->IsDone();

    trace("GetServerList");
    GetServerList();
    trace("ServerStart");
    Send_GE_RequestAuth();
}
