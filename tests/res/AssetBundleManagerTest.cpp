#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ResFixture.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "res/AssetBundleManager.h"

namespace restest {
namespace {

using ABM = AssetBundleManager;

class AssetBundleManagerTest : public ResFixture {};

struct Step {
    enum Kind { Load, Unload, Frame } kind;
    std::string name;
    bool isUnload = true;
};

// pkg!a needs pkg!b and pkg!c (complete list), pkg!b needs pkg!c. -1: neither open nor opening.
TEST_F(AssetBundleManagerTest, ReferenceCountsFollowRequestsAndReleases) {
    const Step tick{Step::Frame, ""};
    const struct Case {
        const char* what;
        std::vector<Step> steps;
        int a, b, c;
    } cases[] = {
        {"two requests before the open finishes",
         {{Step::Load, "pkg!a"}, {Step::Load, "pkg!a"}, tick},
         2,
         1,
         1},
        // The dependencies stay with a package that is still referenced.
        {"loaded twice, released once",
         {{Step::Load, "pkg!a"}, {Step::Load, "pkg!a"}, tick, {Step::Unload, "pkg!a", true}},
         1,
         1,
         1},
        {"loaded twice, released twice",
         {{Step::Load, "pkg!a"},
          {Step::Load, "pkg!a"},
          tick,
          {Step::Unload, "pkg!a", true},
          {Step::Unload, "pkg!a", true}},
         -1,
         -1,
         -1},
        {"dropped without release: counts reach zero, nothing unloads",
         {{Step::Load, "pkg!a"}, tick, {Step::Unload, "pkg!a", false}},
         0,
         0,
         0},
        {"asked again after dropping: counts rise from zero together",
         {{Step::Load, "pkg!a"}, tick, {Step::Unload, "pkg!a", false}, {Step::Load, "pkg!a"}},
         1,
         1,
         1},
        {"released after dropping: unloads it and its dependencies",
         {{Step::Load, "pkg!a"},
          tick,
          {Step::Unload, "pkg!a", false},
          {Step::Unload, "pkg!a", true}},
         -1,
         -1,
         -1},
        {"a dependency shared with a direct request",
         {{Step::Load, "pkg!a"}, {Step::Load, "pkg!b"}, tick},
         1,
         2,
         2},
        {"the direct request outlives the dependent",
         {{Step::Load, "pkg!a"}, {Step::Load, "pkg!b"}, tick, {Step::Unload, "pkg!a", true}},
         -1,
         1,
         1},
        {"a dependency asked for itself keeps its own dependencies until it is let go",
         {{Step::Load, "pkg!a"},
          tick,
          {Step::Load, "pkg!b"},
          {Step::Unload, "pkg!b", true},
          {Step::Unload, "pkg!a", true}},
         -1,
         -1,
         -1},
        {"the same, let go in the other order",
         {{Step::Load, "pkg!a"}, tick, {Step::Load, "pkg!b"}, {Step::Unload, "pkg!a", true}},
         -1,
         1,
         1},
        {"a dependency dropped to zero and held again through its dependent",
         {{Step::Load, "pkg!b"}, tick, {Step::Unload, "pkg!b", false}, {Step::Load, "pkg!a"}, tick},
         1,
         1,
         2},
        {"a release of a package never opened touches nothing",
         {{Step::Load, "pkg!b"}, tick, {Step::Unload, "pkg!a", true}},
         -1,
         1,
         1},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        initialize();
        for (const auto& s : c.steps) {
            if (s.kind == Step::Load) ABM::LoadAssetBundle(s.name);
            if (s.kind == Step::Unload) ABM::UnloadAssetBundle(s.name, s.isUnload);
            if (s.kind == Step::Frame) frame();
        }
        EXPECT_EQ(ABM::ReferenceCount("pkg!a"), c.a) << c.what;
        EXPECT_EQ(ABM::ReferenceCount("pkg!b"), c.b) << c.what;
        EXPECT_EQ(ABM::ReferenceCount("pkg!c"), c.c) << c.what;
    }
}

TEST_F(AssetBundleManagerTest, ARequestWhileOpeningCountsWithoutASecondOpen) {
    initialize();
    ABM::LoadAssetBundle("pkg!a");
    ABM::LoadAssetBundle("pkg!a");
    ASSERT_EQ(ABM::DownloadingWWWs().count("pkg!a"), 1u);
    EXPECT_EQ(ABM::DownloadingWWWs().at("pkg!a").m_ReferencedCount, 2);
    EXPECT_EQ(ABM::DownloadingWWWs().size(), 3u);  // a, b and c, one open each
    frame();
    EXPECT_TRUE(ABM::DownloadingWWWs().empty());
    EXPECT_EQ(ABM::LoadedAssetBundles().at("pkg!a").m_ReferencedCount, 2);
}

TEST_F(AssetBundleManagerTest, LoadsBeforeTheManifestAreRefused) {
    engine::LogCapture log;
    ABM::LoadAssetBundle("pkg!a");
    EXPECT_EQ(log.count("Please initialize AssetBundleManifest by calling "
                        "AssetBundleManager.Initialize()",
                        engine::LogLevel::Error),
              1u);
    EXPECT_EQ(ABM::ReferenceCount("pkg!a"), -1);
}

TEST_F(AssetBundleManagerTest, VariantChoiceFollowsTheActiveListOrElseTheManifestOrder) {
    initialize();
    const struct {
        std::vector<std::string> active;
        const char* name;
        const char* chosen;
        bool warned;
    } cases[] = {
        {{}, "ui", "ui.hd", true},
        {{}, "ui.sd", "ui.hd", true},
        {{}, "pkg!a", "pkg!a", false},
        {{"sd"}, "ui", "ui.sd", false},
        {{"hd", "sd"}, "ui.sd", "ui.hd", false},
        {{"sd", "hd"}, "ui.hd", "ui.sd", false},
        {{"ld"}, "ui", "ui.hd", true},
    };
    for (const auto& c : cases) {
        ABM::ActiveVariants() = c.active;
        engine::LogCapture log;
        EXPECT_EQ(ABM::RemapVariantName(c.name), c.chosen) << c.name;
        EXPECT_EQ(log.contains("Ambigious asset bundle variant chosen because there was no "
                               "matching active variant: "),
                  c.warned)
            << c.name;
    }
    ABM::ActiveVariants() = {"sd"};
    auto op = ABM::LoadAssetAsync("ui", "quality", engine::AssetType::Text);
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    EXPECT_EQ(op->GetAsset<engine::TextAsset>()->text(), "sd");
}

// The variants offered are those of the manifest set last, not of one set before it.
TEST_F(AssetBundleManagerTest, VariantChoiceFollowsAReplacedManifest) {
    initialize();
    ABM::ActiveVariants() = {"sd"};
    const struct {
        std::vector<std::string> packages;
        const char* chosen;  // for "ui"
    } cases[] = {
        {{"pkg!a", "ui"}, "ui"},
        {{"ui.ld", "pkg!a"}, "ui.ld"},
        {{"ui.hd", "ui.sd"}, "ui.sd"},
    };
    for (const auto& c : cases) {
        std::vector<engine::Manifest::Entry> entries;
        for (const auto& name : c.packages) entries.push_back({name, {}});
        ABM::SetAssetBundleManifestObject(
            std::make_shared<engine::Manifest>("Android", std::move(entries)));
        EXPECT_EQ(ABM::RemapVariantName("ui"), c.chosen) << c.chosen;
    }
    ABM::SetAssetBundleManifestObject(nullptr);
    EXPECT_EQ(ABM::RemapVariantName("ui.hd"), "ui.hd");
}

// A package's dependencies come from the manifest in force when it is asked for.
TEST_F(AssetBundleManagerTest, DependenciesFollowAReplacedManifest) {
    initialize();
    engine::LogCapture log;
    const struct {
        std::vector<engine::Manifest::Entry> entries;
        const char* asked;
        std::vector<std::string> recorded;  // none when the package has no list
    } cases[] = {
        {{{"pkg!x", {"pkg!b"}}, {"pkg!y", {}}}, "pkg!x", {"pkg!b"}},
        {{{"pkg!y", {"pkg!c"}}, {"pkg!x", {"pkg!c", "pkg!b"}}}, "pkg!y", {"pkg!c"}},
        {{{"pkg!x", {"pkg!c"}}}, "pkg!z", {}},
    };
    for (const auto& c : cases) {
        ABM::SetAssetBundleManifestObject(std::make_shared<engine::Manifest>("Android", c.entries));
        ABM::LoadAssetBundle(c.asked);
        const auto& deps = ABM::Dependencies();
        const auto it = deps.find(c.asked);
        EXPECT_EQ(it == deps.end() ? std::vector<std::string>{} : it->second, c.recorded)
            << c.asked;
    }
    // The first list stays with the package that recorded it.
    EXPECT_EQ(ABM::Dependencies().at("pkg!x"), (std::vector<std::string>{"pkg!b"}));
}

TEST_F(AssetBundleManagerTest, AnInvalidPackageEndsEveryOperationWithItsErrorUntilAllAreUnloaded) {
    initialize();
    { std::ofstream(appRoot() / "Android" / "pkg!bad") << "not a package"; }
    auto first = ABM::LoadAssetAsync("pkg!bad", "x", engine::AssetType::Object);
    ASSERT_TRUE(frameUntil([&] { return first->IsDone(); }));
    ASSERT_TRUE(first->error());
    EXPECT_EQ(*first->error(), "pkg!bad is not a valid asset bundle.");
    EXPECT_FALSE(first->GetAsset());

    auto second = ABM::LoadAssetBundleAsync("pkg!bad");
    frame();
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->m_Bundle);

