#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/PackageFile.h"
#include "engine/PlayLog.h"
#include "engine/Runtime.h"
#include "engine/SkinningPlayer.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::Object;
using Mode = engine::AnimatorConditionMode;

// Writes down every message it answers: "method value".
class EventLog : public engine::Behaviour, public engine::MessageReceiver {
public:
    std::vector<std::string> lines;
    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override {
        std::string text(method);
        if (const auto* s = std::get_if<std::string>(&value)) text += " " + *s;
        if (const auto* i = std::get_if<int>(&value)) text += " " + std::to_string(*i);
        lines.push_back(text);
        return true;
    }
};

// An actor's table: the integer "trigger" picks the state, the float "speed" blends between
// standing and running, the trigger "jump" jumps from anywhere.
std::shared_ptr<engine::AnimatorController> actorTable() {
    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "stand";
    base.states = {
        {"stand", 1.0f, true, 1.0f, {}},
        {"run", 0.8f, true, 1.0f, {}},
        {"attack3", 1.0f, false, 1.0f, {{0.5f, "onAnimEvent", "HIT", 0.0f, 0}}},
        {"jump", 0.5f, false, 1.0f, {}},
        {"die", 2.0f, false, 1.0f, {}},
    };
    const auto when = [](Mode mode, const char* parameter, float threshold = 0.0f) {
        return engine::AnimatorCondition{mode, parameter, threshold};
    };
    const auto transition = [](const char* from, const char* to,
                               std::vector<engine::AnimatorCondition> conditions, float duration,
                               std::optional<float> exitTime = std::nullopt) {
        return engine::AnimatorTransition{from,     to,       std::move(conditions),
                                          duration, exitTime, false};
    };
    base.transitions = {
        transition("", "attack3", {when(Mode::Equals, "trigger", 13)}, 0.25f),
        transition("", "die", {when(Mode::Equals, "trigger", 30)}, 0.0f),
        transition("", "jump", {when(Mode::If, "jump")}, 0.1f),
        transition("stand", "run", {when(Mode::Greater, "speed", 0.5f)}, 0.2f),
        transition("run", "stand", {when(Mode::Less, "speed", 0.5f)}, 0.2f),
        transition("attack3", "stand", {}, 0.25f, 1.0f),
    };
    return std::make_shared<engine::AnimatorController>(
        "actor",
        std::vector<engine::AnimatorParameter>{{"trigger", AnimatorParameterType::Int, 0.0f},
                                               {"speed", AnimatorParameterType::Float, 0.0f},
                                               {"jump", AnimatorParameterType::Trigger, 0.0f}},
        std::vector<engine::AnimatorLayer>{base});
}

class AnimatorTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& body = Object::create("body");
    engine::Animator& animator = body.addBehaviour<engine::Animator>();
    EventLog& events = body.addBehaviour<EventLog>();

    void SetUp() override { animator.setController(actorTable()); }
    std::string state() const { return animator.GetCurrentAnimatorStateInfo(0).fullPath; }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
};

TEST_F(AnimatorTest, ParametersLeadToStates) {
    ASSERT_TRUE(actorTable()->problems().empty());
    EXPECT_EQ(state(), "Base Layer.stand") << "the default state, before any step";
    const struct Row {
        const char* what;
        int trigger;
        float speed;
        bool jump;
        int frames;
        const char* state;
    } rows[] = {
        {"nothing set", 0, 0.0f, false, 3, "Base Layer.stand"},
        {"speed above the threshold", 0, 1.0f, false, 3, "Base Layer.run"},
        {"speed back down", 0, 0.2f, false, 3, "Base Layer.stand"},
        {"trigger 13 from any state", 13, 0.0f, false, 3, "Base Layer.attack3"},
        {"the attack runs out into standing", -1, 0.0f, false, 12, "Base Layer.stand"},
        {"trigger 30 switches at once", 30, 0.0f, false, 1, "Base Layer.die"},
        {"the jump trigger", -1, 0.0f, true, 2, "Base Layer.jump"},
        {"an unknown trigger value changes nothing", 77, 0.0f, false, 5, "Base Layer.jump"},
    };
    for (const Row& r : rows) {
        animator.SetInteger("trigger", r.trigger);
        animator.SetFloat("speed", r.speed);
        if (r.jump) animator.SetTrigger("jump");
        frames(r.frames);
        EXPECT_EQ(state(), r.state) << r.what;
        EXPECT_FALSE(animator.IsInTransition(0)) << r.what;
    }
    EXPECT_FALSE(animator.GetBool("jump")) << "the transition used the trigger up";
}

