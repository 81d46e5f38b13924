/*
 * Builds one small package in memory and checks every way into it: opened from a file or from
 * bytes, read for single assets, loaded as a scene, or fetched raw through a web request. The
 * fixture writes the same bytes to a temporary directory, so file and memory tests can expect
 * equal content. Package and file requests are checked right after the call, with no waiting; only
 * the HTTP test polls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "engine/AppPaths.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/PackageFile.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace {

using engine::AssetType;

// The tests rely on these contents: a text, a template, and a scene with two roots, Box and Tree.
// Lid is a child of Box and so never counts as a root.
std::vector<std::uint8_t> samplePackage() {
    engine::PackageFile f;
    f.assets.push_back(
        std::make_shared<engine::TextAsset>("greeting", engine::AssetKind::Text, "hi"));
    engine::TemplateNode root{"Box", true, 3, {{"Marker", {{"colour", "red"}}}}, {}};
    // Lid has to be added before root is handed on, because the scene's list takes a copy of root
    // as it stands then.
    root.children.push_back({"Lid", false, 3, {}, {}});
    f.assets.push_back(std::make_shared<engine::ObjectTemplate>("box", root));
    f.assets.push_back(std::make_shared<engine::SceneAsset>(
        "Yard", std::vector<engine::TemplateNode>{root, {"Tree", true, 0, {}, {}}}));
    return f.serialise();
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AppPaths::current().setStreamingAssetsPath(dir_.path());
        const auto bytes = samplePackage();
        std::filesystem::create_directories(dir_.file("Android"));
        // The stream is a temporary, so it is flushed and closed when this statement ends, before
        // a test opens the file. Binary mode keeps the bytes from newline translation.
        std::ofstream(dir_.file("Android/box!pkg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    testing_support::TempDir dir_;
    // Declared after dir_, so it is destroyed first and the runtime ends while the directory
    // object still exists.
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(PackageTest, OpensFromPathsFileAndInPackageAddresses) {
    const std::string path = dir_.file("Android/box!pkg");
    // The last two forms name an assets folder that SetUp never creates, yet must lead to
    // Android/box!pkg under the directory. The file name holds a '!' of its own, so an address
    // can't simply be cut at its last one.
    for (const std::string& address :
         {path, "file://" + path, "jar:file://" + dir_.path() + "!/assets/Android/box!pkg",
          dir_.path() + "!assets/Android/box!pkg"}) {
        auto request = engine::Package::openFromFileAsync(address);
        ASSERT_TRUE(request) << address;
        EXPECT_TRUE(request->isDone());
        ASSERT_TRUE(request->package()) << address << ": " << request->error();
        EXPECT_TRUE(request->package()->contains("greeting"));
    }
    // An absent file, a directory and an http address give no request at all, whereas unreadable
    // bytes give a finished request that carries an error.
    EXPECT_FALSE(engine::Package::openFromFileAsync(dir_.file("Android/none")));
    EXPECT_FALSE(engine::Package::openFromFileAsync(dir_.path()));
    EXPECT_FALSE(engine::Package::openFromFileAsync("http://example.invalid/x"));
}

TEST_F(PackageTest, InvalidBytesOpenToNoPackageWithAReason) {
    auto request = engine::Package::openFromMemoryAsync({'n', 'o', 'p', 'e'});
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->package());
    EXPECT_FALSE(request->error().empty());
}

TEST_F(PackageTest, AssetsLoadByNameAndTypeAndOutliveTheUnload) {
    auto package = engine::Package::openFromMemoryAsync(samplePackage(), "box")->package();
    ASSERT_TRUE(package);
    auto request = package->loadAssetAsync("greeting", AssetType::Text);
    ASSERT_TRUE(request->isDone());
    auto text = std::dynamic_pointer_cast<const engine::TextAsset>(request->asset());
    ASSERT_TRUE(text);
    // The type filters the lookup: a text is not found as a Template, but Object matches it too.
    EXPECT_FALSE(package->loadAsset("greeting", AssetType::Template));
    EXPECT_TRUE(package->loadAsset("greeting", AssetType::Object));
    EXPECT_FALSE(package->loadAsset("absent", AssetType::Object));

    package->unload(false);
    EXPECT_EQ(text->text(), "hi");  // what was taken stays valid
    EXPECT_FALSE(package->loadAsset("greeting", AssetType::Text));
    EXPECT_TRUE(engine::Package::openPackages().empty());
}

TEST_F(PackageTest, ScenesReplaceOrAddTheirObjects) {
    auto package = engine::Package::openFromMemoryAsync(samplePackage(), "box")->package();
    // Scenes are asked for by name alone, so Yard is found only because the package is open.
    EXPECT_FALSE(engine::Scenes::loadSceneAsync("Nowhere", false));
    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Yard", false));
    engine::Object* box = engine::Object::find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer(), 3);
    EXPECT_FALSE(box->findChild("Lid")->activeSelf());
    ASSERT_NE(engine::TemplateData::find(*box, "Marker"), nullptr);
    EXPECT_EQ(*engine::TemplateData::find(*box, "Marker")->field("colour"), "red");

    // Adding keeps the first Yard, so the same name now counts as two loaded scenes with 2 + 2 = 4
    // roots. The replacing load below drops both and leaves one scene with 2.
    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Yard", true));
    EXPECT_EQ(engine::Scenes::loadedScenes().size(), 2u);
    EXPECT_EQ(engine::Scenes::rootsOf("Yard").size(), 4u);
    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Yard", false));
    EXPECT_EQ(engine::Scenes::loadedScenes().size(), 1u);
    EXPECT_EQ(engine::Scenes::rootsOf("Yard").size(), 2u);
}

TEST_F(PackageTest, FileRequestsAreDoneAtOnceWithBytesOrAnError) {
    auto good = engine::WebRequest::get("file://" + dir_.file("Android/box!pkg"));
    ASSERT_TRUE(good->isDone());
    EXPECT_FALSE(good->hasError());
    // Comparing with a fresh call needs serialise to give the same bytes each time.
    EXPECT_EQ(good->bytes(), samplePackage());
    auto jar = engine::WebRequest::get("jar:file://" + dir_.path() + "!/assets/Android/box!pkg");
    EXPECT_EQ(jar->bytes(), samplePackage());

    // Unlike opening a package, a bad address here still gives a request, already done, with an
    // error and no bytes.
    for (const std::string& bad :
         {"file://" + dir_.file("missing"), "file://" + dir_.path(), std::string("ftp://x/y")}) {
        auto r = engine::WebRequest::get(bad);
        ASSERT_TRUE(r->isDone()) << bad;
        EXPECT_TRUE(r->hasError()) << bad;
        EXPECT_TRUE(r->bytes().empty()) << bad;
    }
}

TEST(WebRequest, AnHttpRequestEndsWithAnErrorWhenNothingAnswers) {
    // A port that was just free: the connection is refused.
    auto r = engine::WebRequest::get("http://127.0.0.1:9/none");
    // Waits at least 10 seconds (5000 sleeps of 2 ms) before giving up. The loop only sleeps, so
    // the request has to finish without being driven from here; the check after it tells a timeout
    // from a reported error.
    for (int i = 0; i < 5000 && !r->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->hasError());
}

}  // namespace
