#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/SkillManager.h"
#include "data/tpl/CTplSkill.h"
#include "engine/Runtime.h"

namespace {

using combat::SkillManager;
using combat::SkillVo;

class SkillManagerTest : public ::testing::Test {
protected:
    ~SkillManagerTest() override {
        for (int id : ids) data::CTplSkill::mDictData.erase(id);
    }
    std::shared_ptr<const data::TplSkill> row(int id, int slot, int castType = 0) {
        auto r = std::make_shared<data::TplSkill>();
        r->id = id;
        r->slot_num = slot;
        r->cast_type = castType;
        data::CTplSkill::mDictData[id] = r;
        ids.push_back(id);
        return r;
    }
    std::vector<int> listed(SkillManager& m) {
        std::vector<int> out;
        for (const auto& s : m.skillList) out.push_back(s ? s->skillId() : -1);
        return out;
    }
    std::vector<int> ids;
    engine::Runtime runtime;
};

TEST_F(SkillManagerTest, SkillsTakeTheListPlaceOfTheirTemplatesSlot) {
    SkillManager m;
    m.init(nullptr);
    EXPECT_EQ(m.addSkill(nullptr, true), nullptr);
    m.addSkill(row(3, 3), true);
    const std::shared_ptr<SkillVo> third = m.skillList[2];
    EXPECT_EQ(listed(m), (std::vector<int>{-1, -1, 3})) << "empty entries up to the slot";
    auto* first = m.addSkill(row(1, 1), false);
    m.addSkill(row(9, 0), true);
    EXPECT_EQ(listed(m), (std::vector<int>{1, -1, 3, 9})) << "no slot: appended";
    EXPECT_FALSE(first->enabled());
    m.addSkill(row(4, 3), true);
    EXPECT_TRUE(third->trash) << "the replaced skill is marked";
    EXPECT_EQ(listed(m), (std::vector<int>{1, -1, 4, 9}));
    m.replaceSkill(row(5, 1), 1);
    EXPECT_EQ(listed(m), (std::vector<int>{1, 5, 4, 9}));
    EXPECT_EQ(m.getSkillLength(), 4);
}

TEST_F(SkillManagerTest, ButtonSlotsGoThroughTheSlotsInUse) {
    SkillManager m;
    m.addSkill(row(1, 1), true);
    m.addSkill(row(2, 2), true);
    EXPECT_EQ(m.getSkillByIndex(1)->skillId(), 2);
    EXPECT_EQ(m.getSkillByIndex(7), nullptr) << "beyond the slots in use";
    m.setInUseIndex({1, 0});
    EXPECT_EQ(m.getSkillByIndex(0)->skillId(), 2);
    EXPECT_EQ(m.getSkillByIndex(2), nullptr);
    EXPECT_EQ(m.getSkillBySkillId(2)->skillId(), 2);
    EXPECT_EQ(m.getSkillBySkillId(3), nullptr);
    row(3, 4);
    EXPECT_EQ(m.getAppendSkillBySkillId(3)->skillId(), 3) << "added when missing";
    EXPECT_EQ(m.getAppendSkillBySkillId(404), nullptr) << "no template";
}

TEST_F(SkillManagerTest, CoolDownsRunDownAndTellTheirListenerOnSetAndAtZero) {
    SkillManager m;
    auto* skill = static_cast<SkillVo*>(m.addSkill(row(1, 1), true));
    int refreshed = 0;
    skill->CD_REFRESH.add(
        foundation::Delegate<void(SkillVo&)>::fromCallable([&](SkillVo&) { ++refreshed; }));
    skill->setCD(1500, 1000);
    EXPECT_FLOAT_EQ(skill->getCD(), 1.5f);
    EXPECT_EQ(refreshed, 1);
    m.update(1);
    EXPECT_FLOAT_EQ(skill->getCD(), 0.5f);
    m.update(1);
    EXPECT_FLOAT_EQ(skill->getCD(), 0);
    EXPECT_EQ(refreshed, 2);
    m.update(1);
    EXPECT_EQ(refreshed, 2);
    m.dispose();
    EXPECT_EQ(m.getSkillLength(), 0);
}

}  // namespace