TEST_F(AnimatorTest, CrossFadeAndTheInTransitionFlagOverFrames) {
    animator.SetInteger("trigger", 13);
    struct Frame {
        const char* current;
        const char* next;
        bool inTransition;
    };
    const Frame want[] = {
        {"Base Layer.stand", "Base Layer.attack3", true},  // 0.10 s of 0.25
        {"Base Layer.stand", "Base Layer.attack3", true},  // 0.20 s
        {"Base Layer.attack3", "", false},                 // 0.30 s: done
        {"Base Layer.attack3", "", false},
    };
    for (std::size_t i = 0; i < std::size(want); ++i) {
        frames(1);
        EXPECT_EQ(state(), want[i].current) << "frame " << i;
        EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).fullPath, want[i].next) << "frame " << i;
        EXPECT_EQ(animator.IsInTransition(0), want[i].inTransition) << "frame " << i;
    }
    // The attack played along during the cross-fade: 0.4 s into its clip of 1 s.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("attack3"));

    // The actor's reset rule: out of the transition, "trigger" goes to -1 so that the attack
    // can be asked for again later.
    animator.SetInteger("trigger", -1);
    frames(7);  // the clip reaches its end (exit time 1) and fades back to standing
    EXPECT_EQ(state(), "Base Layer.attack3");
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).fullPath, "Base Layer.stand");
    frames(3);
    EXPECT_EQ(state(), "Base Layer.stand");
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(events.lines, std::vector<std::string>{"onAnimEvent HIT"})
        << "the clip's event once, at its time";
}

TEST_F(AnimatorTest, PlayAndCrossFadeByName) {
    animator.Play("Base Layer.run");
    EXPECT_EQ(state(), "Base Layer.run") << "at once";
    animator.CrossFade("jump", 0.2f);
    EXPECT_TRUE(animator.IsInTransition(0));
    frames(2);
    EXPECT_EQ(state(), "Base Layer.jump");

    engine::LogCapture log;
    animator.Play("Base Layer.fly");
    EXPECT_EQ(state(), "Base Layer.jump") << "an unknown state changes nothing";
    EXPECT_TRUE(log.contains("no state Base Layer.fly"));
    animator.SetInteger("nothing", 3);
    animator.SetFloat("trigger", 2.0f);
    EXPECT_EQ(animator.GetInteger("trigger"), 0) << "a parameter of another type is refused";
    EXPECT_EQ(log.count("Animator on body", engine::LogLevel::Warning), 3u);
    EXPECT_EQ(animator.playLog(),
              (std::vector<std::string>{"Play Base Layer.run", "CrossFade jump 0.2",
                                        "Play Base Layer.fly"}));
}

TEST_F(AnimatorTest, SpeedAndEnabledGovernTheStep) {
    animator.Play("stand");
    animator.speed = 2.0f;
    frames(2);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    animator.setEnabled(false);
    frames(2);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    animator.setEnabled(true);
    body.setActive(false);
    frames(2);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f)
        << "an inactive object's animator stands still";
}

TEST_F(AnimatorTest, ACopyKeepsTheTableAndStartsAgain) {
    Object& model = Object::create("model");
    auto& original = model.addBehaviour<engine::Animator>();
    original.setController(actorTable());
    original.SetInteger("trigger", 30);
    original.applyRootMotion = true;
    frames(1);
    Object& copy = Object::instantiate(model);
    auto* a = copy.getBehaviour<engine::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), original.controller());
    EXPECT_TRUE(a->applyRootMotion);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPath, "Base Layer.stand");
    frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPath, "Base Layer.die")
        << "the copy is stepped too, with the parameters it was copied with";
}

TEST(AnimatorTable, TravelsInAPackageAndNamesItsFaults) {
    engine::PackageFile file;
    file.assets.push_back(actorTable());
    std::string error;
    const auto back = engine::PackageFile::parse(file.serialise(), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->assets.size(), 1u);
    ASSERT_TRUE(back->assets[0]->isA(engine::AssetType::AnimatorController));
    const auto& table = static_cast<const engine::AnimatorController&>(*back->assets[0]);
    EXPECT_EQ(table.layers(), actorTable()->layers());
    EXPECT_EQ(table.parameters(), actorTable()->parameters());

    engine::AnimatorLayer layer;
    layer.states = {{"a", 1.0f, true, 1.0f, {}}};
    layer.transitions = {{"a", "b", {}, 0.1f, std::nullopt, false},
                         {"", "a", {{Mode::If, "go", 0.0f}}, 0.1f, std::nullopt, false}};
    const engine::AnimatorController broken("broken", {}, {layer});
    EXPECT_EQ(broken.problems(),
              (std::vector<std::string>{"Base Layer: transition a -> b: no target state",
                                        "Base Layer: transition a -> b: neither conditions nor "
                                        "an exit time",
                                        "Base Layer: transition any state -> a: no parameter go"}));
}

