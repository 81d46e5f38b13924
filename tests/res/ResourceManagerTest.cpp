#include <gtest/gtest.h>

#include <fstream>

#include "ResFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "foundation/EasyThread.h"
#include "peer/PackageServer.h"
#include "res/ObfuscateAssetsReader.h"
#include "res/ResPaths.h"
#include "res/ResourceManager.h"
#include "res/UIResourceManager.h"

namespace restest {
namespace {

using ABM = AssetBundleManager;

class ResourceManagerTest : public ResFixture {};

engine::Routine preloadThenMark(UIResourceManager& ui, bool& done) {
    co_await ui.PreLoad();
    done = true;
}

TEST_F(ResourceManagerTest, LoadAssetReleasesUnlessTheCallbackKeepsTheReference) {
    initialize();
    for (bool keep : {false, true}) {
        std::string text;
        bool called = false;
        ResourceManager::LoadAsset<engine::TextAsset>(
            "pkg/a/a",
            [&](std::shared_ptr<const engine::TextAsset> asset, std::any param) {
                called = true;
                text = asset ? asset->text() : "";
                EXPECT_EQ(std::any_cast<int>(param), 7);
                return !keep;
            },
            7);
        ASSERT_TRUE(frameUntil([&] { return called; }));
        EXPECT_EQ(text, "top");
        EXPECT_EQ(ABM::ReferenceCount("pkg!a"), keep ? 1 : 0);
        EXPECT_EQ(ABM::ReferenceCount("pkg!c"), keep ? 1 : 0);
        if (keep) ResourceManager::UnLoadAsset("pkg/a/a");
        EXPECT_EQ(ABM::ReferenceCount("pkg!a"), 0);
        EXPECT_EQ(ABM::ReferenceCount("pkg!b"), 0);
        EXPECT_EQ(ABM::ReferenceCount("pkg!c"), 0);
    }
}

TEST_F(ResourceManagerTest, AQueueLoadsInOrderCallsOnceAndBalancesItsCounts) {
    initialize();
    int calls = 0;
    std::vector<std::string> texts;
    ResourceManager::LoadAssetQueue(
        std::vector<std::string>{"pkg/b/b", "pkg/a/missing", "pkg/c/c"},
        [&](std::optional<std::vector<engine::AssetPtr>> assets, std::any) {
            ++calls;
            ASSERT_TRUE(assets);
            for (const auto& a : *assets) {
                auto t = std::dynamic_pointer_cast<const engine::TextAsset>(a);
                texts.push_back(t ? t->text() : "<none>");
            }
        },
        {});
    ASSERT_TRUE(frameUntil([&] { return calls > 0; }));
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"middle", "<none>", "leaf"}));
    for (const char* key : {"pkg!a", "pkg!b", "pkg!c"})
        EXPECT_EQ(ABM::ReferenceCount(key), 0) << key;

    bool gotNone = false;
    ResourceManager::LoadAssetQueue(
        std::nullopt, [&](auto assets, std::any) { gotNone = !assets.has_value(); }, {});
    EXPECT_TRUE(gotNone);
}

// Requests the loading routines repeat (actors of one model ask for the same paths in one
// frame) are met by the work of the first one. Each case runs twice on a fresh runtime: through
// the manager's routines, and through routines that do every request anew (a new operation,
// the package found and counted, the release found and given back). Both runs must leave the
// same trace: the packages' counts and recorded dependencies after every step and frame, each
// callback's frame and assets, and the errors logged.
struct RepeatStep {
    enum Kind {
        Queue,       // a loading queue over the case's shared paths
        Single,      // one asset with a callback
        Frame,       //
        Hold,        // the package asked for directly
        Drop,        // the package given back, kept open at zero
        Release,     // the package given back and closed at zero
        UnloadPath,  // the asset path's package given back
        Manifest,    // the manifest replaced: pkg!c comes to need pkg!b
        Variant,     // the one active variant
    } kind;
    std::string what;
};

class RepeatRun {
public:
    RepeatRun(bool anew, std::vector<std::string> paths)
        : anew_(anew), paths_(std::make_shared<const std::vector<std::string>>(std::move(paths))) {}