    ABM::UnloadAllAssetBundle();
    EXPECT_TRUE(ABM::DownloadingErrors().empty());
}

// Refusals record their text, so the operations waiting for them end.
TEST_F(AssetBundleManagerTest, APackageFoundNowhereEndsItsOperations) {
    initialize();
    engine::LogCapture log;
    auto op = ABM::LoadAssetAsync("pkg!nowhere", "x", engine::AssetType::Object);
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    EXPECT_EQ(op->error().value_or(""), "AssetBundleCreateRequest abcr null:pkg!nowhere");
    EXPECT_EQ(log.count("AssetBundleCreateRequest abcr null:pkg!nowhere", engine::LogLevel::Error),
              1u);
}

TEST_F(AssetBundleManagerTest, AnAssetOperationWithAnEmptyNameLogsAndStillAsks) {
    initialize();
    engine::LogCapture log;
    auto op = ABM::LoadAssetAsync("pkg!c", "", engine::AssetType::Text);
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    EXPECT_TRUE(log.contains("加载资源名为空：AssetBundleName:pkg!c AssetName: Type:TextAsset"));
    EXPECT_FALSE(op->GetAsset());
    EXPECT_FALSE(op->error());
}

TEST_F(AssetBundleManagerTest, TheCacheCopyWinsOverTheApplicationCopy) {
    fs::create_directories(cacheDir());
    // The cache holds a different, newer package under the same name.
    fs::copy_file(built("dl!remote"), cacheDir() / "pkg!c");
    initialize();
    auto op = ABM::LoadAssetAsync("pkg!c", "fetched", engine::AssetType::Text);
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    ASSERT_TRUE(op->GetAsset<engine::TextAsset>());
    EXPECT_EQ(op->GetAsset<engine::TextAsset>()->text(), "from the server");
}

// A ticket lets a repeated request only count where the request itself would do no more.
TEST_F(AssetBundleManagerTest, ATicketCountsAloneOnlyWhereARequestWouldOnlyCount) {
    initialize();
    ABM::LoadAssetBundle("pkg!a");  // opens a, and b and c as its dependencies
    const PackageTicket opening = ABM::TicketOf("pkg!a");
    EXPECT_FALSE(opening.open);
    EXPECT_TRUE(opening.countsAlone);
    frame();
    const struct {
        const char* name;
        bool known, open, countsAlone;
    } cases[] = {
        {"pkg!a", true, true, true},
        {"pkg!b", true, true, false},  // opened as a's dependency: its own list is not recorded
        {"pkg!c", true, true, true},   // it has no list
        {"ui", false, false, false},   // its variants are chosen among
        {"pkg!never", false, false, false},
    };
    for (const auto& c : cases) {
        const PackageTicket t = ABM::TicketOf(c.name);
        EXPECT_EQ(t.count != nullptr, c.known) << c.name;
        EXPECT_EQ(t.open, c.open) << c.name;
        EXPECT_EQ(t.countsAlone, c.countsAlone) << c.name;
        EXPECT_EQ(ABM::HoldAgain(t), c.countsAlone) << c.name;
    }
    EXPECT_EQ(ABM::ReferenceCount("pkg!a"), 2);
    // The opening's ticket is stale since the poll.
    EXPECT_FALSE(ABM::HoldAgain(opening));
    EXPECT_FALSE(ABM::ReleaseAgain(opening));
    EXPECT_TRUE(ABM::ReleaseAgain(ABM::TicketOf("pkg!a")));
    EXPECT_EQ(ABM::ReferenceCount("pkg!a"), 1);
    // The last count goes back the full way, which gives the dependencies back too.
    EXPECT_FALSE(ABM::ReleaseAgain(ABM::TicketOf("pkg!a")));
    EXPECT_EQ(ABM::ReferenceCount("pkg!a"), 1);
}

}  // namespace
}  // namespace restest