TEST(AnimatorWithoutTable, TheStateIsTheLastOnePlayed) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& animator = Object::create("model").addBehaviour<engine::Animator>();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).fullPath, "");
    animator.SetInteger("trigger", 40);
    animator.SetFloat("speed", 0.5f);
    EXPECT_EQ(animator.GetInteger("trigger"), 40);
    EXPECT_EQ(animator.setCount("trigger"), 1);
    animator.Play("Base Layer.attack3");
    rt.step(0.25);
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.attack3"));
    EXPECT_TRUE(info.IsName("attack3"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-6f);
    animator.Play("hit0");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).fullPath, "Base Layer.hit0");
    EXPECT_FALSE(animator.IsInTransition(0));
}

// Parameters set in any order, names that begin alike or are as long as others among them,
// each keeps its own value, type and count, however many there are; a copy keeps the values
// and counts again from none.
TEST(AnimatorWithoutTable, EachParameterKeepsItsOwnValue) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& animator = Object::create("model").addBehaviour<engine::Animator>();
    const struct Row {
        const char* name;
        int value;
    } rows[] = {{"trigger", 7}, {"b", 2}, {"speed", 3}, {"ab", 4},
                {"a", 5},       {"", 6},  {"trig", 8},  {"triggers", 9}};
    // Read back as the list grows, short and long: those set so far keep their values, the
    // others read none.
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        animator.SetInteger(rows[k].name, rows[k].value);
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(animator.GetInteger(rows[i].name), i <= k ? rows[i].value : 0)
                << "after " << k << ": " << rows[i].name;
    }
    animator.SetInteger("b", 12);
    animator.SetFloat("speed", 0.5f);  // the same name as another type
    animator.SetBool("flag", true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string name = r.name;
        if (name == "speed") {
            EXPECT_FLOAT_EQ(animator.GetFloat(name), 0.5f);
        } else {
            EXPECT_EQ(animator.GetInteger(name), name == "b" ? 12 : r.value);
        }
        EXPECT_EQ(animator.setCount(name), name == "b" || name == "speed" ? 2 : 1);
    }
    EXPECT_TRUE(animator.GetBool("flag"));
    EXPECT_EQ(animator.GetInteger("tr"), 0) << "never set";
    EXPECT_EQ(animator.setCount("zzz"), 0);

    Object& copy = Object::instantiate(animator.object());
    auto* a = copy.getBehaviour<engine::Animator>();
    ASSERT_NE(a, nullptr);
    for (const Row& r : rows) {
        if (std::string(r.name) == "speed") continue;
        EXPECT_EQ(a->GetInteger(r.name), std::string(r.name) == "b" ? 12 : r.value) << r.name;
        EXPECT_EQ(a->setCount(r.name), 0) << r.name;
    }
}

TEST(LegacyAnimation, AJumpPadClipFiresItsEventsAndEnds) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& pad = Object::create("pad");
    auto& events = pad.addBehaviour<EventLog>();
    auto& anim = pad.addBehaviour<engine::Animation>();
    anim.AddClip({"none", 1.0f, engine::WrapMode::Loop, {}});
    anim.AddClip({"jump",
                  1.0f,
                  engine::WrapMode::Once,
                  {{0.2f, "onAnimEvent", "JUMP"},
                   {0.6f, "onAnimEvent", "FALL"},
                   {1.0f, "onAnimEvent", "END"}}});
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(anim.Play("jump"));
    for (int i = 0; i < 3; ++i) rt.step(0.25);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"onAnimEvent JUMP", "onAnimEvent FALL"}));
    EXPECT_TRUE(anim.IsPlaying("jump"));
    rt.step(0.25);
    EXPECT_EQ(events.lines.back(), "onAnimEvent END");
    EXPECT_FALSE(anim.isPlaying()) << "a clip played once stops at its end";

    anim.Play("none");
    anim.CrossFade("jump", 0.3f);
    EXPECT_TRUE(anim.IsPlaying("none")) << "fading out";
    rt.step(0.25);
    EXPECT_TRUE(anim.IsPlaying("none"));
    rt.step(0.25);
    EXPECT_FALSE(anim.IsPlaying("none"));
    EXPECT_EQ(anim.playingClip(), "jump");
    EXPECT_FALSE(anim.Play("fly"));
}