    void run(const std::vector<RepeatStep>& steps, const std::function<void()>& frame) {
        engine::LogCapture log;
        for (const RepeatStep& s : steps) {
            act(s);
            if (s.kind == RepeatStep::Frame) frame();
            note(s.what.empty() ? std::to_string(s.kind) : s.what);
        }
        for (int i = 0; i < 8; ++i) {
            frame();
            note("after");
        }
        trace_.push_back("errors " + std::to_string(log.count("AssetPath Error")) + " " +
                         std::to_string(log.count("加载资源名为空")));
    }
    const std::vector<std::string>& trace() const { return trace_; }

private:
    static std::string texts(const std::vector<engine::AssetPtr>& assets) {
        std::string out;
        for (const auto& a : assets) {
            auto t = std::dynamic_pointer_cast<const engine::TextAsset>(a);
            out += (t ? t->text() : "-") + ",";
        }
        return out;
    }
    void called(int id, const std::vector<engine::AssetPtr>& assets) {
        trace_.push_back("#" + std::to_string(id) + " at " +
                         std::to_string(engine::Runtime::current().time().frameCount()) + ": " +
                         texts(assets));
    }
    void note(const std::string& after) {
        std::string line = after + ":";
        for (const char* key : {"pkg!a", "pkg!b", "pkg!c", "ui.hd", "ui.sd"})
            line += " " + std::to_string(ABM::ReferenceCount(key));
        for (const auto& [key, deps] : ABM::Dependencies()) line += " " + key + "<" + deps[0];
        trace_.push_back(line);
    }

    // What the routines did before they met repeats: every request made and released anew.
    static engine::Routine queueAnew(std::shared_ptr<const std::vector<std::string>> paths,
                                     RepeatRun* run, int id) {
        std::vector<engine::AssetPtr> loaded(paths->size());
        for (std::size_t i = 0; i < paths->size(); ++i) {
            auto op = ResourceManager::LoadAsset((*paths)[i], engine::AssetType::Object);
            co_await op;
            loaded[i] = op->GetAsset();
            ABM::UnloadAssetBundle(ResPaths::ParseAssetBundleName((*paths)[i]), false);
        }
        run->called(id, loaded);
    }

    void act(const RepeatStep& s) {
        const int id = calls_++;
        switch (s.kind) {
            case RepeatStep::Queue:
                if (anew_) {
                    ResourceManager::instance().startRoutine(queueAnew(paths_, this, id));
                } else {
                    ResourceManager::LoadAssetQueue(
                        paths_,
                        [this, id](std::optional<std::vector<engine::AssetPtr>> assets, std::any) {
                            called(id, *assets);
                        },
                        {});
                }
                break;
            case RepeatStep::Single:
                if (anew_) {
                    auto paths = std::make_shared<const std::vector<std::string>>(1, s.what);
                    ResourceManager::instance().startRoutine(queueAnew(paths, this, id));
                } else {
                    ResourceManager::LoadAsset<engine::Asset>(
                        s.what,
                        [this, id](std::shared_ptr<const engine::Asset> asset, std::any) {
                            called(id, {asset});
                            return true;
                        },
                        {});
                }
                break;
            case RepeatStep::Frame:
                break;
            case RepeatStep::Hold:
                ABM::LoadAssetBundle(s.what);
                break;
            case RepeatStep::Drop:
            case RepeatStep::Release:
                ABM::UnloadAssetBundle(s.what, s.kind == RepeatStep::Release);
                break;
            case RepeatStep::UnloadPath:
                if (anew_) {
                    ABM::UnloadAssetBundle(ResPaths::ParseAssetBundleName(s.what), false);
                } else {
                    ResourceManager::UnLoadAsset(s.what);
                }
                break;
            case RepeatStep::Variant:
                ABM::ActiveVariants() = {s.what};
                break;
            case RepeatStep::Manifest:
                ABM::SetAssetBundleManifestObject(std::make_shared<engine::Manifest>(
                    "Android", std::vector<engine::Manifest::Entry>{{"pkg!a", {"pkg!b", "pkg!c"}},
                                                                    {"pkg!b", {"pkg!c"}},
                                                                    {"pkg!c", {"pkg!b"}}}));
                break;
        }
    }

