// The sample tables in content/ must read cleanly and agree with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/tpl/CTplBubbling.h"
#include "data/tpl/CTplBuff.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplChangelooksData.h"
#include "data/tpl/CTplDSymbol.h"
#include "data/tpl/CTplDramaPoint.h"
#include "data/tpl/CTplDramas.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplLearnSkill.h"
#include "data/tpl/CTplMiscData.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLighting.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "data/tpl/CTplScenePoint.h"
#include "data/tpl/CTplSkill.h"
#include "data/tpl/CTplSound.h"
#include "data/tpl/CTplTitleData.h"
#include "data/tpl/CTplView.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"

namespace {

using namespace data;

class SampleTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ClearAllTables();
        engine::LogCapture log;
        for (const TableEntry& entry : kAllTables) {
            auto file = std::filesystem::path(GC_SOURCE_DIR) / "content" / "tables" /
                        (std::string(entry.name) + ".txt");
            std::ifstream in(file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ASSERT_FALSE(text.empty()) << file;
            EXPECT_EQ(text.find('\r'), std::string::npos) << file << ": line feeds only";
            EXPECT_EQ(text.back(), '\n') << file << ": its last row would not be read";
            entry.makeReader()->InitData(text);
        }
        for (const std::string& line : log.texts()) ADD_FAILURE() << line;
    }
    static void TearDownTestSuite() { ClearAllTables(); }
};

TEST_F(SampleTables, EveryTableHasRows) {
    EXPECT_FALSE(CTplChaRes::mDictData.empty());
    EXPECT_FALSE(CTplDSymbol::mDictData.empty());
    EXPECT_FALSE(CTplSkill::mDictData.empty());
    EXPECT_FALSE(CTplLearnSkill::mDictData.empty());
    EXPECT_FALSE(CTplMonster::mDictData.empty());
    EXPECT_FALSE(CTplView::mDictData.empty());
    EXPECT_FALSE(CTplSceneData::mDictData.empty());
    EXPECT_FALSE(CTplScenePoint::mDictData.empty());
    EXPECT_FALSE(CTplSceneLighting::mDictData.empty());
    EXPECT_FALSE(CTplSceneLightingDetail::mDictData.empty());
    EXPECT_FALSE(CTplBuff::mDictData.empty());
    EXPECT_FALSE(CTplEffect::mDictData.empty());
    EXPECT_FALSE(CTplSound::mDictData.empty());
    EXPECT_FALSE(CTplTitleData::mDictData.empty());
    EXPECT_FALSE(CTplChangelooksData::mDictData.empty());
    EXPECT_FALSE(CTplBubbling::mDictData.empty());
    EXPECT_FALSE(CTplDramas::mDictData.empty());
    EXPECT_FALSE(CTplDramaPoint::mDictData.empty());
    // The sound channels read row 1.
    ASSERT_TRUE(CTplMiscData::GetTpl(1));
    EXPECT_GT(CTplMiscData::GetTpl(1)->NPC_CD, 0);
}

TEST_F(SampleTables, ReferencesBetweenTablesResolve) {
    for (const auto& [id, m] : CTplMonster::mDictData) {
        EXPECT_TRUE(CTplChaRes::GetTpl(m->res)) << "monster " << id;
        if (m->npc_music) {
            EXPECT_TRUE(CTplSound::GetTpl(m->npc_music)) << "monster " << id;
        }
    }
    for (const auto& [id, s] : CTplSceneData::mDictData) {
        // A scene's lighting row has id 0; its light tone is a detail row of the scene.
        ASSERT_TRUE(CTplSceneLighting::GetTpl(0, s->scene_resource_id)) << "scene " << id;
        EXPECT_TRUE(CTplSceneLightingDetail::GetTpl(s->scene_light_id, s->scene_resource_id))
            << "scene " << id;
    }
    for (const auto& [id, p] : CTplScenePoint::mDictData) {
        EXPECT_TRUE(CTplSceneData::GetTpl(p->scene)) << "portal " << id;
        EXPECT_TRUE(CTplSceneData::GetTpl(p->rescene)) << "portal " << id;
        EXPECT_TRUE(CTplEffect::GetTpl(p->effect_id)) << "portal " << id;
    }
    for (const auto& [id, v] : CTplView::mDictData) {
        if (v->openSoundEffectId) {
            EXPECT_TRUE(CTplSound::GetTpl(v->openSoundEffectId)) << id;
        }
    }
    for (const auto& [prof, skills] : CTplLearnSkill::mDictData)
        for (const auto& [id, s] : skills) EXPECT_TRUE(CTplSkill::GetTpl(id)) << prof << "/" << id;
    for (const auto& [id, l] : CTplChangelooksData::mDictData)
        EXPECT_TRUE(CTplChaRes::GetTpl(l->model)) << id;
    for (const auto& [id, d] : CTplDramaPoint::mDictData)
        EXPECT_TRUE(CTplDramas::GetTpl(d->drama_id)) << id;
    static const char* const kTypes[] = {"int8", "int16", "int32", "int64", "float32", "string"};
    for (const auto& [id, s] : CTplDSymbol::mDictData)
        EXPECT_NE(std::find(std::begin(kTypes), std::end(kTypes), s->type), std::end(kTypes)) << id;
}

TEST_F(SampleTables, WideAndOddColumnsReadWhole) {
    // Hit points beyond 32 bits, a fractional camera distance, lists kept as text.
    EXPECT_EQ(CTplMonster::GetTpl(20002)->hp, 5000000000LL);
    EXPECT_EQ(CTplSceneData::GetTpl(1001)->camera_distance, 12.5f);
    EXPECT_EQ(CTplSkill::GetTpl(101)->ref_skill, "102|103");
    EXPECT_EQ(CTplSkill::GetTpl(102)->ref_skill, "");
    EXPECT_EQ(CTplSceneLighting::mDictData.at(0).size(), 5u);
    EXPECT_EQ(CTplSceneLighting::GetTpl(0, "Town")->lit_trigger,
              "6;6;4;6;96;2;112;0|6;6;4;6;20;2;20;45");
    EXPECT_EQ(CTplLearnSkill::GetTpl(1, 103)->level_limit, "12");
}

}  // namespace