namespace restest {
namespace {

// The cache's own list is older than the installed application's: packages come from the
// application when it has them, and are refused (with a recorded text) when it has not.
TEST_F(AssetBundleManagerTest, ACacheOlderThanTheApplicationYieldsToTheApplicationCopy) {
    fs::create_directories(cacheDir());
    fs::copy_file(built("dl!remote"), cacheDir() / "pkg!c");
    fs::copy_file(built("dl!remote"), cacheDir() / "pkg!only-cached");
    initialize();
    VersionManager::coverCheckVersionInfo() = VersionInfo{"1.0.0.1", "", "", "", {}, {}, {}};
    VersionManager::appVersionInfo() = VersionInfo{"1.0.0.2", "", "", "", {}, {}, {}};

    auto fromApp = ABM::LoadAssetAsync("pkg!c", "c", engine::AssetType::Text);
    auto refused = ABM::LoadAssetAsync("pkg!only-cached", "fetched", engine::AssetType::Text);
    ASSERT_TRUE(frameUntil([&] { return fromApp->IsDone() && refused->IsDone(); }));
    ASSERT_TRUE(fromApp->GetAsset<engine::TextAsset>());
    EXPECT_EQ(fromApp->GetAsset<engine::TextAsset>()->text(), "leaf");
    EXPECT_EQ(refused->error().value_or(""), "AssetBundleCreateRequest Failed:pkg!only-cached");
}

TEST_F(AssetBundleManagerTest, InitializingAgainReusesTheOpenManifestPackage) {
    initialize();
    EXPECT_EQ(ABM::ReferenceCount("Android"), 1);
    auto again = ABM::Initialize();
    frame();
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(ABM::ReferenceCount("Android"), 2);
    ABM::UnloadAllAssetBundle();
    EXPECT_EQ(ABM::ReferenceCount("Android"), 1);
    ABM::UnloadAllAssetBundle();
    EXPECT_EQ(ABM::ReferenceCount("Android"), -1);
    auto fresh = ABM::Initialize();
    ASSERT_TRUE(frameUntil([&] { return fresh->IsDone(); }));
    EXPECT_TRUE(ABM::AssetBundleManifestObject());
}

}  // namespace
}  // namespace restest