    bool anew_;
    std::shared_ptr<const std::vector<std::string>> paths_;
    int calls_ = 0;
    std::vector<std::string> trace_;
};

TEST_F(ResourceManagerTest, RepeatedRequestsOfTheLoadingRoutinesEndAsRequestsMadeAnew) {
    using S = RepeatStep;
    const S queue{S::Queue, "queue"};
    const S tick{S::Frame, "frame"};
    // Held, dropped to zero, asked for by a queue, then closed before the next queue asks.
    const auto closedBetween = [&](const char* package) {
        return std::vector<S>{{S::Hold, package},
                              tick,
                              {S::Drop, package},
                              queue,
                              {S::Release, package},
                              {S::Release, package},
                              queue,
                              queue};
    };
    const struct {
        const char* what;
        std::vector<std::string> paths;
        std::vector<S> steps;
    } cases[] = {
        {"queues of one model in one frame", {"pkg/a/a", "pkg/b/b"}, {queue, queue, queue}},
        {"queues a frame apart", {"pkg/a/a", "pkg/b/b"}, {queue, tick, queue, tick, queue}},
        {"queues with a missing asset and a path without a package",
         {"pkg/c/c", "pkg/a/missing", "nopath", "pkg/"},
         {queue, queue, tick, queue, queue}},
        {"queues among single loads of their paths",
         {"pkg/b/b", "pkg/c/c"},
         {{S::Single, "pkg/c/c"}, queue, {S::Single, "pkg/b/b"}, queue, {S::Single, "pkg/b/b"}}},
        {"a package dropped to zero between two requests counts its dependencies again",
         {"pkg/b/b"},
         {{S::Hold, "pkg!b"},
          tick,
          {S::Drop, "pkg!b"},
          queue,
          {S::UnloadPath, "pkg/b/b"},
          queue,
          {S::UnloadPath, "pkg/b/b"},
          {S::UnloadPath, "pkg/b/b"},
          queue}},
        {"a package closed between two requests opens again", {"pkg/c/c"}, closedBetween("pkg!c")},
        {"the same with its dependencies", {"pkg/b/b"}, closedBetween("pkg!b")},
        {"releases repeated down to zero and on",
         {"pkg/a/a"},
         {queue,
          tick,
          {S::Hold, "pkg!a"},
          {S::Hold, "pkg!a"},
          {S::UnloadPath, "pkg/a/a"},
          {S::UnloadPath, "pkg/a/a"},
          {S::UnloadPath, "pkg/a/a"},
          {S::UnloadPath, "pkg/a/a"},
          queue}},
        {"releases of a package still opening",
         {"pkg/a/a"},
         {queue, {S::UnloadPath, "pkg/a/a"}, {S::UnloadPath, "pkg/a/a"}, queue}},
        {"the active variant changed between two requests",
         {"ui/quality"},
         {queue, {S::Variant, "sd"}, queue, {S::Variant, "hd"}, queue, tick, queue}},
        {"the manifest replaced between two requests",
         {"pkg/c/c"},
         {queue, {S::Manifest, "manifest"}, queue, tick, queue, {S::Manifest, "manifest"}, queue}},
    };
    bool first = true;
    for (const auto& c : cases) {
        std::vector<std::string> traces[2];
        for (const bool anew : {true, false}) {
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            initialize();
            RepeatRun run(anew, c.paths);
            run.run(c.steps, [this] { frame(); });
            traces[anew] = run.trace();
        }
        EXPECT_EQ(traces[false], traces[true]) << c.what;
    }
}

