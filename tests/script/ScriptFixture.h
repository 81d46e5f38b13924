#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tpl/CTplView.h"
#include "engine/Log.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "script/CSLuaHelper.h"
#include "script/LuaManager.h"
#include "script/LuaMsgHelper.h"
#include "script/LuaNetFront.h"
#include "script/ScriptMsgHelper.h"
#include "support/PackageRootFixture.h"

namespace scripttest {

namespace fs = std::filesystem;

using testsupport::FakePlatform;

// Records what the scripts ask of the game-server connection.
class RecordingNet : public script::LuaNetFront {
public:
    void connectToGameServer(const std::string& ip, uint32_t port) override {
        calls.push_back("connect " + ip + ":" + std::to_string(port));
    }
    void beginHeartBeat() override { calls.push_back("heartbeat"); }
    bool SendBinMessage(int32_t msgID, std::span<const uint8_t> body) override {
        calls.push_back("send " + std::to_string(msgID));
        bodies.emplace_back(body.begin(), body.end());
        return connected;
    }
    bool SendNetEmptyMessage(int32_t msgID) override {
        calls.push_back("empty " + std::to_string(msgID));
        return connected;
    }
    bool connected = true;
    std::vector<std::string> calls;
    std::vector<std::vector<uint8_t>> bodies;
};

// A fresh runtime whose application package holds the sample script packages, with the
// script facade, the message transfer and a recording network front installed, and the
// view table rows the load order reads.
class ScriptFixture : public testsupport::PackageRootFixture {
protected:
    ScriptFixture() : PackageRootFixture("script", SCRIPT_TEST_PACKAGES) {}
    ScriptFixture(std::string name, fs::path packages)
        : PackageRootFixture(std::move(name), std::move(packages)) {}

    void SetUp() override {
        PackageRootFixture::SetUp();
        net_ = std::make_shared<RecordingNet>();
        script::LuaNetFront::Implement(net_);
        script::CSHelper::Implement(std::make_shared<script::CSLuaHelper>());
        script::ScriptMsgHelper::Implement(std::make_shared<script::LuaMsgImplement>());
        setViewRows({{1, "UI/LoginView", 1}, {2, "UI/MainView", 0}, {3, "UI/BagView", 0}});
    }
    void TearDown() override {
        PackageRootFixture::TearDown();
        data::CTplView::mDictData.clear();
        data::CTplView::mRowOrder.clear();
    }

    struct Row {
        int id;
        std::string luaScript;
        int isLogin;
    };
    // The view table, read by its reader from a table text with these rows in this order.
    static void setViewRows(const std::vector<Row>& rows) {
        data::CTplView::mDictData.clear();
        data::CTplView::mRowOrder.clear();
        std::string text = "id\n\n\n\n";
        for (const Row& r : rows) {
            std::vector<std::string> cells(data::CTplView::kFieldCount);
            cells[0] = std::to_string(r.id);
            cells[4] = r.luaScript;
            cells[13] = std::to_string(r.isLogin);
            for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
            text += "\n";
        }
        data::CTplView().InitData(text);
    }

    template <class F>
    bool frameUntil(F done, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // Opens the manifest, preloads the script packages and starts the state.
    bool startScripts() {
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        if (!frameUntil([&] { return manifest->IsDone(); })) return false;
        script::LuaManager& host = script::LuaManager::instance();
        bool preloaded = false;
        host.startRoutine(preload(host, preloaded));
        if (!frameUntil([&] { return preloaded; })) return false;
        return host.Init();
    }
    static engine::Routine preload(script::LuaManager& host, bool& done);

    // Runs script text in the host's state; false when it failed.
    static bool run(const std::string& text) {
        return script::LuaManager::instance().lua()->DoString(text, "=test");
    }
    // The first result of a script expression.
    static script::ScriptValue eval(const std::string& expression) {
        auto& host = script::LuaManager::instance();
        if (!host.lua()->DoString("function __get() return " + expression + " end", "=test"))
            return {};
        auto r = host.CallFunction("__get", {});
        return r && !r->empty() ? r->front() : script::ScriptValue{};
    }
    static std::string text(const script::ScriptValue& v) {
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
        if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        return "none";
    }

    std::shared_ptr<RecordingNet> net_;
};

}  // namespace scripttest
