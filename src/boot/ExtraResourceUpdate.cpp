// The extra resource update: a second file list on the extra resource server, taken in while
// the game runs when the scripts ask for it. When it names files to fetch, the game lets go
// of its views, scene and asset packages, stores the files, and is rebuilt on them.
#include <fmt/format.h>

#include <optional>
#include <string>

#include "boot/StartupFailure.h"
#include "boot/UpdateSteps.h"
#include "boot/VersionManager.h"
#include "combat/SkillResourcesManager.h"
#include "data/CDataMgr.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneDataManager.h"
#include "ui/AbstractUIManager.h"
#include "ui/UILoadingPanel.h"

namespace {

using updatesteps::progress;

constexpr const char* kServerView = "ServerView";

struct ExtraUpdate {
    std::string filesStr;
    DownloadCommon results;
    // An update runs (from the list request to its end): its check and its queue are not
    // to be started over from under it.
    bool running = false;
};

ExtraUpdate& extra() {
    return engine::perRun<ExtraUpdate>();
}

// Clears the running mark when the update's routine ends, however it ends.
struct RunningMark {
    RunningMark() { extra().running = true; }
    ~RunningMark() { extra().running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

// The extra folder: the extra resource base and the platform folder.
std::string extraFolder() {
    return fmt::format("{0}/{1}/", foundation::Global::Instance().extraResourceURL,
                       foundation::CommonUtils::platformName());
}

void callGameManager(const std::string& function, const script::ScriptArgs& args = {}) {
    foundation::CommonUtils::CallMethod("GameManager", function, args);
}

// The list could not be had or checked: the game stays as it was.
void showCheckFailure() {
    updatesteps::show(
        ui::DialogShowType::OK, "안내", "검사 실패. 다시 시도해주세요.",
        [] { updatesteps::hideLoading(); }, [] { updatesteps::hideLoading(); });
}

// A file failed: start over from the list, or quit.
void showDownloadFailure() {
    updatesteps::show(
        ui::DialogShowType::OK_Cancel, "안내", "다운로드 오류. 다시 시도해주세요.",
        [] {
            updatesteps::hideLoading();
            VersionManager::RequestUpdateExtraResource();
        },
        updatesteps::quit);
}

}  // namespace

std::string& VersionManager::extraServerFilesStr() {
    return extra().filesStr;
}

DownloadCommon& VersionManager::downloadComObj() {
    return extra().results;
}

void VersionManager::RequestUpdateExtraResource() {
    foundation::TimeManager::startRoutine(UpdateExtraResource());
}

engine::Routine VersionManager::UpdateExtraResource() {
    if (extra().running) {
        engine::Log::warn("----UpdateExtraResource: an extra update is running already");
        co_return;
    }
    const RunningMark mark;
    if (ui::UILoadingPanel* panel = updatesteps::loading()) panel->Show();
    progress(0.0f, "버전 정보 검토 중. 잠시만 기다려주세요.");
    const std::string url = extraFolder() + "files.txt?" + updatesteps::unixSeconds();
    auto request = engine::WebRequest::get(url, updatesteps::kMaxFileListBytes);
    while (!request->isDone()) co_await engine::nextFrame();
    // A status outside 2xx is an error of the request; an answer that is no list fails too.
    std::string body;
    std::optional<VersionInfo> list = updatesteps::listOf(*request, url, body);
    if (!list) {
        request->dispose();
        showCheckFailure();
        co_return;
    }
    extraServerFilesStr() = std::move(body);
    serverVersion() = std::move(list);
    DownloadCommon& results = downloadComObj();
    CheckUpdate(results);
    while (isProcessing().load(std::memory_order_acquire)) co_await engine::waitSeconds(0.2f);
    if (checkFailed().load(std::memory_order_relaxed)) {
        // A check that did not run to its end leaves no queue to start from.
        request->dispose();
        showCheckFailure();
        co_return;
    }
    engine::Log::info("serverFilePath = {}updateTotalSize = {}",
                      engine::HttpClient::addressForLog(url), results.updateTotalSize);
    request->dispose();
    if (results.updateTotalSize > 0.0f) {
        progress(0.0f, "업데이트 준비");
        co_await DownloadExtraResource();
    } else {
        updatesteps::hideLoading();
        callGameManager("OnExtraResourceUpdateFinish");
    }
}

engine::Routine VersionManager::DownloadExtraResource() {
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance()) views->DestoryAll();
    scene::LevelManager::Instance().UnloadScene();
    engine::Log::info("----DownloadExtraResource    UnloadAllAssetBundle");
    AssetBundleManager::UnloadAllAssetBundle();
    co_await engine::nextFrame();

