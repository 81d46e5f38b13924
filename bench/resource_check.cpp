// The resource check of a server file list of 5,000 entries against a cache of 5,000 files:
// without a cache list every cached file is hashed (the first start after an install), with
// one only the tables are compared. The reference is raw Nettle MD5 over the same files, read
// from disk with plain open and read calls: the check should cost little beyond the reading
// and hashing it must do. The ratio is measured in pairs: a check and a pass of the reference
// in turns, the median of the rounds' ratios.

#include <fcntl.h>
#include <nettle/md5.h>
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

// Raw Nettle MD5 of every cached file, read whole with open and read; false when one could
// not be read.
bool rawMd5OfTheFiles(const std::vector<std::string>& paths) {
    static std::uint8_t buffer[64 * 1024];
    bool ok = true;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            ok = false;
            continue;
        }
        md5_ctx ctx;
        md5_init(&ctx);
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            md5_update(&ctx, static_cast<std::size_t>(n), buffer);
        ok = n == 0 && ok;
        ::close(fd);
        std::uint8_t digest[MD5_DIGEST_SIZE];
        md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
        benchmark::DoNotOptimize(digest);
    }
    return ok;
}

void BM_Md5OfTheSameFiles(benchmark::State& state) {
    CacheSet& set = cacheSet();
    for (auto _ : state) {
        if (!rawMd5OfTheFiles(set.paths())) state.SkipWithError("a file could not be read");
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
        std::printf("  raw Nettle MD5 of the same file:     %8.2f us\n",
                    t["BM_Md5OfTheSameFiles"] / kFiles / 1000.0);
        if (reporter.has("BM_CheckWithACacheList"))
            std::printf("  check with a cache list, per file:   %8.2f us\n",
                        t["BM_CheckWithACacheList"] / kFiles / 1000.0);
        // In pairs: a check hashing the cache and a pass of the reference in turns.
        CacheSet& set = cacheSet();
        fs::remove(set.cacheList());
        std::deque<ResPackage> queue;
        float total = 0;
        bool ok = true;
        const bench::Paired p = bench::measurePaired(
            [&] {
                VersionManager::localResourceMD5List().clear();
                ok = VersionManager::CheckUpdateInThread(queue, total) && queue.empty() && ok;
            },
            [&] { ok = rawMd5OfTheFiles(set.paths()) && ok; }, 21);
        std::printf("  in pairs, 21 rounds: rounds %.2fx-%.2fx\n", p.low, p.high);
        bench::printRatio("  check hashing the cache / raw Nettle MD5 of the same files", p.ratio);
        if (!ok) std::printf("  a paired pass failed: its figure means nothing\n");
    });
}
