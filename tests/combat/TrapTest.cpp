// Traps: the cells a trap shows, the registry that keeps two overlapping traps from drawing a
// cell twice, and the start effect at the centre of the cells.

#include <gtest/gtest.h>

#include "combat/HitFixture.h"
#include "combat/SkillEvents.h"
#include "combat/TrapBlocks.h"
#include "fx/Effect.h"
#include "scene/QVSceneObjectComponent.h"

namespace hittest {
namespace {

class Traps : public HitTest {
protected:
    Traps() {
        auto& buff = buffRows.add(31);
        buff.effect_display = "3";
        buff.effect_pre = "4";
        buffRows.add(32).effect_display = "3";
    }
    combat::TrapBlocks& blocks() {
        return *dynamic_cast<combat::TrapBlocks*>(combat::TrapMono::Implement().get());
    }
    combat::TrapMono& trap(int32_t objId, int32_t buffId, const std::vector<int32_t>& coords) {
        combat::TrapMono& t = blocks().getInstance(2, &func, objId, buffId, {}, {0, 0, 1});
        t.initBlocks(coords);
        return t;
    }
    // The skill-effect record a trap is made with; it carries nothing of its own.
    combat::TrapFunc func;
    std::vector<std::string> cells() {
        std::vector<std::string> keys;
        for (const auto& [key, block] : blocks()._totalBlocks) keys.push_back(key);
        return keys;
    }
};

TEST_F(Traps, OverlappingTrapsShareTheirCellsUntilTheFirstGoes) {
    combat::TrapMono& first = trap(1, 32, {0, 0, 1, 0});
    combat::TrapMono& second = trap(2, 32, {1, 0, 2, 0});
    EXPECT_EQ(first._blockList.size(), 2u);
    ASSERT_EQ(second._blockList.size(), 1u) << "the cell the first shows is not made again";
    EXPECT_EQ(second._blockList[0]->key, "2_0");
    EXPECT_EQ(cells(), (std::vector<std::string>{"0_0", "1_0", "2_0"}));
    ASSERT_NE(first._blockList[0]->_fx.get(), nullptr);
    EXPECT_EQ(first._blockList[0]->_fx->effectID, 3) << "the buff's display effect";
    EXPECT_FLOAT_EQ(first._blockList[1]->_fx->transform().position().y, 0.1f);
    first.dispose();
    EXPECT_EQ(cells(), (std::vector<std::string>{"2_0"})) << "the shared cell went with the first";
    EXPECT_EQ(blocks().trap(1), nullptr);
    combat::TrapMono& third = trap(3, 32, {0, 0});
    EXPECT_EQ(third._blockList.size(), 1u) << "a freed cell can be shown again";
    combat::TrapMono::clearAllTraps();
    EXPECT_TRUE(cells().empty());
}

TEST_F(Traps, TheStartEffectStandsAtTheCentreOfTheWholePairs) {
    struct Case {
        const char* what;
        std::vector<int32_t> coords;
        bool started;
        glm::vec3 at;
    };
    const std::vector<Case> cases = {
        {"two cells: their centre in floating point", {10, 20, 12, 22}, true, {11, 0, 21}},
        {"a trailing odd int counts neither as a cell nor in the centre",
         {10, 20, 12, 22, 99},
         true,
         {11, 0, 21}},
        {"one cell", {-3, 5}, true, {-3, 0, 5}},
        {"no whole pair: no start effect", {7}, false, {}},
        {"no coordinates: no start effect", {}, false, {}},
    };
    int32_t id = 100;
    for (const auto& c : cases) {
        combat::TrapMono::clearAllTraps();
        combat::TrapMono& t = trap(++id, 31, c.coords);
        EXPECT_EQ(t._blockList.size(), c.coords.size() / 2) << c.what;
        ASSERT_EQ(t.startEffect.get() != nullptr, c.started) << c.what;
        if (c.started) {
            EXPECT_EQ(t.startEffect->effectID, 4) << c.what;
            EXPECT_EQ(t.startEffect->transform().position(), c.at) << c.what;
        }
    }
}

TEST_F(Traps, AServerTrapIsMadeOncePerObjectInTheScenesMagicRegistry) {
    scene::QVSceneObjectComponent& magics = *gameScene->getSceneObjectComponent();
    combat::TrapMono::addServerTrap(9, 32, {{4, 0, 4}, {5, 0, 4}});
    combat::TrapMono::addServerTrap(9, 32, {{6, 0, 4}});
    combat::TrapMono* made = blocks().trap(9);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(magics.getSceneMagicByObjId(9), made);
    EXPECT_EQ(magics.sceneMagicCount(), 1u);
    EXPECT_EQ(made->object().name(), "Trap");
    EXPECT_EQ(made->skillMode, 2);
    EXPECT_EQ(cells(), (std::vector<std::string>{"4_4", "5_4"}));

    // Ended through the registry, it frees its cells and the object id can come back.
    EXPECT_TRUE(magics.removeSceneMagicByObjId(9));
    EXPECT_EQ(magics.getSceneMagicByObjId(9), nullptr);
    EXPECT_TRUE(cells().empty());
    combat::TrapMono::addServerTrap(9, 32, {{6, 0, 4}});
    EXPECT_EQ(cells(), (std::vector<std::string>{"6_4"}));
}

TEST_F(Traps, ClearingAllTrapsLeavesTheStandingTrapsWithoutCells) {
    combat::TrapMono& t = trap(1, 32, {0, 0, 1, 0});
    combat::TrapMono::clearAllTraps();
    EXPECT_TRUE(t._blockList.empty());
    combat::TrapMono& other = trap(2, 32, {0, 0});
    ASSERT_EQ(other._blockList.size(), 1u);
    t.dispose();
    EXPECT_EQ(cells(), (std::vector<std::string>{"0_0"})) << "the cleared trap frees nobody's cell";
}

}  // namespace
}  // namespace hittest
