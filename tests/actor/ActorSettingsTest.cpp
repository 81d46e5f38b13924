#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AoiTestSupport.h"
#include "actor/ModelObject.h"
#include "data/GameSetting.h"
#include "fx/ShadowHelper.h"

namespace {

// Projector shadows that keep whether they are on and what they were asked.
struct Projector : fx::ShadowImplement {
    bool on = false;
    std::vector<std::string> asked;
    void simpleInit(float size, float height) override {
        asked.push_back("simpleInit " + std::to_string(static_cast<int>(size)) + " " +
                        std::to_string(static_cast<int>(height)));
    }
    void disable() override { asked.push_back("disable"); }
    void changeRTSize(int size) override { asked.push_back("size " + std::to_string(size)); }
    bool isEnableShadow() override { return on; }
    void setEnableShadow(bool value) override { on = value; }
    void setSoftShadow(bool) override {}
};

// The game settings reach every actor of the current scene's area-of-interest list: the visual
// level has their models' shader features follow it, and switching dynamic shadows on gives
// their quad shadows back to the pool, switching them off brings them back.
class ActorSettingsTest : public aoitest::AoiTest {
protected:
    void SetUp() override { usePackages(); }
};

TEST_F(ActorSettingsTest, TheVisualLevelAndTheShadowsReachEveryActorInView) {
    auto projector = std::make_shared<Projector>();
    fx::ShadowHelper::Implemenet(projector);
    data::GameSetting& setting = data::GameSetting::Instance();
    setting.actor_shader_level = 0;  // the actors load with the fixed light model 3
    aoiwire::Body enter;
    enter.monsters = {aoitest::monster(31, 20001, 1, 1), aoitest::monster(32, 20001, 2, 1)};
    deliver(enter);
    ASSERT_TRUE(frameUntil([&] {
        for (int64_t id : {31, 32}) {
            actor::Actor* a = live(id);
            if (!a || !a->MetaModelObject() || !a->MetaModelObject()->isLoaded) return false;
        }
        return true;
    }));
    std::vector<engine::Object*> quads;
    for (int64_t id : {31, 32}) {
        EXPECT_EQ(live(id)->MetaModelObject()->lightModel(), 3);
        ASSERT_TRUE(frameUntil([&] { return live(id)->shadow() != nullptr; })) << id;
        quads.push_back(live(id)->shadow());
    }

    data::GameSetting::setActorVisualLevel(2);
    EXPECT_EQ(setting.actor_shader_level, 2);
    for (int64_t id : {31, 32}) EXPECT_EQ(live(id)->MetaModelObject()->lightModel(), 0) << id;

    data::GameSetting::setDynamicShadow(true, 2);
    EXPECT_TRUE(projector->on);
    EXPECT_EQ(projector->asked, (std::vector<std::string>{"simpleInit 8 20", "size 256"}));
    for (int64_t id : {31, 32}) EXPECT_EQ(live(id)->shadow(), nullptr) << id;
    data::GameSetting::setDynamicShadow(false, 0);
    EXPECT_FALSE(projector->on);
    std::vector<engine::Object*> back;
    for (int64_t id : {31, 32}) back.push_back(live(id)->shadow());
    EXPECT_EQ(back, quads) << "the same shadows, out of the pool";
}

}  // namespace