    DownloadCommon& results = downloadComObj();
    std::deque<ResPackage>& queue = results.updateQueue;
    const double total = results.updateTotalSize;
    engine::Log::info("업데이트 파일 수{0}. 사이즈 {1}", queue.size(), total);
    progress(0.0f, "리소스 업데이트 중");
    double done = 0.0;
    const std::string folder = extraFolder();
    while (!queue.empty()) {
        const ResPackage pkg = queue.front();
        queue.pop_front();
        bool stored = false;
        co_await updatesteps::fetchFile(folder + pkg.name + "?" + updatesteps::unixSeconds(), pkg,
                                        done, total, &stored);
        if (!stored) {
            // The file stays due; those stored before it are Local for the next check.
            showDownloadFailure();
            co_return;
        }
        done += pkg.size;
    }
    // Every file is stored: now the cache's list may name the extra list's version.
    if (!CreateFile("files.txt", extraServerFilesStr())) {
        showDownloadFailure();
        co_return;
    }
    if (const auto& server = serverVersion()) {
        curVersion() = server->curVersion;
        curAppCheckVersion() = server->appCheckVersion;
    }
    co_await LoadLocalVersion();

    progress(0.85f, "재실행 중");
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance())
        views->CloseView(kServerView);
    engine::Log::info("----DownloadExtraResource    initGameContext");
    co_await initGameContext();
    if (!combat::SkillResourcesManager::getInstance().isComplete) co_return;

    progress(0.95f, "게임을 다시 시작하는 중");
    callGameManager("GameStart");
    if (const std::string& list = GetServerList(); !list.empty())
        callGameManager("SetServerList", {list});
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance())
        views->OpenView(kServerView, {});
    updatesteps::hideLoading();
    callGameManager("OnExtraResourceUpdateFinish");
}

engine::Routine VersionManager::initGameContext() {
    engine::Log::info("----initGameContext    Initialize");
    ResourceManager::instance();  // its per-frame step drives the package loads
    if (auto manifest = ResourceManager::Initialize())
        while (!manifest->IsDone()) co_await engine::nextFrame();
    co_await ResourceManager::instance().PreLoad();

    engine::Log::info("----initGameContext    InitAllTpl");
    data::CDataMgr::InitAllTpl();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();

    engine::Log::info("----initGameContext    SkillExecutor");
    combat::SkillResourcesManager& skills = combat::SkillResourcesManager::getInstance();
    skills.isComplete = false;
    skills.loadConfig();
    while (!skills.isComplete && !skills.loadFailed) co_await engine::nextFrame();
    if (!skills.isComplete) {
        // The new files hold no readable skill data: the game cannot go on on them.
        engine::Log::error("the skill data did not load: {}", skills.loadError);
        StartupFailure::fatal("오류", StartupFailure::kScriptText);
        co_return;
    }

    ui::AbstractUIManager* views = ui::AbstractUIManager::instance();
    engine::Log::info("----initGameContext    提前载入必要lua文件");
    if (views) co_await views->PreLoadLuaBundle();
    engine::Log::info("----initGameContext    ReInit");
    if (views) views->ReInit();
    engine::Log::info("----initGameContext    AbstractUIManager.instance.PreLoad");
    if (views) co_await views->PreLoad();
    engine::Log::info("----initGameContext    SceneDataManager.PreLoad");
    co_await scene::SceneDataManager::PreLoad();
}
