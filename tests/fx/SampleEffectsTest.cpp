// The sample effects and sounds in content/: every effect row loads from the built packages
// without a complaint and has the parts the pool and the authoring behaviours work with, and
// every sound row's clip is there.
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "data/tpl/CTplBuff.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSound.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "fx/EffectLink.h"
#include "fx/EffectTool.h"

namespace {

using fx::Effect;
using fxtest::FxFixture;

class SampleEffects : public FxFixture {};

TEST_F(SampleEffects, EveryEffectRowLoadsWithoutAComplaint) {
    ASSERT_FALSE(data::CTplEffect::mRowOrder.empty());
    for (int32_t id : data::CTplEffect::mRowOrder) {
        SCOPED_TRACE(id);
        log.clear();
        Effect* fx = loaded(id);
        ASSERT_NE(fx, nullptr);
        ASSERT_TRUE(fx->isResReady());
        EXPECT_GT(fx->res->particleSystemCount(), 0u);
        for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Warning) << r.text;
    }
}

// The sample set shows each thing the effects handle: detail nodes, trails, an animator,
// texture scrolling, a sprite sheet, a delay and a lightning line.
TEST_F(SampleEffects, TheSamplesCarryDetailNodesTrailsAnAnimatorAndAuthoringBehaviours) {
    Effect* spark = loaded(1);
    EXPECT_NE(spark->res->highNode(), nullptr);
    EXPECT_NE(spark->res->mediumNode(), nullptr);
    EXPECT_EQ(spark->res->tailNodeCount(), 1u);

    Effect* levelUp = loaded(2);
    EXPECT_EQ(levelUp->res->animatorCount(), 1u);
    engine::Object* root = levelUp->res->rootRes();
    EXPECT_NE(root->findChild("body/ring")->getBehaviour<fx::EffectUV>(), nullptr);
    EXPECT_TRUE(root->findChild("body/ring")->getBehaviour<fx::EffectUV>()->enabled());
    EXPECT_NE(root->findChild("body/flash")->getBehaviour<fx::EffectTS>(), nullptr);
    auto* delay = root->findChild("body/beam")->getBehaviour<fx::EffectDelay>();
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->waiting());
    EXPECT_FALSE(root->findChild("body/beam/column")->activeSelf());
    run(0.4f);
    EXPECT_TRUE(root->findChild("body/beam/column")->activeSelf());

    Effect* arrow = loaded(5);
    EXPECT_EQ(arrow->res->tailNodeCount(), 1u);

    Effect* lightning = loaded(6);
    auto* line = lightning->res->rootRes()->findChild("body")->getBehaviour<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    frame();
    EXPECT_GT(line->positionCount(), 2);
}

// The tables agree: buffs and monsters name effect rows that exist, sound rows name clips
// that exist.
TEST_F(SampleEffects, TheTablesNameEffectsAndClipsThatExist) {
    for (const auto& [id, buff] : data::CTplBuff::mDictData) {
        SCOPED_TRACE(id);
        for (const std::string& text : {buff->effect_display, buff->effect_pre}) {
            if (!text.empty()) {
                EXPECT_NE(data::CTplEffect::GetTpl(std::stoi(text)), nullptr) << text;
            }
        }
    }
    for (const auto& [id, monster] : data::CTplMonster::mDictData) {
        SCOPED_TRACE(id);
        if (!monster->die_effect.empty()) {
            EXPECT_NE(data::CTplEffect::GetTpl(std::stoi(monster->die_effect)), nullptr);
        }
        if (monster->npc_music != 0) {
            EXPECT_NE(data::CTplSound::GetTpl(monster->npc_music), nullptr);
        }
    }
    // A sound row's clip is in the sound-effect folder, or in the NPC folder for a voice.
    auto clip = [&](const std::string& path) {
        auto op = ResourceManager::LoadAsset<engine::AudioClip>(path);
        EXPECT_TRUE(frameUntil([&] { return op->IsDone(); }));
        const bool found = op->GetAsset() != nullptr;
        ResourceManager::UnLoadAsset(path);
        return found;
    };
    for (const auto& [id, row] : data::CTplSound::mDictData) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(clip("external_res/sounds/sound_effect/" + row->sound_name) ||
                    clip("external_res/sounds/NPC_sound/" + row->sound_name))
            << row->sound_name;
    }
}

}  // namespace
