#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "support/PackageRootFixture.h"

namespace restest {

namespace fs = std::filesystem;

using testsupport::FakePlatform;

// A fresh runtime with its own application package (the built fixture packages, except the
// ones meant for download, whose names begin "dl!") and an empty download cache.
class ResFixture : public testsupport::PackageRootFixture {
protected:
    ResFixture() : PackageRootFixture("res", RES_TEST_PACKAGES) {}

    bool inAppPackage(const std::string& file) const override { return file.rfind("dl!", 0) != 0; }

    fs::path cacheDir() const { return dataRoot() / "Android"; }
    static fs::path built(const std::string& name) { return fs::path(RES_TEST_PACKAGES) / name; }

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
};

}  // namespace restest
