#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "boot/IPlatform.h"
#include "engine/AppPaths.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace testsupport {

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

// A fresh runtime on a manual clock with an application package of its own (a copy of a
// folder of built packages), an empty persistent data folder and a platform of
// configuration values, all under a temporary root removed afterwards.
class PackageRootFixture : public ::testing::Test {
protected:
    // `name` tells the test's temporary root apart; `packages` is the folder of built
    // packages the application package copies.
    PackageRootFixture(std::string name, fs::path packages)
        : name_(std::move(name)), packages_(std::move(packages)) {}

    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gc-" + name_ + "-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter()++));
        fs::remove_all(root_);
        fs::create_directories(appRoot());
        fs::create_directories(dataRoot());
        const fs::path folder = packageFolder();
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(packages_)) {
            const std::string file = entry.path().filename().string();
            if (file == ".built" || !inAppPackage(file)) continue;
            fs::copy_file(entry.path(), folder / file);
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

    // Whether the built package of that file name goes into the application package.
    virtual bool inAppPackage(const std::string& file) const { return true; }
    // Where in the application package the built packages go: the platform folder, or the
    // assets root for packages under scrambled names.
    virtual fs::path packageFolder() const { return appRoot() / "Android"; }

    fs::path appRoot() const { return root_ / "app"; }
    fs::path dataRoot() const { return root_ / "data"; }

    void frame() { runtime_->step(1.0 / 30.0); }

    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<FakePlatform> platform_;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string name_;
    fs::path packages_;
    fs::path root_;
};

}  // namespace testsupport
