#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/AndroidActivity.h"
#include "engine/Log.h"
#include "boot/GameInit.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/SdkStandIn.h"
#include "engine/Files.h"
#include "foundation/QVGameEventManager.h"
#include "script/CSHelper.h"
#include "support/PackageRootFixture.h"

namespace boottest {

namespace fs = std::filesystem;

// Records every script call made through the native-to-script facade.
class RecordingScripts : public script::CSHelperImplement {
public:
    std::vector<std::string> calls;  // "Module.function"
    std::function<void(const std::string&)> onCall;
    std::optional<script::ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const script::ScriptArgs&) override {
        calls.push_back(moduleName + "." + funcName);
        if (onCall) onCall(calls.back());
        return script::ScriptArgs{};
    }
    void BrocastEvent2Lua(const std::string&, const script::ScriptArgs*) override {}
};

// A run of the sample application package with the SDK stand-in as the device, and a trace
// of the login states' game events (enter, leave and, counted apart, the frame events).
class StartupFixture : public testsupport::PackageRootFixture {
protected:
    StartupFixture() : PackageRootFixture("boot", BOOT_TEST_PACKAGES) {}

    void TearDown() override {
        // A release-mode start switches the script layer's logger off for the process.
        engine::ScriptLog::setEnabled(true);
        PackageRootFixture::TearDown();
    }

    void SetUp() override {
        PackageRootFixture::SetUp();
        std::map<std::string, std::string> config;
        if (auto text = engine::Files::readAllText(
                (fs::path(BOOT_TEST_PACKAGES) / varnothsdk::SdkStandIn::kConfigFile).string())) {
            config = varnothsdk::SdkStandIn::readConfig(*text).value_or(config);
            if (auto account = varnothsdk::SdkStandIn::readAccount(*text))
                settings.account = std::move(*account);
        }
        standIn = varnothsdk::SdkStandIn::create(settings, std::move(config));
        varnothsdk::AndroidPlayer::setCurrentActivity(standIn);
        for (const char* state : {"Init", "Login", "ChooseServer", "Patch", "AfterPatch"})
            for (const char* suffix : {"_OnEnter", "_OnLeave", "_OnUpdate"}) {
                recorders.push_back(Recorder{std::string(state) + suffix, this});
                foundation::QVGameEventManager::Instance().addGameEventListener(
                    recorders.back().id,
                    foundation::QVGameEventManager::Handler(&recorders.back(), &Recorder::on));
            }
    }

    // Starts the game, then installs the script recorder in place of the script host.
    void start() {
        GameInit::Start();
        script::CSHelper::Implement(scripts);
    }

    // Runs frames until the condition holds; false when it did not within `frames`.
    bool runUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    static std::string stateName() {
        LoginStateMachineMgr* mgr = LoginStateMachineMgr::existing();
        return mgr ? mgr->currentName() : std::string();
    }
    bool reach(const std::string& state, int frames = 600) {
        return runUntil([&] { return stateName() == state; }, frames);
    }
    // The enter and leave events so far, in order.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const std::string& e : trace)
            if (e.find("_OnUpdate") == std::string::npos) out.push_back(e);
        return out;
    }

    struct Recorder {
        std::string id;
        StartupFixture* fixture;
        void on(foundation::QVSimulationObject*,
                const foundation::QVEventPack<foundation::QVGameEvent>&) {
            fixture->trace.push_back(id);
        }
    };

    varnothsdk::SdkStandIn::Settings settings;
    std::shared_ptr<varnothsdk::SdkStandIn> standIn;
    std::shared_ptr<RecordingScripts> scripts = std::make_shared<RecordingScripts>();
    std::deque<Recorder> recorders;
    std::vector<std::string> trace;
};

}  // namespace boottest
