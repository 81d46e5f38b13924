// The editors' start-up: the skill preview scene comes up without the login flow or a server,
// and its keyed sequence plays the hero's skills offline: the wolf reacts, sounds and effects
// play, and nobody is damaged.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/QVActorManager.h"
#include "boot/EditorStart.h"
#include "combat/SkillEditor.h"
#include "combat/SkillManager.h"
#include "combat/SkillVo.h"
#include "control/IActorCtrl.h"
#include "engine/Transform.h"
#include "foundation/DebugToScreen.h"
#include "foundation/Global.h"
#include "fx/SoundFxManager.h"
#include "net/Client.h"
#include "ui/UIManager.h"

namespace {

using boottest::StartupFixture;

struct RecordedSounds : fx::SoundFxImplement {
    std::vector<std::string> clips;  // "clip@object"
    fx::AudioChannel* doPlaySound(const std::string& clip, bool, int, engine::Object* node,
                                  const std::string& path) override {
        clips.push_back(path + clip + "@" + (node ? node->name() : std::string("none")));
        return nullptr;
    }
    long count(const std::string& clip) const {
        return std::count(clips.begin(), clips.end(), clip);
    }
};

class EditorStartTest : public StartupFixture {};

TEST_F(EditorStartTest, TheSkillPreviewPlaysItsKeysOfflineAndHitsForNothing) {
    EditorStart::Start(9001);
    auto sounds = std::make_shared<RecordedSounds>();
    fx::SoundFxManager::Implement(sounds);
    ASSERT_TRUE(runUntil(
        [] {
            combat::SkillEditor* e = combat::SkillEditor::_instance();
            return e != nullptr && e->hero() != nullptr;
        },
        900));
    EXPECT_EQ(foundation::Global::Instance().gameMode, foundation::Global::GameMode::Editor);
    EXPECT_EQ(LoginStateMachineMgr::existing(), nullptr) << "no login flow";
    EXPECT_EQ(actor::ActorInterpreter::mode(), 0) << "offline";
    EXPECT_FLOAT_EQ(ui::UIManager::zoom(), 720.0f / 640.0f) << "the interface fits the screen";
    ui::UIManager* views = ui::UIManager::instance();
    ASSERT_NE(views, nullptr);
    EXPECT_FALSE(views->viewData.empty()) << "the interface is preloaded";

    actor::Actor& hero = *combat::SkillEditor::_instance()->hero();
    actor::Actor* wolf = nullptr;
    for (actor::Actor* a : actor::QVActorManager::Instance().actors())
        if (a->actorVo && a->actorVo->obj_id == 1000) wolf = a;
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->actorVo->name, "늑대");
    const int64_t fullHp = wolf->actorVo->hp_max;
    ASSERT_GT(fullHp, 0);

    // "X F 1 C P", a key a second: the wolf as target, the default attack, skill slot 0.
    auto& skills = dynamic_cast<combat::SkillManager&>(*hero.skillMgr);
    std::vector<int32_t> started;
    bool running = false;
    std::size_t effects = 0;
    int64_t lowestHp = fullHp;
    for (int i = 0; i < 30 * 7; ++i) {
        frame();
        const bool now = !skills.executor.currentSkillList.empty();
        if (now && !running) started.push_back(skills.executor.currentSkillList.front()->skillId());
        running = now;
        effects = std::max(effects, wolf->getMagicFX().size());
        lowestHp = std::min<int64_t>(lowestHp, wolf->actorVo->hp);
    }
    EXPECT_EQ(hero.ActCtrl->getLockTarget(), wolf) << "X chose the wolf";
    EXPECT_EQ(started, (std::vector<int32_t>{101, 101})) << "F and 1 each played the cut";
    EXPECT_EQ(lowestHp, fullHp) << "offline hits deal nothing";
    EXPECT_FALSE(wolf->isDead);
    EXPECT_EQ(sounds->count("swing_1@검사"), 2) << "the cut's own sound";
    EXPECT_EQ(sounds->count("hit_blade_1@늑대_MONSTER"), 2) << "the hit's sound on the wolf";
    EXPECT_EQ(sounds->count("NPC_sound/wolf_hit@늑대_MONSTER"), 2) << "the wolf's reaction";
    EXPECT_GE(effects, 1u) << "the hit effect was mounted on the wolf";
    EXPECT_GT(glm::distance(wolf->transform().position(), hero.transform().position()), 1.0f)
        << "knocked back";
    EXPECT_TRUE(wolf->isInCombat());
    EXPECT_FALSE(net::Client::Instance().isConnected()) << "no server";

    // The log is shown on the screen.
    const auto& shown = foundation::DebugToScreen::shared().logs;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const foundation::LogMsg& m) {
        return m.condition.find("SkillEditor: key X") != std::string::npos;
    }));
}

}  // namespace
