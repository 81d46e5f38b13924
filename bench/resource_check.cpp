// The resource check of a server file list of 5,000 entries against a cache of 5,000 files:
// without a cache list every cached file is hashed (the first start after an install), with
// one only the tables are compared. The reference is MD5 of the same files read from disk:
// the check should cost little beyond the hashing it must do.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "boot/VersionManager.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 5000;
constexpr std::size_t kFileBytes = 4096;

// A cache folder of kFiles files under a runtime, and the server list naming them.
class CacheSet {
public:
    CacheSet() {
        engine::Log::setConsoleEnabled(false);
        root_ = fs::temp_directory_path() / ("gc-bench-check-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "app");
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AppPaths::current().setStreamingAssetsPath((root_ / "app").string());
        engine::AppPaths::current().setPersistentDataPath((root_ / "data").string());
        const fs::path cache = root_ / "data" / "Android";
        std::string list = "Android|1.0.0.2\n";
        std::string bytes(kFileBytes, '\0');
        for (int i = 0; i < kFiles; ++i) {
            for (std::size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<char>((i * 31 + b * 7) & 0xff);
            const std::string name = "pkg/" + std::to_string(i % 50) + "/file" + std::to_string(i);
            fs::create_directories((cache / name).parent_path());
            std::ofstream(cache / name, std::ios::binary) << bytes;
            paths_.push_back((cache / name).string());
            list +=
                engine::Files::md5Hex(bytes) + "|" + name + "|" + std::to_string(kFileBytes) + "\n";
        }
        listText_ = list;
        VersionManager::serverVersion() = VersionManager::LoadResPackageList(list);
    }
    ~CacheSet() {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::vector<std::string>& paths() const { return paths_; }
    fs::path cacheList() const { return root_ / "data" / "Android" / "files.txt"; }
    const std::string& listText() const { return listText_; }

private:
    fs::path root_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::string> paths_;
    std::string listText_;
};

CacheSet& cacheSet() {
    static CacheSet set;
    return set;
}

void BM_CheckHashingTheCache(benchmark::State& state) {
    CacheSet& set = cacheSet();
    fs::remove(set.cacheList());
    std::deque<ResPackage> queue;
    float total = 0;
    for (auto _ : state) {
        VersionManager::localResourceMD5List().clear();
        if (!VersionManager::CheckUpdateInThread(queue, total) || !queue.empty())
            state.SkipWithError("the check failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CheckHashingTheCache)->Unit(benchmark::kMillisecond);

void BM_Md5OfTheSameFiles(benchmark::State& state) {
    CacheSet& set = cacheSet();
    for (auto _ : state) {
        for (const std::string& path : set.paths())
            benchmark::DoNotOptimize(engine::Files::md5File(path));
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Md5OfTheSameFiles)->Unit(benchmark::kMillisecond);

void BM_CheckWithACacheList(benchmark::State& state) {
    CacheSet& set = cacheSet();
    std::ofstream(set.cacheList(), std::ios::binary) << set.listText();
    auto& table = VersionManager::localResourceMD5List();
    table.clear();
    for (const auto& [name, pkg] : VersionManager::serverVersion()->files) table[name] = pkg.MD5;
    std::deque<ResPackage> queue;
    float total = 0;
    for (auto _ : state) {
        if (!VersionManager::CheckUpdateInThread(queue, total) || !queue.empty())
            state.SkipWithError("the check failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CheckWithACacheList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        if (!reporter.has("BM_CheckHashingTheCache") || !reporter.has("BM_Md5OfTheSameFiles"))
            return;
        std::printf("\n%d files of %zu bytes\n", kFiles, kFileBytes);
        std::printf("  check hashing the cache, per file:   %8.2f us\n",
                    t["BM_CheckHashingTheCache"] / kFiles / 1000.0);
        std::printf("  MD5 of the same file, per file:      %8.2f us\n",
                    t["BM_Md5OfTheSameFiles"] / kFiles / 1000.0);
        if (reporter.has("BM_CheckWithACacheList"))
            std::printf("  check with a cache list, per file:   %8.2f us\n",
                        t["BM_CheckWithACacheList"] / kFiles / 1000.0);
        reporter.ratio("  check hashing the cache / MD5 of the same files",
                       "BM_CheckHashingTheCache", "BM_Md5OfTheSameFiles");
    });
}