TEST(LegacyAnimation, PlaysItsClipWhenFirstEnabled) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& o = Object::create("o");
    o.setActive(false);
    auto& anim = o.addBehaviour<engine::Animation>();
    anim.AddClip({"idle", 2.0f, engine::WrapMode::Loop, {}});
    anim.clip = "idle";
    EXPECT_FALSE(anim.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(anim.IsPlaying("idle"));
    rt.step(0.5);
    EXPECT_NEAR(anim.normalizedTime(), 0.25f, 1e-6f);
}

TEST(SkinningPlayer, CrossFadesByNameAndReportsTheEndOfTheLoop) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& player = Object::create("gpu").addBehaviour<engine::SkinningPlayer>();
    player.setClips({{"stand1", 1.0f, true}, {"attack1", 0.5f, false}});
    player.Init();
    EXPECT_TRUE(player.initialized());

    player.CrossFade("stand1", 0.8f);
    EXPECT_FALSE(player.isCrossFading()) << "nothing to fade from";
    std::vector<bool> ends;
    for (int i = 0; i < 5; ++i) {
        rt.step(0.25);
        ends.push_back(player.IsTimeAtTheEndOfLoop());
    }
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true, false}));

    player.CrossFade("attack1", 0.2f);
    EXPECT_TRUE(player.isCrossFading());
    ends.clear();
    for (int i = 0; i < 3; ++i) {
        rt.step(0.25);
        ends.push_back(player.IsTimeAtTheEndOfLoop());
    }
    EXPECT_EQ(ends, (std::vector<bool>{false, true, true}))
        << "a clip that does not loop stays at its end";
    EXPECT_FALSE(player.isCrossFading());

    player.CrossFade("attack1", 0.2f);
    EXPECT_FALSE(player.IsTimeAtTheEndOfLoop()) << "a run-out clip asked for again starts over";
    player.CrossFade("attack1", 0.2f);
    engine::LogCapture log;
    player.CrossFade("fly1", 0.2f);
    EXPECT_EQ(player.playingClip(), "attack1");
    EXPECT_TRUE(log.contains("no clip fly1"));
    EXPECT_EQ(player.playLog().size(), 5u);
}

// Asked every frame for a long run, the player keeps only its latest asks, in order.
TEST(SkinningPlayer, KeepsOnlyItsLatestAsksInThePlayLog) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& player = Object::create("gpu").addBehaviour<engine::SkinningPlayer>();
    player.setClips({{"stand1", 1.0f, true}, {"run1", 1.0f, true}});
    player.Init();
    for (int i = 0; i < 10'000; ++i) {
        player.CrossFade(i % 2 ? "run1" : "stand1", static_cast<float>(i));
        ASSERT_LE(player.playLog().size(), 2 * engine::PlayLog::kKept);
    }
    const std::vector<std::string>& log = player.playLog();
    ASSERT_GE(log.size(), engine::PlayLog::kKept);
    for (std::size_t k = 0; k < log.size(); ++k) {
        const int i = 10'000 - static_cast<int>(log.size() - k);
        EXPECT_EQ(log[k],
                  std::string("CrossFade ") + (i % 2 ? "run1 " : "stand1 ") + std::to_string(i));
    }
}

