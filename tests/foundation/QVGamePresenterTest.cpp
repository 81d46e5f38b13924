/*
 * Checks the steps of a scene switch and their order through one shared text log. The fixture
 * installs a fake loading panel, effect maker and script bridge behind the global factories, and
 * each fake adds a line when it is called. A host behaviour runs the presenter's routine while the
 * test steps the frames, and the completion callback writes "finished". Comparing the whole log
 * therefore shows missing, extra and misplaced steps alike.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Object.h"
#include "foundation/QVGamePresenter.h"
#include "scene/AbstractScene.h"
#include "scene/SceneLoadingFactory.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"
#include "ui/ISceneLoading.h"

namespace {

using Log = std::vector<std::string>;

engine::Routine frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::nextFrame();
}

// A loading screen or effect that writes every call into the shared log, taking a few
// frames for its routines.
class RecordingLoading : public ui::ISceneLoading {
public:
    RecordingLoading(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void Hide() override { note("Hide"); }
    void Init(engine::Transform*) override { note("Init"); }
    engine::Routine IsDone() override { return waitThenNote("IsDone", "done", 2); }
    void ReSet() override { note("ReSet"); }
    void Show() override { note("Show"); }
    void UpdateProgress(float v, const std::string& msg) override {
        // fmt prints the shortest text that gives the float back, so 0.05f is logged as 0.05.
        note(fmt::format("UpdateProgress {} {}", v, msg));
    }
    engine::Routine PreLoad(int sceneId) override {
        return waitThenNote(fmt::format("PreLoad {}", sceneId), "preloaded", 1);
    }
    void SetLoadingTexture(std::shared_ptr<const engine::Texture>) override {
        note("SetLoadingTexture");
    }

private:
    void note(const std::string& what) { log_.push_back(name_ + "." + what); }
    // The texts are taken by value so that they live in the coroutine's frame; a reference to a
    // caller's temporary could dangle once the routine has waited. The separate begin and end
    // lines show whether the presenter waited for the routine before its next step.
    engine::Routine waitThenNote(std::string begin, std::string end, int n) {
        note(begin);
        co_await frames(n);
        note(end);
    }
    std::string name_;
    Log& log_;
};

class FakeScene : public scene::AbstractScene {
public:
    std::string engineScene;
    // The engine creates the behaviour without arguments, so the fixture must set this before Load
    // runs.
    Log* log = nullptr;
    std::string GetEngineSceneName() const override { return engineScene; }
    engine::Routine Load(bool isLoading) override { return load(isLoading); }

private:
    // Progress is fired once before the first wait and once in the middle of the load. The scene
    // does not log it itself, so it shows up only when a listener is attached.
    engine::Routine load(bool isLoading) {
        log->push_back(fmt::format("Load {}", isLoading));
        progressCallback.fire(0.05f, "scene");
        co_await frames(2);
        progressCallback.fire(0.9f, "objects");
        co_await frames(1);
        log->push_back("loaded");
    }
};

// Runs the routine from an object other than the scene, so the routine can go on after the scene
// is destroyed.
class Host : public engine::Behaviour {};

struct Factory : ui::AbstractControlFactory {
    explicit Factory(Log& log) : panel("panel", log) {}
    RecordingLoading panel;
    // The factory owns the panel and hands out the same one on each call.
    ui::ISceneLoading* GetUILoadingPanel() override { return &panel; }
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return nullptr; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
};

struct Scripts : script::CSHelperImplement {
    explicit Scripts(Log& out) : log(out) {}
    Log& log;
    void BrocastEvent2Lua(const std::string& name, const script::ScriptArgs* args) override {
        std::string line = "script " + name;
        // Arguments are read as int64_t, and std::get throws for another type. Type 4 and scene
        // 1002 give "script Scene_Enter 4 1002".
        if (args)
            for (const auto& a : *args) line += " " + std::to_string(std::get<int64_t>(a));
        log.push_back(line);
    }
};

std::shared_ptr<const data::TplSceneData> row(int switchEffectType) {
    auto r = std::make_shared<data::TplSceneData>();
    r->switchEffect_type = switchEffectType;
    return r;
}

class QVGamePresenterTest : public foundation::testing::ClockRuntime {
protected:
    void SetUp() override {
        ui::AbstractControlFactory::setInstance(std::make_shared<Factory>(log));
        script::CSHelper::Implement(std::make_shared<Scripts>(log));
        scene::SceneLoadingFactory::Implement([this](int type) {
            log.push_back(fmt::format("effect made {}", type));
            return std::make_shared<RecordingLoading>("effect", log);
        });
        // The world starts in "Main", as does the new scene below, so a test gets the same-scene
        // case unless it changes engineScene.
        world().changeScene("Main");
        host = &engine::Object::create("host").addBehaviour<Host>();
        newScene = &engine::Object::create("scene").addBehaviour<FakeScene>();
        newScene->log = &log;
        newScene->type = 4;
        newScene->sceneId = 1002;
        newScene->engineScene = "Main";
    }
    // Runs the switch to its end (or a frame limit) and gives the log.
    Log run(std::shared_ptr<const data::TplSceneData> prev) {
        host->startRoutine(presenter.switchSceneWithLoading(std::move(prev), *newScene,
                                                            [this] { log.push_back("finished"); }));
        // The empty check must come before log.back(). The fakes wait at most 1 + 3 + 2 = 6
        // frames, so 30 steps are ample, and a switch that hangs ends in a failed comparison
        // instead of an endless loop.
        for (int i = 0; i < 30 && (log.empty() || log.back() != "finished"); ++i) step(0.02);
        return log;
    }

    Log log;
    foundation::QVGamePresenter presenter;
    Host* host = nullptr;
    FakeScene* newScene = nullptr;
};

// Another engine scene: the loading panel prepares, shows, follows the load's progress and
// is hidden before the scripts hear "Scene_Enter".
TEST_F(QVGamePresenterTest, LoadingScreenCaseAnnouncesTheSceneOnlyAfterThePanelIsHidden) {
    newScene->engineScene = "Field";
    const Log got = run(row(0));
    EXPECT_EQ(got, (Log{"panel.PreLoad 1002", "panel.preloaded", "panel.Show", "Load true",
                        "panel.UpdateProgress 0.05 scene", "panel.UpdateProgress 0.9 objects",
                        "loaded", "panel.IsDone", "panel.done", "panel.Hide",
                        "script Scene_Enter 4 1002", "finished"}));
    log.clear();
    newScene->progressCallback.fire(0.5f, "later");
    EXPECT_TRUE(log.empty()) << "the scene's progress no longer reaches the panel";
}

// The same engine scene: a transition effect when the new row asks for one, or the previous
// row did and the new one has type 0; the scripts hear of the scene once the effect is done.
TEST_F(QVGamePresenterTest, SameEngineSceneUsesTheEffectByTheRowsTypes) {
    struct Case {
        std::shared_ptr<const data::TplSceneData> prev, next;
        bool effect;
    };
    // The effect runs for next 1, or for next 0 after prev 1. Next 2 gets none even after prev 1,
    // and a missing next row does not fall back to the previous one.
    const Case cases[] = {
        {row(0), row(0), false},  {row(1), row(2), false}, {row(1), row(0), true},
        {row(2), row(1), true},   {nullptr, row(1), true}, {nullptr, row(0), false},
        {row(1), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("prev {} next {}", c.prev ? c.prev->switchEffect_type : -1,
                                 c.next ? c.next->switchEffect_type : -1));
        log.clear();
        newScene->sceneData = c.next;
        const Log got = run(c.prev);
        if (c.effect) {
            // Type 1 is made even when the new row says 0, since the previous row then asked for
            // it. No progress line appears: the effect is not told of the load's progress.
            EXPECT_EQ(got,
                      (Log{"effect made 1", "effect.Show", "Load false", "loaded", "effect.IsDone",
                           "effect.done", "script Scene_Enter 4 1002", "finished"}));
        } else {
            EXPECT_EQ(got, (Log{"Load false", "loaded", "script Scene_Enter 4 1002", "finished"}));
        }
        // The presenter must not hold on to the effect once the switch is over.
        EXPECT_EQ(presenter.sceneLoading, nullptr);
    }
}

TEST_F(QVGamePresenterTest, NothingHappensUntilTheRoutineRunsAndNothingAfterTheSceneDies) {
    auto routine =
        presenter.switchSceneWithLoading(nullptr, *newScene, [this] { log.push_back("finished"); });
    step(0.02);
    EXPECT_TRUE(log.empty());
    // Set after the routine was created but before it starts: the panel line below shows that the
    // engine scene is read when the routine runs.
    newScene->engineScene = "Field";
    host->startRoutine(std::move(routine));
    // Starting runs the routine up to its first wait, so this line is there without a step.
    EXPECT_EQ(log, (Log{"panel.PreLoad 1002"}));
    // The scene dies while the presenter waits for PreLoad. The panel's own wait still ends and
    // logs "preloaded", then the switch stops.
    engine::Object::destroy(&newScene->object());
    for (int i = 0; i < 10; ++i) step(0.02);
    EXPECT_EQ(log, (Log{"panel.PreLoad 1002", "panel.preloaded"}))
        << "no load, no Scene_Enter and no callback for a dead scene";
}

}  // namespace