TEST_F(ResourceManagerTest, LoadLevelCreatesTheSceneCallsBackAndReleasesItsPackage) {
    initialize();
    ABM::LoadAssetBundle("external_res!common!shader");  // held by someone else
    bool finished = false;
    ResourceManager::LoadLevel("Scene/Login", false, [&] { finished = true; });
    ASSERT_TRUE(frameUntil([&] { return finished; }));
    EXPECT_EQ(engine::Scenes::loadedScenes(), (std::vector<std::string>{"Login"}));
    ASSERT_NE(engine::Object::find("LoginRoot"), nullptr);
    EXPECT_NE(engine::Object::find("LoginRoot/Camera"), nullptr);
    EXPECT_EQ(ABM::ReferenceCount("scene!login!scene"), -1);
    EXPECT_EQ(ABM::ReferenceCount("external_res!common!shader"), 1);

    std::vector<float> progress;
    auto op =
        ResourceManager::LoadLevel("Scene/Login", true, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(engine::Scenes::rootsOf("Login").size(), 4u);  // two loads, two roots each
}

TEST_F(ResourceManagerTest, ABadPathLogsAndLoadsNothing) {
    initialize();
    engine::LogCapture log;
    auto op = ResourceManager::LoadAsset("nopath", engine::AssetType::Object);
    EXPECT_TRUE(log.contains("AssetPath Error:nopath"));
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
    EXPECT_FALSE(op->GetAsset());
}

// Callers append a file name to a folder constant; the music folder alone has no closing "/",
// so its callers append one themselves.
TEST_F(ResourceManagerTest, FolderConstantsNameTheFolderPackageOfWhatCallersAppend) {
    using RM = ResourceManager;
    const struct {
        std::string path;
        const char* package;
    } cases[] = {
        {std::string(RM::TPL_DATA_URL) + "skill", "external_res!tpl_data"},
        {std::string(RM::EFFECT_TEX_URL) + "glow", "external_res!effects!commontex"},
        {std::string(RM::SOUND_URL) + "hit", "external_res!sounds"},
        {std::string(RM::SOUND_MUSIC_URL) + "/bgm", "external_res!sounds!music"},
        {std::string(RM::SCENE_DOOR_URL) + "door", "external_res!effects!prefabs!scenes_eff"},
        {std::string(RM::SCENE_LOOT_URL) + "coin", "external_res!characters!model!items"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResPaths::ParseAssetBundleName(c.path), c.package) << c.path;
        EXPECT_EQ(ResPaths::ParseAssetName(c.path), c.path.substr(c.path.rfind('/') + 1));
    }
}

TEST_F(ResourceManagerTest, TemplatesFromABuiltPackageInstantiateAsObjectTrees) {
    initialize();
    auto& rm = ResourceManager::instance();
    rm.startRoutine(rm.PreLoad());
    ASSERT_TRUE(frameUntil([&] { return rm.GetOriginalDialogueTemplate() != nullptr; }));
    ASSERT_TRUE(rm.GetOriginalActorTemplate());

    engine::Object& dialogue =
        engine::instantiateTemplate(rm.GetOriginalDialogueTemplate()->root());
    EXPECT_EQ(dialogue.name(), "Dialogue");
    EXPECT_EQ(dialogue.layer(), 5);
    ASSERT_NE(engine::TemplateData::find(dialogue, "UIPanel"), nullptr);
    EXPECT_EQ(*engine::TemplateData::find(dialogue, "UIPanel")->field("depth"), "100");
    engine::Object* title = dialogue.findChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(*engine::TemplateData::find(*title, "UILabel")->field("text"), "알림");
    EXPECT_NE(dialogue.findChild("Buttons/Cancel"), nullptr);

    engine::Object& actor = engine::instantiateTemplate(rm.GetOriginalActorTemplate()->root());
    EXPECT_FALSE(actor.findChild("shadow")->activeSelf());
    EXPECT_EQ(ABM::ReferenceCount("external_res!common!prefab"), 0);

    engine::LogCapture log;
    rm.startRoutine(rm.PreLoad());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "----resourceManager    PreLoad    originalActorPrefab is ready"}));
}

