#include "boot/Downloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "boot/VersionManager.h"
#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"

namespace {

using namespace std::chrono_literals;
using Unit = Downloader::DownloadUnit;
using Clock = std::chrono::steady_clock;

enum class JobResult { Success, Failure, Cancelled };

// The downloader's state in this runtime. The flags are written by the main thread and read
// by the workers (and the reverse at the end of a batch); the tries left belong to the batch
// worker. Ending the runtime stops the workers and waits for them.
struct State {
    std::atomic<std::int64_t> _MaxSpeed{Downloader::kDefaultMaxSpeed};
    std::atomic<bool> _Cancelled{false};
    std::atomic<bool> Paused{false};
    std::atomic<bool> isDownloading{false};
    std::atomic<bool> isPause{false};
    int MaxTryTime = Downloader::kMaxTryTime;
    Downloader::Hooks hooks;
    std::thread _dowloadThread;
    std::thread singleThread;
    // What the workers read of the runtime, taken on the main thread: the workers never look
    // a singleton up themselves.
    std::string cacheRoot;
    bool showLog = false;
    std::map<std::string, ResourceStateObj>* states = nullptr;
    std::mutex* statesLock = nullptr;

    // The state table is made first, so that it is gone only after the workers have ended.
    State()
        : states(&VersionManager::resourceStateList()),
          statesLock(&VersionManager::resourceStateLock()) {}

    // Before a worker starts.
    void takeRuntimeValues() {
        cacheRoot = foundation::CommonUtils::persistentDataPath();
        showLog = foundation::Global::Instance().showDownloadLog;
    }

