#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tpl/CTplView.h"
#include "engine/Asset.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "fx/SoundFxManager.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "support/PackageRootFixture.h"
#include "toolkit/Kinds.h"
#include "ui/AbstractUIManager.h"
#include "ui/BaseView.h"
#include "ui/UIKinds.h"
#include "ui/UIManager.h"

namespace uitest {

using script::ScriptArgs;
using script::ScriptValue;

// The scripts as the view framework sees them, recorded: hook calls by name, broadcast
// events, and script functions and tables that are tokens standing for script references.
// A token function runs a C++ body (a body answering false fails, the way a script error
// does); a token table answers its fields.
class FakeScripts : public script::CSHelperImplement {
public:
    struct Token {
        std::string name;
        std::function<bool(const ScriptArgs&)> body;
        std::map<std::string, ScriptValue> fields;
        bool function = false;
        // What the function gives back (none: a failed call), instead of body.
        std::function<std::optional<ScriptArgs>(const ScriptArgs&)> answer;
    };

    // Every hook call and broadcast event, in order: "View.Hook(args)", "!Event(args)".
    std::vector<std::string> log;
    std::vector<std::string> released;
    // Names of the modules that have no hooks (their calls answer none and are not logged).
    std::vector<std::string> silentModules;

    script::LuaFunctionRef function(const std::string& name,
                                    std::function<bool(const ScriptArgs&)> body = {}) {
        tokens_.push_back({name, std::move(body), {}, true, {}});
        return script::LuaFunctionRef(std::shared_ptr<void>(),
                                      reinterpret_cast<script::lua::LuaFunction*>(&tokens_.back()));
    }
    // A token function that gives back what `answer` returns.
    script::LuaFunctionRef answering(
        const std::string& name,
        std::function<std::optional<ScriptArgs>(const ScriptArgs&)> answer) {
        tokens_.push_back({name, {}, {}, true, std::move(answer)});
        return script::LuaFunctionRef(std::shared_ptr<void>(),
                                      reinterpret_cast<script::lua::LuaFunction*>(&tokens_.back()));
    }
    script::LuaTableRef table(const std::string& name,
                              std::map<std::string, ScriptValue> fields = {}) {
        tokens_.push_back({name, {}, std::move(fields), false, {}});
        return script::LuaTableRef(std::shared_ptr<void>(),
                                   reinterpret_cast<script::lua::LuaTable*>(&tokens_.back()));
    }

    std::string describe(const ScriptValue& v) const {
        if (std::holds_alternative<std::monostate>(v)) return "nil";
        if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
        if (const auto* d = std::get_if<double>(&v)) return fmt::format("{:g}", *d);
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        if (const auto* f = std::get_if<script::LuaFunctionRef>(&v)) return token(f->get()).name;
        if (const auto* t = std::get_if<script::LuaTableRef>(&v)) return token(t->get()).name;
        if (const auto* o = std::get_if<script::ObjectRef>(&v)) return *o ? (*o)->name() : "dead";
        if (const auto* n = std::get_if<script::NativeRef>(&v)) return n->object ? "view" : "gone";
        if (const auto* v2 = std::get_if<glm::vec2>(&v))
            return fmt::format("({:g},{:g})", v2->x, v2->y);
        return "?";
    }
    std::string describe(const ScriptArgs& args) const {
        std::string out;
        for (const ScriptValue& a : args) out += (out.empty() ? "" : ",") + describe(a);
        return out;
    }

    std::optional<ScriptArgs> CallMethod(const std::string& module, const std::string& func,
                                         const ScriptArgs& args) override {
        for (const auto& m : silentModules)
            if (m == module) return std::nullopt;
        // ConfigUI hands the view itself; the traces show it as its name alone.
        const bool withArgs = !args.empty() && func != "ConfigUI";
        log.push_back(module + "." + func + (withArgs ? "(" + describe(args) + ")" : ""));
        return ScriptArgs{};
    }
    void BrocastEvent2Lua(const std::string& event, const ScriptArgs* args) override {
        log.push_back("!" + event + (args ? "(" + describe(*args) + ")" : ""));
    }
    std::optional<ScriptArgs> CallFunction(const script::LuaFunctionRef& f,
                                           const ScriptArgs& args) override {
        const Token& t = token(f.get());
        log.push_back(t.name + "(" + describe(args) + ")");
        if (t.answer) return t.answer(args);
        if (t.body && !t.body(args)) return std::nullopt;
        return ScriptArgs{};
    }
    ScriptValue GetField(const script::LuaTableRef& t, const std::string& key) override {
        const auto& fields = token(t.get()).fields;
        const auto it = fields.find(key);
        return it == fields.end() ? ScriptValue{} : it->second;
    }
    void Release(const ScriptValue& v) override { released.push_back(describe(v)); }

private:
    const Token& token(const void* p) const { return *static_cast<const Token*>(p); }
    std::deque<Token> tokens_;
};

// Sounds asked for, as "id@channel".
class FakeSounds : public fx::SoundFxImplement {
public:
    std::vector<std::string>* log = nullptr;
    fx::AudioChannel* doPlaySound(const std::string&, bool, int, engine::Object*,
                                  const std::string&) override {
        return nullptr;
    }
    void PlaySoundById(int32_t id, int channel, engine::Object*) override {
        if (log) log->push_back(fmt::format("sound {}@{}", id, channel));
    }
};

// One row of a test view table.
struct ViewRow {
    int id;
    std::string name;
    int isDestory = 1;
    int type = 0;
    int layer = 0;
    std::string mutex{};
    int mainViewDisplayStatus = 0;
    int lv = 0;
    int closeMain = 0;
    int showMoneyTop = 0;
    int openSoundEffectId = 0;
    std::string path = "external_res/ui/prefab/MoneyTopView";
    std::string title{};
    int isSceneBlur = 0;
};

// A runtime whose application package holds the sample content, with the login UI root
// made from its template, the view manager on it, recording scripts and sounds, and a view
// table of the test's own rows.
class UiFixture : public testsupport::PackageRootFixture {
protected:
    UiFixture() : PackageRootFixture("ui", UI_TEST_PACKAGES) {}

