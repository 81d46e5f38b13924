// The skill preview: the test hero and monsters, the keys that reach the hero's manual
// control, and a queued sequence whose skills play offline at once and hit for nothing.

#include <gtest/gtest.h>

#include "combat/HitFixture.h"
#include "combat/SkillEditor.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "engine/Input.h"
#include "foundation/Global.h"
#include "support/KindRoundTrip.h"

namespace hittest {
namespace {

// A manual control that notes the keys' requests.
struct KeyManual : actortest::RecordingManual {
    void attackDefault() override { journal->push_back("manual.attackDefault"); }
    void attackBySkill(int32_t index, float exTime) override {
        // The index and time go into the entry as text, so one string comparison checks both; the
        // g format prints a time of 0.25 as 0.25.
        journal->push_back(fmt::format("manual.attackBySkill({},{:g})", index, exTime));
    }
    void switchTarget() override { journal->push_back("manual.switchTarget"); }
};

// The controller owns its manual control through keys and lends it out as the raw pointer manual,
// so the control lives as long as the controller that uses it.
struct PreviewCtrl : HitCtrl {
    using HitCtrl::HitCtrl;
    std::unique_ptr<KeyManual> keys;
    void initManual() override {
        keys = std::make_unique<KeyManual>();
        // The journal pointer is set before manual is, because every override in KeyManual writes
        // through it without a check.
        keys->journal = &journal;
        manual = keys.get();
    }
};

class SkillPreview : public HitTest {
protected:
    SkillPreview() {
        // The factory captures this fixture, so the controllers it makes all write to the one
        // journal and share the one clock that the tests read.
        control::IActorCtrl::Implement(
            [this](int kind) { return std::make_unique<PreviewCtrl>(kind, journal, clock); });
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
        usePackages();
        useSampleTables();
        // Skill loading goes through this hook to the real resources manager, whose isComplete
        // flag tells a test when skills can be played.
        foundation::EditorRunTime::services().loadSkillConfig = [] {
            combat::SkillResourcesManager::getInstance().loadConfig();
        };
    }
    // Adds the editor to the running world and fills its fields before another frame is stepped.
    // An empty keys string leaves the demo without keys to press; otherwise the keys are separated
    // by spaces and come 0.2 s apart.
    combat::SkillEditor& editor(const std::string& keys = {}) {
        engine::Object& o = runtime.world().createObject("SkillEditor");
        combat::SkillEditor& e = o.addBehaviour<combat::SkillEditor>();
        e.sex = 1;
        e.monsterRes = 20001;
        e.demoKeys = keys;
        e.demoKeyInterval = 0.2f;
        return e;
    }
};

TEST_F(SkillPreview, MakesTheHeroAndNumbersTheTestMonsters) {
    combat::SkillEditor& e = editor();
    runFor(0.2);
    EXPECT_EQ(combat::SkillEditor::_instance(), &e);
    EXPECT_EQ(foundation::Global::Instance().gameMode, foundation::Global::GameMode::Editor);
    actor::Actor* h = e.initHero(10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->actorVo->name, "碧油鸡");
    EXPECT_EQ(h->actorVo->mp_max, 1000000);
    EXPECT_EQ(actor::ActorHelper::getMainHero(), h);
    // The hero is moved off the origin first, so the position check below can tell standing at the
    // hero from standing at a default place.
    h->transform().setPosition({3, 0, 4});
    actor::Actor* first = e.addMonster();
    actor::Actor* second = e.addMonster();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->actorVo->obj_id, 1000);
    EXPECT_EQ(second->actorVo->obj_id, 1001);
    EXPECT_EQ(first->transform().position(), glm::vec3(3, 0, 4)) << "monsters stand at the hero";
    EXPECT_EQ(first->actorVo->name, "늑대");
}

TEST_F(SkillPreview, KeysReachTheHerosManualControl) {
    editor("F 1 2 X 4 Z");
    // Waits for the last key that has a binding, for at most 200 frames, so the journal below is
    // complete.
    ASSERT_TRUE(frameUntil([&] { return lines("manual.attackBySkill(4").size() == 1; }, 200));
    Journal keys = lines("manual.");
    // This entry does not come from a key, so it is dropped before the exact comparison.
    std::erase(keys, "manual.setMainAI()");
    // F asks for the default attack and X for a target switch. The digits are not plain indices: 1
    // gives index 0, while 2 gives index 2 and 4 gives index 4.
    EXPECT_EQ(keys, (Journal{"manual.attackDefault", "manual.attackBySkill(0,0.25)",
                             "manual.attackBySkill(2,0.25)", "manual.switchTarget",
                             "manual.attackBySkill(4,0.25)"}));
    // Z follows 4 by one interval of 0.2 s, so its message cannot be there yet; the 0.5 s stepped
    // next covers that interval.
    EXPECT_FALSE(logs.contains("SkillEditor: no key Z")) << "not yet";
    stepFor(0.5);
    EXPECT_TRUE(logs.contains("SkillEditor: no key Z"));
}

TEST_F(SkillPreview, AQueuedSequencePlaysOfflineAtOnce) {
    combat::SkillEditor& e = editor();
    // The skills' configuration must be loaded before the sequence is queued.
    ASSERT_TRUE(frameUntil([] { return combat::SkillResourcesManager::getInstance().isComplete; }));
    actor::Actor* h = e.initHero(10);
    actor::Actor* wolf = e.addMonster();
    wolf->transform().setPosition({0, 0, 1});
    combat::SkillEditor::playSkillQueue({101, 102}, h, wolf);
    auto& skills = dynamic_cast<combat::SkillManager&>(*h->skillMgr);
    runFor(0.05);
    // Two skills are queued but one is in progress: the second waits its turn.
    EXPECT_EQ(skills.executor.currentSkillList.size(), 1u)
        << "the first plays in the next frame, without waiting for a server";
    EXPECT_EQ(e._list, (std::vector<int32_t>{101, 102}));
    stepFor(3);
    // Three seconds have let the sequence run, so full health here means the hits took nothing,
    // not that they were still to come.
    EXPECT_EQ(wolf->actorVo->hp, wolf->actorVo->hp_max) << "offline hits deal nothing";
    EXPECT_TRUE(interpreter->calls.empty()) << "nothing is sent";
}

// The preview's fields, the whole numbers among them written as numbers, read back from its
// description as the scene gave them.
TEST_F(SkillPreview, EveryDeclaredFieldOfTheSkillEditorComesBackAsItWasRead) {
    // The filter narrows the shared registry to the one component type this test is about.
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        [](const std::string& type) { return type == "SkillEditor"; });
}

}  // namespace
}  // namespace hittest
