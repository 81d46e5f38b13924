// The drama editing scene's start-up: the game's services, then the scripts from their
// packages (no script folder here), the views, the scripts' game start and the drama view, in
// that order; without the script flag the scripts are left alone. Log lines reach the
// on-screen log while the editor lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/DebugToScreen.h"
#include "foundation/Global.h"
#include "res/ResourceManager.h"
#include "script/DramaEditor.h"
#include "script/LuaManager.h"
#include "script/ScriptKinds.h"
#include "support/KindRoundTrip.h"
#include "ui/AbstractUIManager.h"

namespace scripttest {
namespace {

std::vector<std::string>& steps() {
    static std::vector<std::string> s;
    return s;
}

struct RecordingViews : ui::AbstractUIManager {
    void SetUIVisible(bool) override {}
    engine::Routine PreLoad() override {
        steps().push_back(script::LuaManager::instance().hasInit() ? "views.PreLoad (scripts up)"
                                                                   : "views.PreLoad");
        co_await engine::nextFrame();
    }
    void OpenView(const std::string& name, const script::ScriptValue&) override {
        steps().push_back("open " + name);
    }
};

class DramaEditorTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        steps().clear();
        foundation::Global::Instance().gameMode = foundation::Global::GameMode::None;
        engine::Object::create("UI Root").setTag("UI Root");
        ui::AbstractUIManager::setInstanceType<RecordingViews>();
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
    }
    script::DramaEditor& start(bool lua) {
        auto& editor = engine::Object::create("DramaEditor").addBehaviour<script::DramaEditor>();
        editor.LUA = lua;
        return editor;
    }
};

TEST_F(DramaEditorTest, ScriptsThenViewsThenTheGameStartThenTheDramaView) {
    start(true);
    ASSERT_TRUE(
        frameUntil([] { return !steps().empty() && steps().back() == "open AdvDramaView"; }));
    EXPECT_EQ(foundation::Global::Instance().gameMode, foundation::Global::GameMode::Editor);
    EXPECT_FALSE(foundation::Global::Instance().LuaEditorMode) << "no script folder here";
    EXPECT_EQ(steps(),
              (std::vector<std::string>{"views.PreLoad (scripts up)", "open AdvDramaView"}));
    EXPECT_EQ(text(eval("GameManager.started")), text(1.0)) << "the scripts' game start, once";
}

TEST_F(DramaEditorTest, WithoutTheScriptFlagTheScriptsAreLeftAlone) {
    start(false);
    ASSERT_TRUE(
        frameUntil([] { return !steps().empty() && steps().back() == "open AdvDramaView"; }));
    EXPECT_EQ(steps(), (std::vector<std::string>{"views.PreLoad", "open AdvDramaView"}));
    EXPECT_FALSE(script::LuaManager::instance().hasInit());
}

TEST_F(DramaEditorTest, LogLinesGoToTheOnScreenLogWhileTheEditorLives) {
    script::DramaEditor& editor = start(false);
    frame();
    const std::size_t before = foundation::DebugToScreen::shared().logs.size();
    engine::Log::warn("drama editor line");
    ASSERT_EQ(foundation::DebugToScreen::shared().logs.size(), before + 1);
    EXPECT_EQ(foundation::DebugToScreen::shared().logs.back().condition, "drama editor line");
    engine::Object::destroy(&editor.object());
    frame();
    engine::Log::warn("after the editor");
    EXPECT_EQ(foundation::DebugToScreen::shared().logs.size(), before + 1);
}

// The scripts' kinds: the editor's flag reads back from its description as it was read.
TEST_F(DramaEditorTest, EveryDeclaredFieldOfTheScriptKindsComesBackAsItWasRead) {
    script::registerComponentKinds();
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(), [](const std::string& type) {
            return type == script::DramaEditor::kKind || type == "LuaBehaviour";
        });
}

}  // namespace
}  // namespace scripttest
