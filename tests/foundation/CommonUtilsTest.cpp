#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/AppPaths.h"
#include "engine/Asset.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "script/CSHelper.h"

namespace {

using foundation::CommonUtils;

// A name map built from plain -> scrambled pairs.
class FakeNameMap : public foundation::PackageNameMap {
public:
    // The reverse map is filled from the member plain_, because pairs has already been moved from
    // when the body runs. The pair {"ui!login", "a1b2"} gives scrambled_["a1b2"] = "ui!login". If
    // two plain names shared one scrambled name, the later one in map order would win.
    explicit FakeNameMap(std::map<std::string, std::string> pairs) : plain_(std::move(pairs)) {
        for (const auto& [p, s] : plain_) scrambled_[s] = p;
    }
    bool IsObfuscateAsset() const override { return true; }
    bool IsContainOriginalFile(const std::string& n) const override { return plain_.count(n); }
    bool IsContainObuscateFile(const std::string& n) const override { return scrambled_.count(n); }
    // A name without an entry comes back unchanged, and the flag is ignored.
    std::string GetObuscateFilePath(const std::string& n, bool) const override {
        auto it = plain_.find(n);
        return it == plain_.end() ? n : it->second;
    }
    // The same rule in the other direction: with {"ui!login", "f00d"}, "f00d" gives "ui!login",
    // while "ui!login" itself is not a scrambled name and comes back as it is.
    std::string GetOriginalFliePath(const std::string& n, bool) const override {
        auto it = scrambled_.find(n);
        return it == scrambled_.end() ? n : it->second;
    }

private:
    std::map<std::string, std::string> plain_;
    std::map<std::string, std::string> scrambled_;
};

// CommonUtils is called through static functions, so the fixture holds no instance of it. What
// isolates one test from the next is the replacement of the runtime and of the directory.
class CommonUtilsTest : public ::testing::Test {
protected:
    // Each test is one run with its own roots, cache and name map.
    void SetUp() override {
        // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to
        // be a writable string and root_ can be copied from it only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gc-common-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        runtime_ = std::make_unique<engine::Runtime>();
        // The roots are set after the runtime exists because a new runtime starts with default
        // roots; values set earlier would not carry over. They are also set before a test reads
        // any derived path.
        engine::AppPaths::current().setPersistentDataPath(root_ + "/data");
        engine::AppPaths::current().setStreamingAssetsPath(root_ + "/base.pkg");
    }
    // The runtime is shut down before its directory disappears. The error_code overload reports a
    // failed removal through ec instead of throwing out of TearDown.
    void TearDown() override {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Puts a small file where a downloaded package would be. The data path already ends in a
    // slash, so the name is appended directly. A failed ASSERT here returns from this helper but
    // does not stop the calling test.
    void download(const std::string& name) {
        ASSERT_TRUE(engine::Files::createDirectories(CommonUtils::persistentDataPath()));
        ASSERT_TRUE(engine::Files::writeAllAtomic(CommonUtils::persistentDataPath() + name,
                                                  std::string_view("pkg")));
    }

    std::string root_;
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(CommonUtilsTest, ScriptLogLinesCarryThePrefix) {
    // The capture is created before the calls so that it sees their records. Its record list is
    // copied out once and then checked by index, which is why the size check is an ASSERT.
    engine::LogCapture capture;
    CommonUtils::Log("a");
    CommonUtils::LogWarning("b");
    CommonUtils::LogError("c");
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, "LUA▲▲▲a");
    EXPECT_EQ(records[0].level, engine::LogLevel::Info);
    EXPECT_EQ(records[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(records[2].text, "LUA▲▲▲c");
    EXPECT_EQ(records[2].level, engine::LogLevel::Error);
    for (const auto& r : records) EXPECT_EQ(r.channel, engine::LogChannel::Script);
}

TEST_F(CommonUtilsTest, PathRootsComeFromTheApplicationRoots) {
    const std::string data = root_ + "/data";
    const std::string app = root_ + "/base.pkg";
    EXPECT_EQ(CommonUtils::platformName(), "Android");
    EXPECT_EQ(CommonUtils::persistentDataPath(), data + "/Android/");
    EXPECT_EQ(CommonUtils::persistentDataUrl(), "file://" + data + "/Android/");
    // The two streaming forms differ by one slash after the exclamation mark, "!assets/" here and
    // "!/assets/" in the next line, so they are not interchangeable.
    EXPECT_EQ(CommonUtils::streamingDataPath1(), app + "!assets/Android/");
    EXPECT_EQ(CommonUtils::streamingDataPath(), app + "!/assets/Android/");
    EXPECT_EQ(CommonUtils::streamingDataUrl(), "jar:file://" + app + "!/assets/Android/");
    EXPECT_EQ(CommonUtils::streamingDataPathNoPlatform(), app + "!/assets/");
    EXPECT_EQ(CommonUtils::streamingDataUrlNoPlatform(), "jar:file://" + app + "!/assets/");
    // The setter takes the path as given, including the trailing slash, and the mixed path is that
    // text followed by the name.
    CommonUtils::setStreamingDataPath("/elsewhere/");
    EXPECT_EQ(CommonUtils::GetMixPathInStreaming("x"), "/elsewhere/x");
}

// A package name is the directory part of the path, with ASCII letters lowered and each "/" turned
// into "!". "UI/Login/LoginView" loses "LoginView" and gives "ui!login". The second form keeps the
// last segment, and the level form adds "!scene" to that. The asset name is the last segment with
// its case kept.
TEST_F(CommonUtilsTest, PackageNamesFromAssetPaths) {
    EXPECT_EQ(CommonUtils::ParseAssetBundleName("UI/Login/LoginView"), "ui!login");
    EXPECT_EQ(CommonUtils::ParseAssetName("UI/Login/LoginView"), "LoginView");
    EXPECT_EQ(CommonUtils::ParseAssetBundleName2("UI/Login/LoginView"), "ui!login!loginview");
    EXPECT_EQ(CommonUtils::ParseLevelBundleName("UI/Login/LoginView"), "ui!login!loginview!scene");
    // Only the ASCII letters fold: the marks beside them, digits and other bytes stay.
    const struct {
        // In ASCII, @ and [ sit directly outside A to Z, and ` and { directly outside a to z, so a
        // range test that is off by one would change the first case. The other cases contain bytes
        // above 0x7F, which a locale-dependent lowering could alter.
        const char* path;
        const char* package;
    } cases[] = {
        {"Char@[`{/Zeta_01-A.b/x", "char@[`{!zeta_01-a.b"},
        {"UI/\xEC\xBA\x90\xEB\xA6\xAD\xED\x84\xB0/X", "ui!\xEC\xBA\x90\xEB\xA6\xAD\xED\x84\xB0"},
        {"Tex/\xC4\xD6\xDC/y", "tex!\xC4\xD6\xDC"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::ParseAssetBundleName(c.path), c.package);

    // Both parsers need a slash to split at. Each logs the same error for this path, which is why
    // two calls give a count of 2.
    engine::LogCapture capture;
    EXPECT_EQ(CommonUtils::ParseAssetBundleName("NoSlash"), "");
    EXPECT_EQ(CommonUtils::ParseAssetName("NoSlash"), "");
    EXPECT_EQ(capture.count("AssetPath Error:NoSlash", engine::LogLevel::Error), 2u);

    // The map is consulted with the finished package name, so its key is the lowered "ui!login"
    // and not "UI/Login". A name the map does not list keeps its ordinary form.
    CommonUtils::setPackageNameMap(
        std::make_shared<FakeNameMap>(std::map<std::string, std::string>{{"ui!login", "a1b2"}}));
    EXPECT_EQ(CommonUtils::ParseAssetBundleName("UI/Login/LoginView"), "a1b2");
    EXPECT_EQ(CommonUtils::ParseAssetBundleName("UI/Other/X"), "ui!other");
}

// A lookup tries the download directory first and falls back to the application package. The
// outcome is cached, including a miss, so a file that arrives later stays unseen until the cache
// entry is cleared.
TEST_F(CommonUtilsTest, DownloadedCopyWinsAndTheAnswerIsRemembered) {
    const std::string data = CommonUtils::persistentDataPath();
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!login"), CommonUtils::streamingDataPath() + "ui!login");
    EXPECT_EQ(CommonUtils::GetAssetUrl("ui!login"), CommonUtils::streamingDataUrl() + "ui!login");
    // PathIsCached reports the remembered answer rather than whether an entry exists: a path
    // recorded as missing and a path that was never looked up both give false.
    EXPECT_FALSE(CommonUtils::PathIsCached(data + "ui!login")) << "cached as missing";
    EXPECT_FALSE(CommonUtils::PathIsCached(data + "unknown"));

    // Found missing once, it keeps resolving to the application package.
    download("ui!login");
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!login"), CommonUtils::streamingDataPath() + "ui!login");
    // Clearing takes the asset name, not the full path. After it the next lookup checks the disk
    // again and finds the file written above.
    CommonUtils::ClearPathCacheByAssetName("ui!login");
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!login"), data + "ui!login");
    EXPECT_EQ(CommonUtils::GetAssetUrl("ui!login"), CommonUtils::persistentDataUrl() + "ui!login");
    EXPECT_TRUE(CommonUtils::PathIsCached(data + "ui!login"));

    download("scene!a");
    EXPECT_EQ(CommonUtils::GetAssetPath("scene!b"), CommonUtils::streamingDataPath() + "scene!b");
    // This drops the remembered answers but leaves the files alone. The download of "ui!login" is
    // still on disk, yet PathIsCached gives false because it does not look there itself.
    CommonUtils::ClearFilePathCache();
    EXPECT_FALSE(CommonUtils::PathIsCached(data + "ui!login"));
    EXPECT_EQ(CommonUtils::GetAssetPath("scene!a"), data + "scene!a");
}

// A mapped package sits directly under the assets root, without the platform directory: "ui!login"
// resolves to "!/assets/f00d", while the unmapped "ui!other" stays under "!/assets/Android/".
TEST_F(CommonUtilsTest, ScrambledNamesInTheApplicationPackage) {
    CommonUtils::setPackageNameMap(
        std::make_shared<FakeNameMap>(std::map<std::string, std::string>{{"ui!login", "f00d"}}));
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!login"),
              CommonUtils::streamingDataPathNoPlatform() + "f00d");
    EXPECT_EQ(CommonUtils::GetAssetUrl("ui!login"),
              CommonUtils::streamingDataUrlNoPlatform() + "f00d");
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!other"), CommonUtils::streamingDataPath() + "ui!other");
    // Asked for by its scrambled name, the package is found in the same place.
    EXPECT_EQ(CommonUtils::GetAssetPath("f00d"),
              CommonUtils::streamingDataPathNoPlatform() + "f00d");
    EXPECT_EQ(CommonUtils::GetMixPathUrlInStreaming("f00d"),
              CommonUtils::streamingDataUrlNoPlatform() + "f00d");
    // Downloads are stored by their plain names, also when asked for by the scrambled one.
    download("ui!login");
    // The lookups above have already recorded the download as missing, so without this clear the
    // new file would not be found.
    CommonUtils::ClearFilePathCache();
    EXPECT_EQ(CommonUtils::GetAssetPath("f00d"), CommonUtils::persistentDataPath() + "ui!login");
    EXPECT_EQ(CommonUtils::getAssetNameMixName(std::string("ui!login")), "f00d");
    EXPECT_EQ(CommonUtils::getRealAbName(std::string("f00d")), "ui!login");
    // A name that is already plain passes through unchanged, so callers need not know which form
    // they hold.
    EXPECT_EQ(CommonUtils::getRealAbName(std::string("ui!login")), "ui!login");

    engine::LogCapture capture;
    // An absent name gives an absent result and leaves a log message, a different one for each
    // direction.
    EXPECT_EQ(CommonUtils::getAssetNameMixName(std::nullopt), std::nullopt);
    EXPECT_EQ(CommonUtils::getRealAbName(std::nullopt), std::nullopt);
    EXPECT_TRUE(capture.contains("尝试获取不存在的assetbundle混淆名"));
    EXPECT_TRUE(capture.contains("尝试获取不存在的assetbundle名"));
}

// The first lookup caches a miss for "ui!login" on purpose. If the cache outlived the runtime, the
// download made later in this test would not be found.
TEST_F(CommonUtilsTest, EachRunStartsWithItsOwnRootsAndAnEmptyCache) {
    const std::string data = CommonUtils::persistentDataPath();
    CommonUtils::GetAssetPath("ui!login");
    CommonUtils::setPackageNameMap(
        std::make_shared<FakeNameMap>(std::map<std::string, std::string>{{"a", "b"}}));
    // The old runtime is destroyed before the next one is built. Assigning the new pointer alone
    // would construct the second runtime while the first was still alive.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    EXPECT_NE(CommonUtils::persistentDataPath(), data) << "the new run has the default roots";
    engine::AppPaths::current().setPersistentDataPath(root_ + "/data");
    // The check above has already read the paths under the default roots, so they are derived
    // again after the root changes. This must also precede download(), which writes to the derived
    // path.
    CommonUtils::initPaths();
    EXPECT_EQ(CommonUtils::persistentDataPath(), data);
    download("ui!login");
    EXPECT_EQ(CommonUtils::GetAssetPath("ui!login"), data + "ui!login") << "nothing cached";
    EXPECT_EQ(CommonUtils::getAssetNameMixName(std::string("a")), "a") << "no name map";
}

// The text, byte and file forms must give the same digest for the same bytes. The text mixes
// Hangul with ASCII, so hashing something other than its UTF-8 bytes would show up.
TEST_F(CommonUtilsTest, Md5FormsAgree) {
    const std::string text = "가나다 text";
    const std::string expected = engine::Files::md5Hex(text);
    EXPECT_EQ(CommonUtils::md5(text), expected);
    EXPECT_EQ(CommonUtils::md5(std::vector<std::uint8_t>(text.begin(), text.end())), expected);
    // A literal digest anchors the result, since the other comparisons would still agree if both
    // sides hashed wrongly in the same way.
    EXPECT_EQ(CommonUtils::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string path = root_ + "/f";
    ASSERT_TRUE(engine::Files::writeAllAtomic(path, text));
    EXPECT_EQ(CommonUtils::md5file(path), expected);

    std::string error;
    EXPECT_EQ(CommonUtils::md5file(root_ + "/missing", &error), std::nullopt);
    // rfind with position 0 tests for a prefix. The length check then requires some detail after
    // it.
    EXPECT_EQ(error.rfind("md5file() fail, error:", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("md5file() fail, error:").size());
}

TEST_F(CommonUtilsTest, XorOnUtf16CodeUnits) {
    // The emoji takes two UTF-16 units, a surrogate pair. The key digits are 0x30 to 0x39 and
    // change only the low six bits of a unit, so each half of the pair stays in its own surrogate
    // range and the result survives the conversion to UTF-8 and back.
    const std::string content = "ui!login$f00d\n한국어 😀";
    const auto once = CommonUtils::XorEncrypt(content, "0123456789");
    ASSERT_TRUE(once);
    EXPECT_NE(*once, content);
    EXPECT_EQ(CommonUtils::XorEncrypt(*once, "0123456789"), content) << "its own inverse";

    // Unit by unit: "AB" with key "a" is 'A'^'a', 'B'^'a'.
    EXPECT_EQ(CommonUtils::XorEncrypt("AB", "a"), std::string("\x20\x23"));
    // The one-character key repeats for each unit: 0x41 ^ 0x61 = 0x20 and 0x42 ^ 0x61 = 0x23. This
    // form overwrites the units it is given and also returns them as UTF-8.
    std::u16string units = u"AB";
    EXPECT_EQ(CommonUtils::XorDecrypt(units, "a"), std::string("\x20\x23"));
    EXPECT_EQ(units, std::u16string(u"\x20\x23")) << "in place";

    EXPECT_EQ(CommonUtils::XorEncrypt("abc", ""), std::nullopt);
    std::u16string any = u"x";
    EXPECT_EQ(CommonUtils::XorDecrypt(any, ""), std::nullopt);
}

// Enciphered text consists of a nine-character password, "#" and the cipher text. Leading and
// trailing "#" signs are dropped, as "#ninechars#more text#" shows. The installed decipher records
// its arguments, so the test can see both how the text was split and whether it was called at all.
TEST_F(CommonUtilsTest, EncipheredTextAssets) {
    std::vector<std::pair<std::string, std::string>> calls;
    CommonUtils::setTextDecipher([&](const std::string& cipher, const std::string& password) {
        calls.emplace_back(cipher, password);
        return cipher == "BAD" ? std::string() : std::string("plain:") + cipher;
    });
    const auto bytes = [](std::string_view s) {
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };

    EXPECT_EQ(CommonUtils::GetAssetBundleByte("584$^&ZXC#QUJD"), bytes("plain:QUJD"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, "584$^&ZXC");
    // Nine characters, "#", more text: read as enciphered even when it was meant as plain.
    EXPECT_EQ(CommonUtils::GetAssetBundleByte("#ninechars#more text#"), bytes("plain:more text"));
    // Nine characters counted as characters, not bytes.
    EXPECT_EQ(CommonUtils::GetAssetBundleByte("가나다라마바사아자#X"), bytes("plain:X"));
    // When the decipher returns nothing, the result is empty bytes and not the original text.
    EXPECT_EQ(CommonUtils::GetAssetBundleByte("584$^&ZXC#BAD"), bytes(""));

    const engine::TextAsset asset("LoginView", engine::AssetKind::Text, "584$^&ZXC#QUJD");
    EXPECT_EQ(CommonUtils::GetAssetBundleByte(&asset), bytes("plain:QUJD"));
    // The cast picks the asset overload, because a bare nullptr could also convert to a string
    // argument. A null asset gives an empty result.
    EXPECT_TRUE(
        CommonUtils::GetAssetBundleByte(static_cast<const engine::TextAsset*>(nullptr)).empty());

    // Emptied so that the final check covers just the plain cases.
    calls.clear();
    // Each text misses the format in its own way: no "#", eight characters before it, ten
    // characters, one-character parts, and nine characters with nothing after the "#".
    for (const char* plain : {"plain text", "eightchr#x", "tencharsxx#x", "a#b#c", "ninechars#"}) {
        EXPECT_EQ(CommonUtils::GetAssetBundleByte(plain), bytes(plain)) << plain;
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace

namespace {

using engine::Object;

// Records the script calls it is asked to make.
class RecordingScripts : public script::CSHelperImplement {
public:
    void scriptGC() override { calls.push_back("gc"); }
    void BrocastEvent2Lua(const std::string&, const script::ScriptArgs*) override {}
    // Notes the target as "module.function", keeps the last arguments and answers with a fixed
    // pair, so a test can check what went in and what came back.
    std::optional<script::ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const script::ScriptArgs& args) override {
        calls.push_back(moduleName + "." + funcName);
        lastArgs = args;
        return script::ScriptArgs{std::int64_t{42}, std::string("ok")};
    }
    std::vector<std::string> calls;
    script::ScriptArgs lastArgs;
};

TEST_F(CommonUtilsTest, CallMethodGoesThroughTheScriptFront) {
    EXPECT_EQ(CommonUtils::CallMethod("Network", "OnDispatch", {}), std::nullopt)
        << "no scripts installed";
    auto scripts = std::make_shared<RecordingScripts>();
    // The test keeps its own shared pointer, through which it reads the recorded calls after the
    // helper has used the object.
    script::CSHelper::Implement(scripts);
    const auto results = CommonUtils::CallMethod("GameManager", "ExternalEvent",
                                                 {std::string("ConnectRepeat"), std::int64_t{7}});
    ASSERT_TRUE(results);
    EXPECT_EQ(*results, (script::ScriptArgs{std::int64_t{42}, std::string("ok")}));
    EXPECT_EQ(scripts->calls, (std::vector<std::string>{"GameManager.ExternalEvent"}));
    EXPECT_EQ(scripts->lastArgs,
              (script::ScriptArgs{std::string("ConnectRepeat"), std::int64_t{7}}));
}

// The path is built by walking up the parents and ends below an object named "UI Root", which is
// itself left out: Top/UI Root/Panel/Button becomes "Panel/Button". Without such an ancestor the
// walk reaches the top, giving "Top/Other".
TEST_F(CommonUtilsTest, HierarchyPathStopsBelowTheUiRoot) {
    Object& top = Object::create("Top");
    Object& uiRoot = Object::create("UI Root", &top);
    Object& panel = Object::create("Panel", &uiRoot);
    Object& button = Object::create("Button", &panel);
    Object& other = Object::create("Other", &top);
    EXPECT_EQ(CommonUtils::PrintPath(&button), "Panel/Button");
    EXPECT_EQ(CommonUtils::PrintPath(&panel), "Panel") << "directly under the UI root";
    EXPECT_EQ(CommonUtils::PrintPath(&other), "Top/Other");
    EXPECT_EQ(CommonUtils::PrintPath(&top), "Top");
    EXPECT_EQ(CommonUtils::PrintPath(nullptr), "");
}

TEST_F(CommonUtilsTest, SetLayerAloneOrWithEveryDescendant) {
    Object& a = Object::create("a");
    Object& b = Object::create("b", &a);
    Object& c = Object::create("c", &b);
    Object& d = Object::create("d", &a);
    // With the flag false the child keeps layer 0. The later call with true must also reach c, two
    // levels down, and the second child d.
    CommonUtils::SetLayer(5, &a.transform(), false);
    EXPECT_EQ(a.layer(), 5);
    EXPECT_EQ(b.layer(), 0);
    CommonUtils::SetLayer(7, &a.transform(), true);
    for (Object* o : {&a, &b, &c, &d}) EXPECT_EQ(o->layer(), 7) << o->name();
    CommonUtils::SetLayer(9, nullptr, true);  // nothing happens
}

TEST_F(CommonUtilsTest, SetActiveOnlyWhenTheOwnFlagDiffers) {
    Object& parent = Object::create("p");
    Object& child = Object::create("c", &parent);
    parent.setActive(false);
    // The parent is inactive, so the child's own flag is true while its hierarchy state is false.
    // The two must not be confused here: the request already matches the own flag, and the
    // parent's state stays as it is.
    CommonUtils::SetEngineObjectActive(&child, true);  // own flag is already true
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    CommonUtils::SetEngineObjectActive(&child, false);
    EXPECT_FALSE(child.activeSelf());
    CommonUtils::SetEngineObjectActive(&parent, true);
    EXPECT_TRUE(parent.activeInHierarchy());
    CommonUtils::SetEngineObjectActive(nullptr, true);
}

}  // namespace

namespace {

TEST_F(CommonUtilsTest, LogWindowIsCreatedHiddenThenFlips) {
    // Set before the first showLogWindow call, because that call sets up the overlay state. The
    // stored 1 appears as isHDR, and isBloom stays false with no value stored for it here.
    engine::Preferences::current().setInt("System_Setting_HDR", 1);
    CommonUtils::showLogWindow();
    engine::Object* object = engine::Object::find("DebugToScreen");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->survivesSceneChange());
    auto* overlay = object->getBehaviour<foundation::DebugToScreen>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->showDebugBtn) << "created hidden";
    EXPECT_TRUE(foundation::DebugToScreen::shared().isInit);
    EXPECT_TRUE(foundation::DebugToScreen::shared().isHDR);
    EXPECT_FALSE(foundation::DebugToScreen::shared().isBloom);
    // The first call created the overlay hidden, so the second shows it and the third hides it
    // again.
    CommonUtils::showLogWindow();
    EXPECT_TRUE(overlay->showDebugBtn);
    CommonUtils::showLogWindow();
    EXPECT_FALSE(overlay->showDebugBtn);
    EXPECT_EQ(engine::Object::find("DebugToScreen"), object) << "no second overlay";
}

// The object is looked up by name. One that already has the name but lacks the overlay prevents a
// new one from being created, gets no overlay added and leaves the shared state uninitialised.
TEST_F(CommonUtilsTest, LogWindowObjectWithoutTheOverlayIsLeftAlone) {
    engine::Object& stranger = engine::Object::create("DebugToScreen");
    CommonUtils::showLogWindow();
    EXPECT_EQ(stranger.getBehaviour<foundation::DebugToScreen>(), nullptr);
    EXPECT_FALSE(foundation::DebugToScreen::shared().isInit);
}

}  // namespace

namespace {

TEST_F(CommonUtilsTest, ClearMemoryFreesHeapThenAssetsThenScriptGarbage) {
    std::vector<std::string> order;
    auto scripts = std::make_shared<RecordingScripts>();
    script::CSHelper::Implement(scripts);
    auto& hooks = foundation::TimeManager::hooks();
    // Both hooks append to one list, which fixes their order relative to each other. The script
    // collection is recorded separately in scripts->calls.
    hooks.freeUnusedMemory = [&] { order.push_back("heap"); };
    hooks.unloadUnusedAssets = [&] { order.push_back("assets"); };
    CommonUtils::ClearMemory();
    EXPECT_EQ(order, (std::vector<std::string>{"heap", "assets"}));
    EXPECT_EQ(scripts->calls, (std::vector<std::string>{"gc"}));
    // The hooks capture the local order by reference, so they have to be removed before the test
    // returns. The next call then shows that script collection still runs without them.
    hooks = {};
    CommonUtils::ClearMemory();  // without hooks: nothing to unload, heap trimmed directly
    EXPECT_EQ(scripts->calls.size(), 2u);
}

}  // namespace
