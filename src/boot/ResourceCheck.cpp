// The resource check: where a valid copy of each file of the server's list is, on a thread
// of its own, and the download jobs of the split packages it leaves for later.

#include <fmt/format.h>

#include <exception>
#include <thread>

#include "boot/VersionManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "ui/UILoadingPanel.h"

namespace {

const char* stateName(ResourceState state) {
    switch (state) {
        case ResourceState::OTA: return "OTA";
        case ResourceState::Local: return "Local";
        case ResourceState::APP: return "APP";
        case ResourceState::Package: return "Package";
        case ResourceState::Obsolete: return "Obsolete";
    }
    return "?";
}

// Everything the check reads and writes, gathered on the calling thread: the check's own
// thread never looks anything up in the runtime.
struct CheckContext {
    const VersionInfo* server = nullptr;
    const VersionInfo* appList = nullptr;
    std::map<std::string, std::string>* localMD5 = nullptr;
    const std::map<std::string, std::string>* appMD5 = nullptr;
    std::map<std::string, ResourceStateObj>* states = nullptr;
    std::mutex* stateLock = nullptr;
    std::deque<ResPackage>* bgQueue = nullptr;
    std::atomic<bool>* isProcessing = nullptr;
    std::atomic<bool>* failed = nullptr;
    std::atomic<std::int32_t>* cnt = nullptr;
    std::atomic<std::int32_t>* maxNum = nullptr;
    std::string cacheRoot;
    bool log = false;
};

CheckContext gather() {
    CheckContext c;
    c.server = VersionManager::serverVersion() ? &*VersionManager::serverVersion() : nullptr;
    c.appList =
        VersionManager::appVersionInfo() ? &*VersionManager::appVersionInfo() : nullptr;
    c.localMD5 = &VersionManager::localResourceMD5List();
    c.appMD5 = &VersionManager::appResourceMD5List();
    c.states = &VersionManager::resourceStateList();
    c.stateLock = &VersionManager::resourceStateLock();
    c.bgQueue = &VersionManager::bgUpdateQueue();
    c.isProcessing = &VersionManager::isProcessing();
    c.failed = &VersionManager::checkFailed();
    c.cnt = &VersionManager::processCnt();
    c.maxNum = &VersionManager::processMaxNum();
    c.cacheRoot = foundation::CommonUtils::persistentDataPath();
    c.log = foundation::Global::Instance().showDownloadLog;
    return c;
}

ResourceState decide(const CheckContext& c, const std::string& name, const std::string& md5) {
    const auto local = c.localMD5->find(name);
    const auto app = c.appMD5->find(name);
    const bool appMatches = app != c.appMD5->end() && app->second == md5;
    if (local != c.localMD5->end()) {
        if (local->second == md5) return ResourceState::Local;
        return appMatches ? ResourceState::APP : ResourceState::OTA;
    }
    if (app != c.appMD5->end()) return appMatches ? ResourceState::APP : ResourceState::OTA;
    return c.appList != nullptr && c.appList->digests.count(md5) > 0 ? ResourceState::Package
                                                                     : ResourceState::OTA;
}

void runCheck(const CheckContext& c, std::deque<ResPackage>& updateQueue, float& total) {
    // Step 1: files fetched since the last check count as present with their digest.
    {
        std::lock_guard lock(*c.stateLock);
        if (c.log) engine::Log::info("CheckUpdateInThread======{}", c.states->size());
        for (const auto& [name, obj] : *c.states) {
            if (c.log)
                engine::Log::info("CheckUpdateInThread  name：{} state = {}", name,
                                  static_cast<int>(obj.state));
            if (obj.state != ResourceState::Local) continue;
            (*c.localMD5)[name] = obj.md5;
            if (c.log)
                engine::Log::info("add to localResourceMD5List 1  name：{} state = {} MD5 = {}",
                                  name, static_cast<int>(obj.state), obj.md5);
        }
    }
    updateQueue.clear();
    c.bgQueue->clear();
    total = 0.0f;
    {
        std::lock_guard lock(*c.stateLock);
        c.states->clear();
    }
    if (c.server == nullptr) throw std::runtime_error("no server file list");
    c.maxNum->store(static_cast<std::int32_t>(c.server->order.size()));
    c.cnt->store(0);
    const bool haveCacheList = engine::Files::exists(c.cacheRoot + "files.txt");

    // Step 3: each file's state, in the order of the list's lines.
    std::vector<std::string> entered;
    entered.reserve(c.server->order.size());
    for (const std::string& name : c.server->order) {
        const ResPackage& pkg = c.server->files.at(name);
        if (c.log) engine::Log::info("----检查cdn files    name:{}    md5:{}", name, pkg.MD5);
        if (!haveCacheList) {
            const std::string path = c.cacheRoot + name;
            if (engine::Files::exists(path)) {
                std::string why;
                const std::optional<std::string> digest = engine::Files::md5File(path, &why);
                if (!digest) throw std::runtime_error(why);
                (*c.localMD5)[name] = *digest;
                if (c.log) {
                    engine::Log::info("----加入到缓存MD5列表    name:{}    md5:{}", name, *digest);
                    engine::Log::info("add to localResourceMD5List 2  name：{} MD5 = {}", name,
                                      *digest);
                }
            }
        }
        const ResourceState state = decide(c, name, pkg.MD5);
        {
            std::lock_guard lock(*c.stateLock);
            auto [it, added] = c.states->insert_or_assign(
                name, ResourceStateObj{name, pkg.MD5, state, pkg});
            if (!added)
                engine::Log::error("check resourceStateList error: name:{}    md5:{}    state:{}",
                                   name, pkg.MD5, static_cast<int>(state));
            else
                entered.push_back(name);
        }
        if (c.log)
            engine::Log::info("----加入资源状态列表name:{}    md5:{}    state:{}", name, pkg.MD5,
                              stateName(state));
        c.cnt->fetch_add(1);
    }

    // Step 4: what to fetch now and what later, both in the order of the server list.
    for (const std::string& name : entered) {
        ResourceStateObj obj;
        {
            std::lock_guard lock(*c.stateLock);
            obj = c.states->at(name);
        }
        if (obj.state == ResourceState::OTA) {
            const std::string path = c.cacheRoot + name;
            if (engine::Files::exists(path)) {
                engine::Log::info("----CheckUpdateInThread    正常更新：  name = {}", name);
                engine::Files::remove(path);
            }
            updateQueue.push_back(obj.pkg);
            total += static_cast<float>(obj.pkg.size);
        } else if (obj.state == ResourceState::Package) {
            if (c.log) engine::Log::info("----CheckUpdateInThread    加入后台更新： name = {}", name);
            c.bgQueue->push_back(obj.pkg);
        }
    }
}

// The check's thread, joined before the next check starts and when the run ends.
struct CheckThread {
    std::thread thread;
    ~CheckThread() {
        if (thread.joinable()) thread.join();
    }
};

bool checkWith(const CheckContext& c, std::deque<ResPackage>& updateQueue, float& total) {
    bool ok = true;
    try {
        runCheck(c, updateQueue, total);
    } catch (const std::exception& e) {
        ok = false;
        if (c.log) engine::Log::error("检查资源异常: {}", e.what());
    }
    c.failed->store(!ok, std::memory_order_relaxed);
    c.isProcessing->store(false, std::memory_order_release);
    return ok;
}

}  // namespace