    ~State() {
        _Cancelled.store(true);
        Paused.store(false);
        if (_dowloadThread.joinable()) _dowloadThread.join();
        if (singleThread.joinable()) singleThread.join();
    }
};

State& st() {
    return engine::perRun<State>();
}

Clock::time_point now(const State& s) {
    return s.hooks.now ? s.hooks.now() : Clock::now();
}

void sleepFor(const State& s, std::chrono::milliseconds span) {
    if (s.hooks.sleep) {
        s.hooks.sleep(span);
    } else {
        std::this_thread::sleep_for(span);
    }
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The name's entry in the resource state table becomes Local; a name the table no longer
// holds is not added.
void markLocal(State& s, const std::string& name) {
    std::lock_guard lock(*s.statesLock);
    if (auto it = s.states->find(name); it != s.states->end())
        it->second.state = ResourceState::Local;
}

// Whether the temporary file holds the expected bytes.
bool matches(const std::string& path, const std::string& md5) {
    const auto actual = engine::Files::md5File(path);
    return actual && *actual == lower(md5);
}

// Moves the checked temporary file over the real one.
bool install(State& s, const std::string& temp, const std::string& real, const std::string& name) {
    std::string error;
    const auto slash = real.find_last_of('/');
    if (!engine::Files::createDirectories(real.substr(0, slash), &error) ||
        !engine::Files::move(temp, real, &error)) {
        engine::Log::error("----cannot store {}: {}", name, error);
        return false;
    }
    markLocal(s, name);
    return true;
}

// One job: the unit's file fetched through its temporary file, paced to the speed limit.
JobResult runJob(State& s, const Unit& unit, const Downloader::FileProgress& progress,
                 const Downloader::UnitError& onError) {
    const std::int64_t speed = s._MaxSpeed.load();
    const std::int64_t readsPerSecond = speed / Downloader::oneReadLen;
    const std::chrono::milliseconds pace(readsPerSecond == 0 ? 0 : 1000 / readsPerSecond);
    if (s.showLog) engine::Log::info("----_MaxSpeed:{}       saveName:{}", speed, unit.saveName);

    // A name from the server stays inside the cache root, or the job is refused.
    if (!VersionManager::isSafeListedName(unit.saveName)) {
        engine::Log::error("----refused download name {}", unit.saveName);
        return JobResult::Failure;
    }
    const std::string real = s.cacheRoot + unit.saveName;
    const std::string temp = s.cacheRoot + "download/" + unit.saveName + ".temp";

    if (auto length = engine::Files::length(real)) {
        if (progress) progress(*length, *length);
        return JobResult::Success;
    }

    std::string error;
    engine::Files::remove(temp);
    engine::FileWriter file;
    if (!engine::Files::createDirectories(temp.substr(0, temp.find_last_of('/')), &error) ||
        !file.open(temp, engine::FileWriter::Mode::Create, &error)) {
        engine::Log::error("----cannot write {}: {}", temp, error);
        return JobResult::Failure;
    }
    if (s.showLog)
        engine::Log::info("downUrl: {}", engine::HttpClient::addressForLog(unit.downUrl));

    engine::HttpRequestSpec spec;
    spec.url = unit.downUrl;
    // A paused job holds its connection for as long as the pause lasts; a silent peer ends
    // it after the read/write time-out.
    spec.timeout = 0ms;
    spec.connectTimeout = std::chrono::milliseconds(Downloader::TimeOutWait);
    spec.stallTimeout = std::chrono::milliseconds(Downloader::ReadWriteTimeOut);
    // The file list's size bounds what is taken, whatever the server announces or sends.
    spec.maxBodyBytes = std::max<std::int64_t>(unit.size, 1);

    std::int64_t contentLength = -1;
    std::int64_t received = 0;
    std::string webFailure;
    std::optional<JobResult> result;
    std::vector<char> piece;
    piece.reserve(static_cast<std::size_t>(Downloader::oneReadLen));
    Clock::time_point readStart = now(s);

    // One read of the body: paced, then written; false ends the transfer.
    auto takePiece = [&]() -> bool {
        const auto took = now(s) - readStart;
        if (took < pace)
            sleepFor(s, std::chrono::duration_cast<std::chrono::milliseconds>(pace - took));
        if (s._Cancelled.load()) {
            result = JobResult::Cancelled;
            return false;
        }
        while (s.Paused.load() && !s._Cancelled.load()) sleepFor(s, 10ms);
        if (s._Cancelled.load()) {
            result = JobResult::Cancelled;
            return false;
        }
        const bool full = s.hooks.failWrite && s.hooks.failWrite(unit.saveName);
        if (full || !file.write(piece.data(), piece.size(), &error)) {
            engine::Log::error("----cannot write {}: {}", temp,
                               full ? "No space left on device" : error);
            result = JobResult::Failure;
            return false;
        }
        received += static_cast<std::int64_t>(piece.size());
        piece.clear();
        if (received >= contentLength) {
            if (!file.close(&error)) {
                engine::Log::error("----cannot write {}: {}", temp, error);
                result = JobResult::Failure;
                return false;
            }
            if (engine::Files::exists(real)) {
                engine::Files::remove(temp);
                engine::Log::info("----直接忽略，删掉下载的    {}", unit.saveName);
            } else if (!matches(temp, unit.md5)) {
                result = JobResult::Failure;
                return false;
            } else if (!install(s, temp, real, unit.saveName)) {
                result = JobResult::Failure;
                return false;
            }
            result = JobResult::Success;
        }
        if (progress) progress(received, contentLength);
        readStart = now(s);
        return true;
    };

    engine::HttpTransferHooks transfer;
    transfer.cancel = &s._Cancelled;
    transfer.answer = [&](long status, std::int64_t length) {
        if (status < 200 || status >= 300) {
            webFailure =
                "HTTP " + std::to_string(status) + " " + engine::HttpClient::statusName(status);
            return false;
        }
        if (length > unit.size) {
            webFailure =
                fmt::format("the answer announces {} bytes, the list says {}", length, unit.size);
            return false;
        }
        contentLength = length;
        // Without a length the body is not read: only an empty file can match.
        return contentLength >= 1;
    };
    transfer.body = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t n =
                std::min(size, static_cast<std::size_t>(Downloader::oneReadLen) - piece.size());
            piece.insert(piece.end(), data, data + n);
            data += n;
            size -= n;
            if (piece.size() == static_cast<std::size_t>(Downloader::oneReadLen) && !takePiece())
                return false;
        }
        return true;
    };
    const engine::HttpResponse response = engine::HttpClient::perform(spec, transfer);

    if (!result && webFailure.empty() && contentLength >= 1 && response.answered() &&
        !piece.empty())
        takePiece();
    if (!result && webFailure.empty() && contentLength < 1 && response.answered()) {
        file.close();
        if (engine::Files::exists(real)) {
            engine::Files::remove(temp);
            result = JobResult::Success;
        } else {
            result = matches(temp, unit.md5) && install(s, temp, real, unit.saveName)
                         ? JobResult::Success
                         : JobResult::Failure;
        }
        if (progress) progress(0, contentLength);
    }
    file.close();
    if (!result && s._Cancelled.load()) result = JobResult::Cancelled;
    if (!result) {
        // The connection, a time-out, an error status or a body cut short.
        if (onError) onError(unit);
        engine::Log::error("下载出错：{}", webFailure.empty() ? response.error : webFailure);
        result = JobResult::Failure;
    }
    // A failed try leaves nothing behind; a stopped one keeps its part for the next try to
    // delete.
    if (*result == JobResult::Failure) engine::Files::remove(temp);
    return *result;
}