TEST_F(ResourceManagerTest, TheUiPreloaderKeepsThreeTemplatesAndHandsOutCopies) {
    initialize();
    UIResourceManager ui;
    for (int run = 0; run < 2; ++run) {
        bool done = false;
        ResourceManager::instance().startRoutine(preloadThenMark(ui, done));
        ASSERT_TRUE(frameUntil([&] { return done; }));
        EXPECT_EQ(ui.preloadRes.size(), 3u);
    }
    engine::Object* a = ui.getEngineObjectWithTemplate("RedPoint");
    engine::Object* b = ui.getEngineObjectWithTemplate("RedPoint");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(*engine::TemplateData::find(*a, "UISprite")->field("depth"), "9");
    EXPECT_EQ(ui.getEngineObjectWithTemplate("redPoint"), nullptr);
    EXPECT_EQ(ABM::ReferenceCount("external_res!ui!prefab!template"), 0);

    std::shared_ptr<const engine::Atlas> atlas;
    ui.loadAltasAssetAsync("external_res/ui/atlas/common", [&](auto a2) { atlas = a2; });
    ASSERT_TRUE(frameUntil([&] { return atlas != nullptr; }));
    EXPECT_EQ(atlas->sprite("frame")->width, 64u);
    EXPECT_EQ(ABM::ReferenceCount("external_res!ui!atlas"), 1);  // atlases stay held
}

TEST_F(ResourceManagerTest, TheScrambledNameMapIsDecodedFromItsFile) {
    fs::copy_file(fs::path(RES_TEST_FIXTURES) / "resinfo.bin", appRoot() / "resinfo.bin");
    platform_->values["resourceInfo"] = "/resinfo.bin";
    platform_->values["abmixkey"] = "8642097531";
    auto& r = ObfuscateAssetsReader::Instance();
    ASSERT_TRUE(r.IsObfuscateAsset());
    EXPECT_EQ(r.dicOriginal_Obuscate,
              (std::map<std::string, std::string>{{"Android", "a1b2c3"},
                                                  {"pkg!a", "x9y8"},
                                                  {"images/main.png", "q7\r"},
                                                  {"알림", "k0"}}));
    EXPECT_EQ(r.GetObuscateFilePath("pkg!a", false), "x9y8");
    EXPECT_EQ(r.GetOriginalFliePath("x9y8", true), appRoot().string() + "/pkg!a");
    EXPECT_EQ(r.GetFilePath("unknown", false), "unknown");
    EXPECT_TRUE(r.IsContainFile("k0"));
    EXPECT_FALSE(r.IsContainOriginalFile("k0"));
    EXPECT_EQ(ObfuscateAssetsReader::Xor(ObfuscateAssetsReader::Xor("알림$k0", "key"), "key"),
              "알림$k0");
}

TEST_F(ResourceManagerTest, ThePlainNameWithoutACopyAgreesWithTheCopyingForm) {
    fs::copy_file(fs::path(RES_TEST_FIXTURES) / "resinfo.bin", appRoot() / "resinfo.bin");
    platform_->values["resourceInfo"] = "/resinfo.bin";
    platform_->values["abmixkey"] = "8642097531";
    ASSERT_TRUE(ObfuscateAssetsReader::Instance().IsObfuscateAsset());
    struct Case {
        std::string name;
        std::string plain;
        bool itself;  // answered by the argument, nothing copied
    };
    const Case cases[] = {{"x9y8", "pkg!a", false},
                          {"k0", "알림", false},
                          {"pkg!a", "pkg!a", true},
                          {"unknown", "unknown", true},
                          {"", "", true}};
    for (const Case& c : cases) {
        std::string scratch = "left over";
        const std::string& plain = ResPaths::realAbName(c.name, scratch);
        EXPECT_EQ(plain, c.plain) << c.name;
        EXPECT_EQ(plain, ResPaths::getRealAbName(c.name)) << c.name;
        EXPECT_EQ(&plain == &c.name, c.itself) << c.name;
    }
}

// A request names a scrambled package by its plain name once the plain name's file lies in
// the download cache, and by the name it was given before; a name the map lacks is its own
// name either way.
TEST_F(ResourceManagerTest, ARequestNamesTheDownloadedPackageOnceItIsThere) {
    fs::copy_file(fs::path(RES_TEST_FIXTURES) / "resinfo.bin", appRoot() / "resinfo.bin");
    platform_->values["resourceInfo"] = "/resinfo.bin";
    platform_->values["abmixkey"] = "8642097531";
    ASSERT_TRUE(ObfuscateAssetsReader::Instance().IsObfuscateAsset());
    AssetBundleManager::SetAssetBundleManifestObject(std::make_shared<engine::Manifest>(
        "Android", std::vector<engine::Manifest::Entry>{{"pkg!a", {}}, {"pkg!b", {}}}));
    engine::LogCapture log;
    auto requested = [](const char* path) {
        auto op = ResourceManager::LoadAsset(path, engine::AssetType::Object);
        ResourceManager::UnLoadAsset(path);
        return op->m_AssetBundleName;
    };
    EXPECT_EQ(requested("pkg/a/a"), "x9y8");
    EXPECT_EQ(requested("pkg/b/b"), "pkg!b");
    ASSERT_TRUE(AssetBundleManager::CreateFile("pkg!a", {1, 2, 3}));
    ASSERT_TRUE(AssetBundleManager::CreateFile("pkg!b", {1, 2, 3}));
    EXPECT_EQ(requested("pkg/a/a"), "pkg!a") << "downloaded";
    EXPECT_EQ(requested("pkg/b/b"), "pkg!b");
}