std::deque<ResPackage>& VersionManager::bgUpdateQueue() {
    return engine::perRun<std::deque<ResPackage>>();
}

std::vector<Downloader::DownloadUnit>& VersionManager::bgUpdatelist() {
    return engine::perRun<std::vector<Downloader::DownloadUnit>>();
}

bool VersionManager::CheckUpdateInThread(std::deque<ResPackage>& updateQueue,
                                         float& updateTotalSize) {
    return checkWith(gather(), updateQueue, updateTotalSize);
}

void VersionManager::CheckUpdate(DownloadCommon& results) {
    const CheckContext context = gather();
    CheckThread& worker = engine::perRun<CheckThread>();
    if (worker.thread.joinable()) worker.thread.join();
    context.failed->store(false, std::memory_order_relaxed);
    context.isProcessing->store(true, std::memory_order_release);
    worker.thread = std::thread([context, &results] {
        checkWith(context, results.updateQueue, results.updateTotalSize);
    });
}

engine::Routine VersionManager::CheckBGQueue() {
    std::vector<Downloader::DownloadUnit>& jobs = bgUpdatelist();
    std::deque<ResPackage>& queue = bgUpdateQueue();
    jobs.clear();
    const std::size_t maximum = queue.size();
    const foundation::Global& g = foundation::Global::Instance();
    const std::string gameVersion =
        localVersion() ? localVersion()->gameCheckVersion : std::string();
    const std::string base = fmt::format(
        "{0}/{1}/{2}{3}/", g.supplyResourcePath, gameVersion,
        g.inResourceUpdateTestMode ? "Test/" : "", foundation::CommonUtils::platformName());
    while (!queue.empty()) {
        ResPackage pkg = std::move(queue.front());
        queue.pop_front();
        jobs.push_back(Downloader::DownloadUnit{base + pkg.name, pkg.name, pkg.MD5, pkg.size});
        if (ui::UILoadingPanel* panel = ui::UILoadingPanel::instance())
            panel->UpdateProgress(static_cast<float>(jobs.size()) /
                                      static_cast<float>(maximum) * 0.9f,
                                  "正在检查分包资源，请稍后...");
    }
    co_await engine::nextFrame();
    if (ui::UILoadingPanel* panel = ui::UILoadingPanel::instance())
        panel->UpdateProgress(0.0f, "분할 리소스 검토 완료.");
}

bool VersionManager::OnSaveResPackage(std::string_view bytes, const std::string& name) {
    if (bytes.empty()) {
        engine::ScriptLog::error("下载文件失败：{}", name);
        return false;
    }
    if (!CreateFile(name, bytes)) {
        engine::Log::error("存储下载的资源文件失败:{}", name);
        return false;
    }
    std::lock_guard lock(resourceStateLock());
    if (auto it = resourceStateList().find(name); it != resourceStateList().end())
        it->second.state = ResourceState::Local;
    return true;
}