void runBatch(State& s, std::vector<Unit> units, Downloader::BatchProgress progress,
              Downloader::UnitError onError) {
    std::int64_t total = 0;
    for (const Unit& u : units) total += u.size;
    std::int64_t done = 0;
    std::deque<Unit> queue(units.begin(), units.end());
    s.MaxTryTime = Downloader::kMaxTryTime;
    while (!queue.empty()) {
        const Unit unit = queue.front();
        queue.pop_front();
        std::int64_t current = 0;
        const JobResult result = runJob(
            s, unit,
            [&](std::int64_t cur, std::int64_t) {
                current = cur;
                if (progress) progress(cur + done, total, unit);
            },
            onError);
        if (result == JobResult::Failure) {
            engine::Log::info("---- download have error:URL={0}  MD5={1}",
                              engine::HttpClient::addressForLog(unit.downUrl), unit.md5);
            --s.MaxTryTime;
            queue.push_back(unit);
        } else if (result == JobResult::Success) {
            s.MaxTryTime = Downloader::kMaxTryTime;
            done += current;
        }
        if (s._Cancelled.load()) break;
        if (s.MaxTryTime <= 0) {
            // The tries are spent: one last error for the unit, and the batch ends as a stop.
            engine::Log::error("---- download gave up:URL={0}",
                               engine::HttpClient::addressForLog(unit.downUrl));
            if (onError) onError(unit);
            break;
        }
    }
    s._Cancelled.store(true);
    s.isDownloading.store(false);
    s.Paused.store(false);
    s.isPause.store(false);
}

class ThreadedDownloader : public DownloaderImplement {
public:
    bool IsDownloading() const override { return st().isDownloading.load(); }
    void PauseDownload() override {
        State& s = st();
        if (s._Cancelled.load()) return;
        s.Paused.store(true);
        s.isDownloading.store(false);
        s.isPause.store(true);
    }
    void StopDownload() override {
        engine::Log::info("----StopDownload");
        State& s = st();
        s._Cancelled.store(true);
        s.isDownloading.store(false);
        s.Paused.store(false);
        s.isPause.store(false);
    }
};

}  // namespace

void Downloader::BatchDownload(std::vector<DownloadUnit> units, BatchProgress progress,
                               UnitError error) {
    State& s = st();
    if (s.isDownloading.load() || s.isPause.load()) return;
    // A stopped worker may not have reached its next check yet: it ends first, so that it
    // never runs on beside the new one.
    if (s._dowloadThread.joinable()) {
        s._Cancelled.store(true);
        s._dowloadThread.join();
    }
    s.takeRuntimeValues();
    s._Cancelled.store(false);
    s.isDownloading.store(true);
    s._dowloadThread = std::thread([&s, units = std::move(units), progress = std::move(progress),
                                    error = std::move(error)]() mutable {
        runBatch(s, std::move(units), std::move(progress), std::move(error));
    });
}

void Downloader::SingleDownload(DownloadUnit unit, FileProgress progress, UnitError error) {
    State& s = st();
    if (s.singleThread.joinable()) s.singleThread.join();
    s.takeRuntimeValues();
    s._Cancelled.store(false);
    s.singleThread = std::thread([&s, unit = std::move(unit), progress = std::move(progress),
                                  error = std::move(error)] { runJob(s, unit, progress, error); });
}

void Downloader::SetMaxSpeed(std::int64_t bytesPerSecond) {
    st()._MaxSpeed.store(bytesPerSecond);
}

void Downloader::ResumeDownload() {
    State& s = st();
    s.Paused.store(false);
    s.isDownloading.store(true);
    s.isPause.store(false);
}

bool Downloader::IsPause() {
    return st().isPause.load();
}

std::optional<std::int64_t> Downloader::GetWebFileSize(const std::string& url) {
    engine::HttpRequestSpec spec;
    spec.url = url;
    spec.timeout = std::chrono::milliseconds(TimeOutWait);
    spec.stallTimeout = std::chrono::milliseconds(ReadWriteTimeOut);
    std::optional<std::int64_t> length;
    engine::HttpTransferHooks transfer;
    transfer.answer = [&length](long status, std::int64_t contentLength) {
        if (status >= 200 && status < 300) length = contentLength;
        return false;  // the length is all that is wanted
    };
    engine::HttpClient::perform(spec, transfer);
    return length;
}

std::shared_ptr<DownloaderImplement> Downloader::threadedImplementation() {
    return std::make_shared<ThreadedDownloader>();
}

Downloader::Hooks& Downloader::hooks() {
    return st().hooks;
}