// The check of the download cache is kept within a frame, but every change of the file is
// seen by the next check: one the downloader writes, one removed, one moved there, and one
// written by any other means from the next frame on.
TEST_F(ResourceManagerTest, TheDownloadCacheCheckSeesTheFileChange) {
    const std::string path = ResPaths::persistentDataPath() + "pkg!late";
    EXPECT_FALSE(ResPaths::InDownloadCache(path));
    ASSERT_TRUE(AssetBundleManager::CreateFile("pkg!late", {1, 2, 3}));
    EXPECT_TRUE(ResPaths::InDownloadCache(path)) << "written by the downloader";
    ASSERT_TRUE(engine::Files::remove(path));
    EXPECT_FALSE(ResPaths::InDownloadCache(path)) << "removed";
    const std::string aside = (cacheDir() / "aside").string();
    ASSERT_TRUE(engine::Files::writeAllAtomic(aside, std::string_view("x")));
    ASSERT_TRUE(engine::Files::move(aside, path));
    EXPECT_TRUE(ResPaths::InDownloadCache(path)) << "moved there";
    ASSERT_TRUE(engine::Files::remove(path));
    EXPECT_FALSE(ResPaths::InDownloadCache(path));
    std::ofstream(path, std::ios::binary) << "y";
    frame();
    EXPECT_TRUE(ResPaths::InDownloadCache(path)) << "written by other means";
}

TEST_F(ResourceManagerTest, WithoutAMapFileScramblingIsOff) {
    auto& r = ObfuscateAssetsReader::Instance();
    EXPECT_FALSE(r.IsObfuscateAsset());
    EXPECT_EQ(r.GetFilePath("a", true), "a");
    EXPECT_EQ(r.GetOriginalFliePath("a", true), appRoot().string() + "/a");
}

TEST_F(ResourceManagerTest, WorkersAreNumberedAndMayStopThemselves) {
    engine::LogCapture log;
    std::atomic<bool> reachedEnd{false};
    foundation::EasyThread* self = nullptr;
    foundation::EasyThread first([] {});
    foundation::EasyThread second([] {});
    foundation::EasyThread third([&] {
        self->Stop();  // returns at once on the worker itself
        reachedEnd = true;
    });
    self = &third;
    EXPECT_TRUE(log.contains("ThreadId is 3"));
    third.Start();
    third.Stop();
    EXPECT_TRUE(reachedEnd);
    EXPECT_FALSE(third.IsAlive());
}

}  // namespace
}  // namespace restest

namespace restest {
namespace {

std::vector<std::uint8_t> tinyPng(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(v >> s));
    }
    return png;
}

TEST_F(ResourceManagerTest, TexturesComeFromImageFilesAndLogosFromTheApplication) {
    const auto png = tinyPng(40, 20);
    std::ofstream(dataRoot() / "shot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(appRoot() / "logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto t = ResourceManager::loadTextureFromByte((dataRoot() / "shot.png").string());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 40u);
    EXPECT_FALSE(ResourceManager::loadTextureFromByte((dataRoot() / "none.png").string()));

    int calls = 0;
    engine::AssetPtr got;
    ResourceManager::loadTextureFromByteAsync((dataRoot() / "none.png").string(),
                                              [&](engine::AssetPtr a) {
                                                  ++calls;
                                                  got = a;
                                              });
    EXPECT_EQ(calls, 0);  // after one frame
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);

    std::shared_ptr<const engine::Texture> logo;
    bool missingCalled = false;
    ResourceManager::loadLogo("logo.png", [&](engine::AssetPtr a) {
        logo = std::dynamic_pointer_cast<const engine::Texture>(a);
    });
    ResourceManager::loadLogo("nologo.png", [&](engine::AssetPtr) { missingCalled = true; });
    ASSERT_TRUE(frameUntil([&] { return logo != nullptr; }));
    EXPECT_EQ(logo->height(), 20u);
    frame();
    EXPECT_FALSE(missingCalled);
}