    void SetUp() override {
        PackageRootFixture::SetUp();
        engine::Screen::shared().setResolution(1136, 640);
        toolkit::registerComponentKinds();
        ui::registerComponentKinds();
        scripts = std::make_shared<FakeScripts>();
        script::CSHelper::Implement(scripts);
        sounds = std::make_shared<FakeSounds>();
        sounds->log = &scripts->log;
        fx::SoundFxManager::Implement(sounds);
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
        auto rootTemplate = loadTemplate("external_res/ui/prefab/login/login_ui_root");
        ASSERT_NE(rootTemplate, nullptr);
        uiRoot = &engine::instantiateTemplate(rootTemplate->root());
        uiRoot->setName("UI Root");
        ui::AbstractUIManager::setInstanceType<ui::UIManager>();
        manager = ui::UIManager::instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        script::CSHelper::Implement(nullptr);
        PackageRootFixture::TearDown();
        data::CTplView::mDictData.clear();
        data::CTplView::mRowOrder.clear();
    }

    template <class F>
    bool frameUntil(F done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    std::shared_ptr<const engine::ObjectTemplate> loadTemplate(const std::string& path) {
        auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
        if (!op || !frameUntil([&] { return op->IsDone(); })) return nullptr;
        return op->GetAsset<engine::ObjectTemplate>();
    }

    // The view table, read by its reader from a table text with these rows, and the view
    // manager's map built from it (with the shared templates loaded).
    void setRows(const std::vector<ViewRow>& rows) {
        data::CTplView::mDictData.clear();
        data::CTplView::mRowOrder.clear();
        std::string text = "id\n\n\n\n";
        for (const ViewRow& r : rows) {
            std::vector<std::string> c(data::CTplView::kFieldCount);
            c[0] = std::to_string(r.id);
            c[2] = r.name;
            c[3] = r.path;
            c[4] = "UI/" + r.name;
            c[5] = std::to_string(r.isDestory);
            c[6] = r.mutex;
            c[7] = std::to_string(r.type);
            c[8] = r.title;
            c[10] = std::to_string(r.lv);
            c[11] = std::to_string(r.layer);
            c[12] = std::to_string(r.closeMain);
            c[16] = std::to_string(r.isSceneBlur);
            c[17] = std::to_string(r.mainViewDisplayStatus);
            c[18] = std::to_string(r.showMoneyTop);
            c[19] = std::to_string(r.openSoundEffectId);
            for (std::size_t i = 0; i < c.size(); ++i) text += (i ? "\t" : "") + c[i];
            text += "\n";
        }
        data::CTplView().InitData(text);
        bool done = false;
        manager->startRoutine(preload(*manager, done));
        ASSERT_TRUE(frameUntil([&] { return done; }));
    }
    static engine::Routine preload(ui::UIManager& m, bool& done) {
        co_await m.PreLoad();
        done = true;
    }

    // Frames until no view is loading any more.
    void settle() {
        frameUntil([&] { return manager->ViewInLoading.empty(); });
        frame();
    }

    // The log since the last call, joined by spaces.
    std::string take() {
        std::string out;
        for (std::size_t i = taken_; i < scripts->log.size(); ++i)
            out += (out.empty() ? "" : " ") + scripts->log[i];
        taken_ = scripts->log.size();
        return out;
    }

    std::shared_ptr<FakeScripts> scripts;
    std::shared_ptr<FakeSounds> sounds;
    engine::Object* uiRoot = nullptr;
    ui::UIManager* manager = nullptr;

private:
    std::size_t taken_ = 0;
};

}  // namespace uitest
