// The table manager on the real road: the built table package, the resource manager and
// engine frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/CDataMgr.h"
#include "data/tpl/CTplDSymbol.h"
#include "data/tpl/CTplLearnSkill.h"
#include "data/tpl/CTplSkill.h"
#include "data/tpl/CTplSound.h"
#include "data/tpl/TableCatalog.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/CommonUtils.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"

namespace {

namespace fs = std::filesystem;
using namespace data;
using engine::LogCapture;
using engine::LogLevel;

// A fresh runtime whose application package holds a built package set: by default the table
// package with its own manifest.
class TablesThroughResources : public ::testing::Test {
protected:
    // The folder under <build>/content whose packages the application holds.
    virtual const char* packageSet() const { return "table_packages"; }

    // The folders must exist before copy_file, which does not create them, and the packages and
    // both paths must be in place before Initialize brings in the manifest. A fatal failure in
    // SetUp keeps gtest from running the test body, so the tests can count on a loaded manifest.
    void SetUp() override {
        static int counter = 0;
        // Process id and counter keep the folders apart, both between test programs running at
        // once and between tests of one process.
        root_ = fs::temp_directory_path() /
                ("gc-tables-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "app" / "Android");
        fs::create_directories(root_ / "data");
        for (const auto& entry :
             fs::directory_iterator(fs::path(GC_BINARY_DIR) / "content" / packageSet())) {
            if (entry.path().filename() == ".built") continue;
            fs::copy_file(entry.path(), root_ / "app" / "Android" / entry.path().filename());
        }
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AppPaths::current().setStreamingAssetsPath((root_ / "app").string());
        engine::AppPaths::current().setPersistentDataPath((root_ / "data").string());
        ResourceManager::instance();  // its per-frame step drives the package loads
        auto op = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    }
    // The runtime goes first, so nothing in it works on the folder while it is deleted. The error
    // code overload keeps a failed clean-up from throwing.
    void TearDown() override {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void frame() { runtime_->step(1.0 / 30.0); }
    // Tests the condition before each frame and once more after the last, so it may run up to 301
    // times and must tolerate repeated calls. The default of 300 frames at 1/30 second is ten
    // seconds of stepped time, after which a load that does not end makes the test fail instead of
    // hang.
    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    std::unique_ptr<engine::Runtime> runtime_;
    fs::path root_;
};

TEST_F(TablesThroughResources, AllTablesArriveInLaterFramesWithProgress) {
    std::vector<std::string> requested;
    TableAssetLoader real = CDataMgr::ResourceManagerLoader();
    // Records the path and passes the request on to the real loader. The lambda refers to locals
    // of this test, so loads must start while those live.
    CDataMgr::SetLoader([&](const std::string& path, TableAssetCallback done) {
        requested.push_back(path);
        real(path, std::move(done));
    });
    LogCapture log;
    CDataMgr::InitAllTpl();
    ASSERT_EQ(requested.size(), kAllTables.size());
    for (std::size_t i = 0; i < kAllTables.size(); ++i)
        EXPECT_EQ(requested[i], "external_res/tpl_data/" + std::string(kAllTables[i].name));
    EXPECT_FALSE(CDataMgr::HasInit());
    EXPECT_FALSE(CDataMgr::HasInit("skill"));
    EXPECT_EQ(CDataMgr::currentProgress(), 0.0f);

    float last = 0.0f;
    // The condition doubles as a check between frames: progress may stand still but not fall, and
    // it must be exactly 1.0f in the very state where HasInit() is true.
    ASSERT_TRUE(frameUntil([&] {
        float now = CDataMgr::currentProgress();
        EXPECT_GE(now, last);
        EXPECT_EQ(CDataMgr::HasInit(), now == 1.0f);
        last = now;
        return CDataMgr::HasInit();
    }));
    for (const TableEntry& entry : kAllTables) {
        EXPECT_TRUE(CDataMgr::HasInit(std::string(entry.name))) << entry.name;
        EXPECT_FALSE(CDataMgr::HasFailed(std::string(entry.name))) << entry.name;
    }
    EXPECT_EQ(log.count("", LogLevel::Error), 0u);
    EXPECT_EQ(CTplSkill::GetTpl(101)->ref_skill, "102|103");
    EXPECT_EQ(CTplLearnSkill::GetTpl(1, 102)->pre_skill_id, 101);
    EXPECT_EQ(CTplDSymbol::GetTpl(3000)->type, "string");
    EXPECT_EQ(CTplSound::GetTpl(2)->loop, 1);
}

TEST_F(TablesThroughResources, TheResourceManagerServesWhenNoLoaderIsInstalled) {
    LogCapture log;
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    // Uses the same reader type as the table above, so the last check also shows that the failed
    // load does not cost CTplSound its rows. The missing table counts as finished, otherwise the
    // wait below would run out.
    CDataMgr::InitTpl("no_such_table", std::make_shared<CTplSound>());
    ASSERT_TRUE(frameUntil([] { return CDataMgr::HasInit(); }));
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(CDataMgr::HasFailed("no_such_table"));
    EXPECT_EQ(log.count("Table no_such_table is missing", LogLevel::Error), 1u);
    EXPECT_TRUE(CTplSound::GetTpl(1));
}

// The application's own package set: the sample content and the tables under one manifest.
class TablesInTheApplicationPackages : public TablesThroughResources {
protected:
    const char* packageSet() const override { return "packages"; }
};

TEST_F(TablesInTheApplicationPackages, EveryTableLoadsBesideTheContentPackages) {
    const auto manifest = AssetBundleManager::AssetBundleManifestObject();
    ASSERT_TRUE(manifest);
    const auto all = manifest->allPackages();
    // Package names carry '!' where the asset path has '/': tables requested under
    // external_res/tpl_data/ belong to external_res!tpl_data.
    for (const char* name : {"external_res!tpl_data", "external_res!ui!prefab!template"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;

    LogCapture log;
    CDataMgr::InitAllTpl();
    ASSERT_TRUE(frameUntil([] { return CDataMgr::HasInit(); }));
    for (const TableEntry& entry : kAllTables) {
        EXPECT_TRUE(CDataMgr::HasInit(std::string(entry.name))) << entry.name;
        EXPECT_FALSE(CDataMgr::HasFailed(std::string(entry.name))) << entry.name;
    }
    EXPECT_EQ(log.count("", LogLevel::Error), 0u);
    EXPECT_EQ(CTplSkill::GetTpl(101)->ref_skill, "102|103");
    EXPECT_EQ(CTplSound::GetTpl(2)->loop, 1);
}

// Once the data layer is readied (here by the table load of a start), a "password#cipher"
// text asset out of a built package reads as its plain text; one that does not decipher
// reads as nothing, and neither password nor text reaches the log.
TEST_F(TablesInTheApplicationPackages, AnEncipheredTextAssetReadsAsItsPlainText) {
    CDataMgr::InitAllTpl();
    ASSERT_TRUE(frameUntil([] { return CDataMgr::HasInit(); }));

    std::shared_ptr<const engine::TextAsset> asset;
    ResourceManager::LoadAsset<engine::TextAsset>(
        std::string(ResourceManager::CFG_URL) + "agreement",
        [&](std::shared_ptr<const engine::TextAsset> a, std::any) {
            asset = std::move(a);
            return true;
        },
        {});
    // If the load yields null, asset stays null and the wait runs out, so the test stops here and
    // does not reach the dereference below.
    ASSERT_TRUE(frameUntil([&] { return asset != nullptr; }));
    // Nine password characters and the '#' make up these ten. They prove that the asset itself is
    // still enciphered, so the plain text below is the work of GetAssetBundleByte.
    ASSERT_EQ(asset->text().substr(0, 10), "k7Qm2Xv9P#");

    std::ifstream in(fs::path(GC_SOURCE_DIR) / "content" / "config" / "agreement.txt",
                     std::ios::binary);
    const std::string plain{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A source file that could not be read would give empty text, the same as a failed decipher,
    // and the comparison below would pass for nothing.
    ASSERT_FALSE(plain.empty());
    LogCapture log;
    const auto bytes = foundation::CommonUtils::GetAssetBundleByte(asset.get());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);

    // Twelve Base64 characters without padding are nine bytes, which is no whole number of
    // eight-byte blocks. This call accounts for the single error counted next, so the good one
    // above logged none.
    EXPECT_TRUE(foundation::CommonUtils::GetAssetBundleByte("k7Qm2Xv9P#AAAAAAAAAAAA").empty());
    EXPECT_EQ(log.count("", LogLevel::Error), 1u);
    EXPECT_FALSE(log.contains("k7Qm2Xv9P"));
}

}  // namespace
