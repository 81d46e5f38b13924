/*
 * Runs the editor start-up routine frame by frame and compares a log of its steps with the
 * expected order. The fixture replaces the shared services with lambdas that write to that log,
 * most of them prefixed with the frame number, so a test sees both the order and the frame of a
 * step. Start-up proceeds from the environment to the manifest, the preload and the remaining
 * services, and a derived editor adds its own step last. The game mode is checked on the way in
 * and can stop the whole sequence.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/EditorRunTime.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"

namespace {

using foundation::EditorRunTime;
using foundation::Global;
using Log = std::vector<std::string>;

// An operation that finishes when the test sets done, which lets a test hold the start-up for as
// many frames as it likes.
struct Manifest : engine::AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

// Takes one frame between its two lines. The log is held by reference across the suspension, so it
// must outlive the routine.
engine::Routine preload(Log& log) {
    log.push_back("preload begins");
    co_await engine::nextFrame();
    log.push_back("preload ends");
}

// An editor that runs the base start-up first and then a step of its own.
class SkillEditor : public EditorRunTime {
public:
    // Must be set before the first frame, since the routine writes through it; attach does this
    // right after adding the behaviour.
    Log* log = nullptr;
    engine::Routine initGame() override { return extended(); }

private:
    engine::Routine extended() {
        // The qualified name calls the base version directly. An unqualified call would pick the
        // override again and never get to the base steps.
        co_await EditorRunTime::initGame();
        log->push_back("editor's own step");
    }
};

class EditorRunTimeTest : public foundation::testing::ClockRuntime {
protected:
    void SetUp() override {
        auto& s = EditorRunTime::services();
        s.initGameEnv = [this] { note("initGameEnv"); };
        // Reads the manifest member when called, so a test may still set it to null before the
        // first frame.
        s.resourceInitialize = [this]() -> std::shared_ptr<engine::AsyncOperation> {
            note("resourceInitialize");
            return manifest;
        };
        s.resourcePreLoad = [this] { return preload(log); };
        s.initAllTpl = [this] {
            // Notes whether the time manager exists at this moment, because it must be up before
            // the templates load.
            note(
                fmt::format("initAllTpl clock:{}", foundation::TimeManager::existing() != nullptr));
        };
        s.loadSkillConfig = [this] { note("loadSkillConfig"); };
        s.shadowSimpleInit = [this](float size, float height) {
            note(fmt::format("shadow {} {}", size, height));
        };
        s.setSeekPath = [this](bool on) { note(fmt::format("seekPath {}", on)); };
        s.initDynamicNpcTpl = [this] { note("dynamic_npc"); };
    }
    void note(const std::string& what) { log.push_back(fmt::format("{}: {}", frameNo, what)); }
    void frame() {
        ++frameNo;
        step(0.02);
    }
    SkillEditor& attach() {
        auto& editor = engine::Object::create("editor").addBehaviour<SkillEditor>();
        editor.log = &log;
        return editor;
    }

    Log log;
    int frameNo = 0;
    std::shared_ptr<Manifest> manifest = std::make_shared<Manifest>();
};

const Log kSteps = {"initAllTpl clock:true", "loadSkillConfig", "shadow 8 20", "seekPath false",
                    "dynamic_npc"};

TEST_F(EditorRunTimeTest, StartUpWaitsForTheManifestThenThePreloadThenStartsTheServices) {
    attach();
    frame();  // first frame: the editor mode and the routine begin
    EXPECT_EQ(Global::Instance().gameMode, Global::GameMode::Editor);
    EXPECT_EQ(log, (Log{"1: initGameEnv", "1: resourceInitialize"}));
    frame();
    frame();
    EXPECT_EQ(log.size(), 2u) << "waits for the manifest";
    manifest->done = true;
    for (int i = 0; i < 4; ++i) frame();
    Log expected = {"1: initGameEnv", "1: resourceInitialize", "preload begins", "preload ends"};
    // Frame 4 sees the finished manifest and begins the preload, which ends in frame 5; all
    // remaining services follow within that same frame.
    for (const auto& s : kSteps) expected.push_back("5: " + s);
    expected.push_back("editor's own step");
    EXPECT_EQ(log, expected);
    EXPECT_NE(foundation::TimeManager::existing(), nullptr);
}

TEST_F(EditorRunTimeTest, WithoutManifestOperationThePreloadStartsInTheSameStep) {
    manifest = nullptr;
    attach();
    frame();
    EXPECT_EQ(log, (Log{"1: initGameEnv", "1: resourceInitialize", "preload begins"}));
    frame();
    // Two opening steps, two preload lines, five services and the editor's own step make ten after
    // the second frame.
    EXPECT_EQ(log.size(), 4u + kSteps.size() + 1);
}

TEST_F(EditorRunTimeTest, RefusesARunThatChoseReleaseOrDebugMode) {
    for (auto mode : {Global::GameMode::Release, Global::GameMode::Debug}) {
        // Set before attaching, because the mode is examined in the editor's first frame.
        Global::Instance().gameMode = mode;
        engine::LogCapture capture;
        attach();
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(Global::Instance().gameMode, mode);
        // Exactly one although three frames ran, and in the second pass too, when the editor of
        // the first pass has already had its say.
        EXPECT_EQ(
            capture.count("You attach a edit srcipt to Game Mode!!!!!", engine::LogLevel::Error),
            1u);
    }
}

TEST_F(EditorRunTimeTest, RoutineOutsideTheEditorModeEndsAtOnce) {
    auto& editor = attach();
    Global::Instance().gameMode = Global::GameMode::Debug;
    // Starts the base routine by its qualified name. The override would go on to log its own step
    // after the base one returned, and the log would not stay empty.
    editor.startRoutine(editor.EditorRunTime::initGame());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