// Built-in resources answer through the callback, which is called also when there is none.
TEST_F(ResourceManagerTest, BuiltInResourcesReachTheCallbackOrNothingDoes) {
    auto builtIn = std::make_shared<engine::TextAsset>("loading", engine::AssetKind::Text, "tips");
    engine::Resources::Add("ui/loading", builtIn);
    std::vector<engine::AssetPtr> got;
    ResourceManager::loadResFromResource("ui/loading",
                                         [&](engine::AssetPtr a) { got.push_back(a); });
    ResourceManager::loadResFromResource("ui/none", [&](engine::AssetPtr a) { got.push_back(a); });
    ResourceManager::loadResFromResource("ui/loading", nullptr);
    ASSERT_TRUE(frameUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], builtIn);
    EXPECT_EQ(got[1], nullptr);
}

}  // namespace
}  // namespace restest

namespace restest {
namespace {

TEST_F(ResourceManagerTest, ANameKnownBothWaysTranslatesAsAScrambledName) {
    const std::string key = "k3y";
    std::ofstream(appRoot() / "map.txt", std::ios::binary)
        << ObfuscateAssetsReader::Xor("a$b\nb$c\nline-without-dollar\n", key);
    platform_->values["resourceInfo"] = "/map.txt";
    platform_->values["abmixkey"] = key;
    auto& r = ObfuscateAssetsReader::Instance();
    ASSERT_TRUE(r.IsObfuscateAsset());
    EXPECT_EQ(r.GetFilePath("b", false), "a");  // b is line 1's scrambled name
    EXPECT_EQ(r.GetFilePath("a", true), appRoot().string() + "/b");
    EXPECT_EQ(r.GetFilePath("c", false), "b");
    EXPECT_EQ(r.GetObuscateFilePath("line-without-dollar", false), "");
}

// A byte load that fails hands on no bytes and logs its address without the query, which can
// carry keys and personal values.
TEST_F(ResourceManagerTest, AFailedByteLoadLogsItsAddressWithoutTheQuery) {
    peer::PackageServer server;
    server.serve("blob", {4, 5});
    struct Case {
        std::string url;
        std::string logged;
    };
    const Case cases[] = {
        {server.baseUrl() + "/missing?token=s3cr3t&user=u9", server.baseUrl() + "/missing"},
        {"ftp://host/file?token=s3cr3t#part", "ftp://host/file"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        bool called = false;
        std::optional<std::vector<std::uint8_t>> got{std::vector<std::uint8_t>{}};
        ResourceManager::downloadBinRes(
            c.url,
            [&](std::optional<std::vector<std::uint8_t>> bytes, std::any) {
                called = true;
                got = std::move(bytes);
            },
            {});
        ASSERT_TRUE(frameUntil([&] { return called; }, 3000)) << c.url;
        EXPECT_FALSE(got) << c.url;
        EXPECT_EQ(log.count("LoadData " + c.logged + " failed", engine::LogLevel::Error), 1u)
            << c.url;
        EXPECT_EQ(log.count("s3cr3t"), 0u) << c.url;
    }

    bool called = false;
    std::optional<std::vector<std::uint8_t>> got;
    ResourceManager::downloadBinRes(server.baseUrl() + "/blob?token=s3cr3t",
                                    [&](std::optional<std::vector<std::uint8_t>> bytes, std::any) {
                                        called = true;
                                        got = std::move(bytes);
                                    },
                                    {});
    ASSERT_TRUE(frameUntil([&] { return called; }, 3000));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{4, 5}));
}

}  // namespace
}  // namespace restest