// The log keeps each ask's values, equal asks in a row as one, and writes the texts when
// read; whenever it is read (in the middle of a row of equal asks too), and however many asks
// came between two reads (more than it keeps, too), it reads as the texts written at each ask
// and cut the same way would.
TEST(PlayLog, ReadsAsTheTextsOfItsLatestAsksWhenReadAtAnyTime) {
    struct Ask {
        int kind;  // 0 play, 1 cross-fade, 2 stop, 3 stop by name
        const char* name;
        float seconds;
    };
    // Neighbours differ in one thing only; 0 and -0 read differently.
    const std::vector<Ask> asks{{1, "stand1", 0.8f},
                                {1, "run1", 0.8f},
                                {1, "run1", 0.0f},
                                {1, "run1", -0.0f},
                                {1, "run1", 1e-7f},
                                {0, "run1", 0.0f},
                                {0, "Base Layer.attack3_2", 0.0f},
                                {3, "Base Layer.attack3_2", 0.0f},
                                {2, "", 0.0f},
                                {3, "", 0.0f},
                                {0, "", 0.0f}};
    // How many times in a row each ask comes, and after how many of them the log is read
    // (-1: at the end of the row only).
    struct Row {
        int times;
        int readAfter;
    };
    const std::vector<Row> rows{{1, -1},  {1, -1},  {2, 1},    {3, -1},    {70, 64},
                                {130, 2}, {1, -1},  {5, 3},    {300, 129}, {127, -1},
                                {1, -1},  {128, 0}, {129, 64}, {2, -1},    {1000, 999}};

    engine::PlayLog log;
    std::vector<std::string> expected;
    EXPECT_TRUE(log.entries().empty());
    for (std::size_t r = 0; r < rows.size() * 2; ++r) {
        const Ask& ask = asks[r % asks.size()];
        const Row& row = rows[r % rows.size()];
        for (int k = 0; k < row.times; ++k) {
            if (expected.size() >= 2 * engine::PlayLog::kKept)
                expected.erase(expected.begin(), expected.end() - (engine::PlayLog::kKept - 1));
            switch (ask.kind) {
                case 0:
                    log.play(ask.name);
                    expected.push_back(fmt::format("Play {}", ask.name));
                    break;
                case 1:
                    log.crossFade(ask.name, ask.seconds);
                    expected.push_back(fmt::format("CrossFade {} {}", ask.name, ask.seconds));
                    break;
                case 2:
                    log.stop();
                    expected.push_back("Stop");
                    break;
                default:
                    log.stop(ask.name);
                    expected.push_back(fmt::format("Stop {}", ask.name));
                    break;
            }
            if (k == row.readAfter) {
                ASSERT_EQ(log.entries(), expected) << "row " << r << ", " << k;
            }
        }
        ASSERT_EQ(log.entries(), expected) << "after row " << r;
    }
}

}  // namespace

namespace {

// The state info written into one kept record says what a fresh copy says, frame after frame:
// through states of other lengths, a play without a table, a layer that does not exist (every
// field back to its default) and an animator with no layers at all.
TEST_F(AnimatorTest, TheStateInfoReadInPlaceIsTheFreshCopy) {
    engine::AnimatorStateInfo kept;
    const auto same = [&](int layer, const char* when) {
        const engine::AnimatorStateInfo fresh = animator.GetCurrentAnimatorStateInfo(layer);
        animator.readCurrentAnimatorStateInfo(layer, kept);
        EXPECT_EQ(kept.fullPath, fresh.fullPath) << when;
        EXPECT_EQ(kept.name, fresh.name) << when;
        EXPECT_EQ(kept.normalizedTime, fresh.normalizedTime) << when;
        EXPECT_EQ(kept.length, fresh.length) << when;
        EXPECT_EQ(kept.speed, fresh.speed) << when;
        EXPECT_EQ(kept.loop, fresh.loop) << when;
    };
    const struct Step {
        const char* what;
        int trigger;
        float speed;
        int frames;
        int layer;
    } steps[] = {
        {"standing", 0, 0.0f, 2, 0},
        {"running", 0, 1.0f, 4, 0},
        {"attacking", 13, 0.0f, 3, 0},
        {"a layer that is not there", -1, 0.0f, 1, 3},
        {"the attack again", -1, 0.0f, 1, 0},
        {"below the first layer", -1, 0.0f, 1, -1},
        {"dying", 30, 0.0f, 2, 0},
    };
    for (const Step& s : steps) {
        animator.SetInteger("trigger", s.trigger);
        animator.SetFloat("speed", s.speed);
        for (int i = 0; i < s.frames; ++i) {
            frames(1);
            same(s.layer, s.what);
        }
    }
    animator.Play("Base Layer.attack3");
    same(0, "played by name");
    Object& bare = Object::create("bare");
    engine::Animator& none = bare.addBehaviour<engine::Animator>();
    none.readCurrentAnimatorStateInfo(0, kept);
    EXPECT_EQ(kept.fullPath, "");
    EXPECT_EQ(kept.name, "");
    EXPECT_EQ(kept.normalizedTime, engine::AnimatorStateInfo{}.normalizedTime);
    EXPECT_EQ(kept.length, engine::AnimatorStateInfo{}.length);
    EXPECT_EQ(kept.speed, engine::AnimatorStateInfo{}.speed);
    EXPECT_EQ(kept.loop, engine::AnimatorStateInfo{}.loop);
}

}  // namespace
