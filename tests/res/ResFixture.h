#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "boot/IPlatform.h"
#include "engine/AppPaths.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"

namespace restest {

namespace fs = std::filesystem;

// Configuration values of a test run.
class FakePlatform : public IPlatform {
public:
    std::map<std::string, std::string> values;
    std::string getConfigValue(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    std::string GetConfigValue(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

// A fresh runtime with its own application package (the built fixture packages, except the
// ones meant for download, whose names begin "dl!") and an empty download cache.
class ResFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("gc-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::remove_all(root_);
        fs::create_directories(appRoot() / "Android");
        fs::create_directories(dataRoot());
        for (const auto& entry : fs::directory_iterator(RES_TEST_PACKAGES)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("dl!", 0) == 0 || name == ".built") continue;
            fs::copy_file(entry.path(), appRoot() / "Android" / name);
        }
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AppPaths::current().setStreamingAssetsPath(appRoot().string());
        engine::AppPaths::current().setPersistentDataPath(dataRoot().string());
        platform_ = std::make_shared<FakePlatform>();
        PlatformSlot::current().platform = platform_;
    }
    void TearDown() override {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path appRoot() const { return root_ / "app"; }
    fs::path dataRoot() const { return root_ / "data"; }
    fs::path cacheDir() const { return dataRoot() / "Android"; }
    static fs::path built(const std::string& name) { return fs::path(RES_TEST_PACKAGES) / name; }

    void frame() { runtime_->step(1.0 / 30.0); }
    // Steps frames until `done` holds; false when it never does within `frames`.
    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
            // Leaves the loopback transfers some real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Opens the manifest through the resource manager and waits for it.
    void initialize() {
        ResourceManager::instance();
        auto op = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    }

    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<FakePlatform> platform_;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path root_;
};

}  // namespace restest
