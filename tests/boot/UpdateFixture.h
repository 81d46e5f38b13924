#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "StartupFixture.h"
#include "boot/ResDownloadManager.h"
#include "boot/VersionManager.h"
#include "engine/Files.h"
#include "foundation/Global.h"
#include "peer/ResourceServer.h"
#include "ui/AbstractControlFactory.h"
#include "ui/IDialogPanel.h"

namespace boottest {

struct Dialog {
    int type = 0;
    std::string title, text;
    std::function<void()> ok, cancel;
};

// The dialogue as the service locator offers it, recording what it is asked to show.
class RecordingDialogs : public ui::AbstractControlFactory, public ui::IDialogPanel {
public:
    std::vector<Dialog> shown;
    ui::IDialogPanel* GetDialogPanel() override { return this; }
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return nullptr; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    void Show(int type, const std::string& title, const std::string& content,
              std::function<void()> onOk, std::function<void()> onCancel) override {
        shown.push_back(Dialog{type, title, content, std::move(onOk), std::move(onCancel)});
    }
};

// The update before play against the local resource server: the application package and
// the cache hold small files, the server a list and the files it names.
class UpdateFixture : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server = std::make_unique<peer::ResourceServer>();
        dialogs->shown.clear();
        entered = 0;
        ui::AbstractControlFactory::setInstance(dialogs);
        foundation::Global& g = foundation::Global::Instance();
        g.onlineResourcePath = server->resourcePath();
        g.UpdateMode = true;
        ResDownloadManager::EnterGameDelegate().add(
            engine::Delegate<void()>(this, &UpdateFixture::onEnterGame));
    }

    void onEnterGame() { ++entered; }

    static std::vector<std::uint8_t> bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }
    fs::path cache() const { return dataRoot() / "Android"; }
    void writeCache(const std::string& name, const std::string& text) {
        fs::create_directories((cache() / name).parent_path());
        std::ofstream(cache() / name, std::ios::binary) << text;
    }
    std::optional<std::string> cached(const std::string& name) const {
        if (!fs::exists(cache() / name)) return std::nullopt;
        return engine::Files::readAllText((cache() / name).string());
    }
    // The local side: the package's list and what the cache and the package hold.
    void local(const std::string& cacheList, const std::map<std::string, std::string>& cacheMD5,
               const std::map<std::string, std::string>& appMD5) {
        writeCache("files.txt", cacheList);
        VersionManager::localVersion() = VersionManager::LoadResPackageList(cacheList);
        VersionManager::localResourceMD5List() = cacheMD5;
        VersionManager::appResourceMD5List() = appMD5;
        VersionManager::appVersionInfo() = VersionManager::LoadResPackageList("Android|1.0.0.1\n");
    }

    // Starts the check and runs frames in real time until `until` holds.
    bool runCheck(const std::function<bool()>& until, int ms = 8000) {
        ResDownloadManager::StartCheckVersion();
        return runFor(until, ms);
    }
    bool runFor(const std::function<bool()>& until, int ms = 8000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (until()) return true;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    bool dialogShown(std::size_t n = 1) const { return dialogs->shown.size() >= n; }
    // Presses a button of the last dialogue.
    void press(bool ok) {
        ASSERT_FALSE(dialogs->shown.empty());
        const Dialog d = dialogs->shown.back();
        if (ok && d.ok) d.ok();
        if (!ok && d.cancel) d.cancel();
    }
    // Files fetched from the resource folder (or another of the server's), by name, in order.
    std::vector<std::string> fetched(const std::string& prefix = "/cdn/Android/") const {
        std::vector<std::string> out;
        for (const std::string& target : server->received()) {
            const std::string path = target.substr(0, target.find('?'));
            if (path.rfind(prefix, 0) == 0) out.push_back(path.substr(prefix.size()));
        }
        return out;
    }

    std::unique_ptr<peer::ResourceServer> server;
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    int entered = 0;
};

}  // namespace boottest
