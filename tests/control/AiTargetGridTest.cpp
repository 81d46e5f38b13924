// The AI's target grid against a plain pass over the same list: the same actor for every
// searcher, ties to the earlier entry, nothing at the limit or beyond, searchers outside the
// grid, actors spread far apart, actors that moved after the build and actors gone since.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "HeroControlFixture.h"
#include "actor/AOIComponent.h"
#include "control/AiManager.h"
#include "control/AiTargetGrid.h"
#include "engine/Random.h"

namespace {

using control::AiTargetGrid;
using herotest::HeroControlTest;

class TargetGrid : public HeroControlTest {
protected:
    std::vector<actor::Actor*> actorsAt(const std::vector<glm::vec3>& points) {
        std::vector<actor::Actor*> list;
        for (const glm::vec3& p : points) list.push_back(&monster(p, 5000, nextId++));
        return list;
    }
    // The pass the grid stands in for: the first of the nearest accepted, below the limit.
    static actor::Actor* pass(const std::vector<actor::Actor*>& list, const glm::vec3& from,
                              float limit, const AiTargetGrid::Accept& accept) {
        actor::Actor* best = nullptr;
        float bestDistance = limit;
        for (actor::Actor* a : list) {
            if (!accept(a)) continue;
            const float d = glm::distance(a->transform().position(), from);
            if (d < bestDistance) {
                bestDistance = d;
                best = a;
            }
        }
        return best;
    }
    static std::string nameOf(const std::vector<actor::Actor*>& list, actor::Actor* a) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == a) return "#" + std::to_string(i);
        return a ? "another" : "none";
    }
    int64_t nextId = 1000;
};

TEST_F(TargetGrid, FindsWhatAPassOverTheListFinds) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> actors;
        glm::vec3 from;
        float limit;
        std::set<int> rejected;  // entries the search does not accept
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"the nearest", {{50, 0, 50}, {12, 0, 10}, {30, 0, 30}}, {10, 0, 10}, 1000, {}, "#1"},
        {"a tie goes to the earlier entry",
         {{20, 0, 10}, {0, 0, 10}, {10, 0, 20}},
         {10, 0, 10},
         1000,
         {},
         "#0"},
        {"a tie across cells", {{21, 0, 3}, {3, 0, 3}, {-15, 0, 3}}, {3, 0, 3}, 1000, {1}, "#0"},
        {"999 away is found", {{999, 0, 0}}, {0, 0, 0}, 1000, {}, "#0"},
        {"1000 away is not", {{1000, 0, 0}}, {0, 0, 0}, 1000, {}, "none"},
        {"below the search's own limit only", {{30, 0, 0}, {9, 0, 0}}, {0, 0, 0}, 9, {}, "none"},
        {"the nearest is refused: the next, rings away",
         {{1, 0, 1}, {300, 0, 300}, {2, 0, 2}},
         {0, 0, 0},
         1000,
         {0, 2},
         "#1"},
        {"a searcher outside the grid",
         {{100, 0, 100}, {110, 0, 100}},
         {-400, 0, 120},
         1000,
         {},
         "#0"},
        {"actors spread over far more than the grid's cells",
         {{0, 0, 0}, {5000, 0, 5000}},
         {4990, 0, 4990},
         1000,
         {},
         "#1"},
        {"height counts in the distance", {{10, 40, 0}, {20, 0, 0}}, {0, 0, 0}, 1000, {}, "#1"},
        {"every entry refused", {{1, 0, 1}, {2, 0, 2}}, {0, 0, 0}, 1000, {0, 1}, "none"},
        {"an empty list", {}, {0, 0, 0}, 1000, {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<actor::Actor*> list = actorsAt(c.actors);
        std::set<actor::Actor*> refused;
        for (int i : c.rejected) refused.insert(list[static_cast<std::size_t>(i)]);
        const AiTargetGrid::Accept accept = [&](actor::Actor* a) { return !refused.count(a); };
        AiTargetGrid grid;
        grid.build(list);
        actor::Actor* found = grid.nearest(c.from, c.limit, accept);
        EXPECT_EQ(nameOf(list, found), c.expected);
        EXPECT_EQ(found, pass(list, c.from, c.limit, accept));
        EXPECT_EQ(grid.empty(), c.actors.empty());
        for (actor::Actor* a : list) engine::Object::destroy(&a->object());
    }
}

// An actor that came nearer than the best one after the build, from a cell beyond the best
// one's, is still found.
TEST_F(TargetGrid, AnActorThatMovedInAfterTheBuildIsFound) {
    const std::vector<actor::Actor*> list =
        actorsAt({{0, 0, 0}, {15.5f, 0, 0}, {17.9f, 0, 0}, {40, 0, 0}});
    const AiTargetGrid::Accept accept = [&](actor::Actor* a) { return a != list[0]; };
    AiTargetGrid grid;
    grid.build(list);
    place(*list[2], {10.5f, 0, 0});
    EXPECT_EQ(nameOf(list, grid.nearest({7.9f, 0, 0}, 1000, accept)), "#2");
}

// A crowd on the map, searched from many points with a search that refuses some: always the
// pass's answer, also once part of the crowd has moved (less than a cell) after the build.
TEST_F(TargetGrid, ACrowdGivesThePassesAnswerEverywhere) {
    engine::Random random(7);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(random.range(0.0f, 128.0f), 0, random.range(0.0f, 128.0f));
    // Exact ties: a few actors stand on the same spot.
    points.push_back(points[5]);
    points.push_back(points[5]);
    const std::vector<actor::Actor*> list = actorsAt(points);
    const AiTargetGrid::Accept accept = [&](actor::Actor* a) {
        return a->actorVo->obj_id % 3 != 0;
    };
    AiTargetGrid grid;
    grid.build(list);
    const auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 200; ++i) {
            const glm::vec3 from(random.range(-20.0f, 150.0f), 0, random.range(-20.0f, 150.0f));
            const float limit = i % 4 == 0 ? random.range(1.0f, 30.0f) : 1000.0f;
            ASSERT_EQ(grid.nearest(from, limit, accept), pass(list, from, limit, accept))
                << movementtest::fmtVec(from) << " limit " << limit;
        }
        ASSERT_EQ(grid.nearest(points[5], 1000, accept), pass(list, points[5], 1000, accept));
    };
    compare("as built");
    for (std::size_t i = 0; i < list.size(); i += 2) {
        const glm::vec3 step(random.range(-5.5f, 5.5f), 0, random.range(-5.5f, 5.5f));
        place(*list[i], list[i]->transform().position() + step);
    }
    compare("half the crowd moved");
    for (std::size_t i = 1; i < list.size(); i += 3) engine::Object::destroy(&list[i]->object());
    std::vector<actor::Actor*> left;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (i % 3 != 1) left.push_back(list[i]);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 from(random.range(0.0f, 128.0f), 0, random.range(0.0f, 128.0f));
        ASSERT_EQ(grid.nearest(from, 1000, accept), pass(left, from, 1000, accept))
            << "the destroyed are passed over";
    }
}

}  // namespace

namespace {

// Auto find's search sees the area of interest as it is at the moment it asks: actors that
// entered or left in the same frame are found or passed over.
TEST_F(TargetGrid, AutoFindSeesActorsThatCameOrWentInTheSameFrame) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::AiManager& ai = aiOf(h);
    EXPECT_EQ(ai.findNearTarget(actor::ActorVo::TYPE_MONSTER), nullptr);
    actor::Actor& m = other(actor::ActorVo::TYPE_MONSTER, {9, 0, 5}, 120);
    EXPECT_EQ(ai.findNearTarget(actor::ActorVo::TYPE_MONSTER), &m);
    actor::Actor& nearer = other(actor::ActorVo::TYPE_MONSTER, {6, 0, 5}, 121);
    EXPECT_EQ(ai.findNearTarget(actor::ActorVo::TYPE_MONSTER), &nearer);
    actor::AOIComponent::current()->leaveScene(nearer.actorVo->instId, true, true);
    EXPECT_EQ(ai.findNearTarget(actor::ActorVo::TYPE_MONSTER), &m);
}

}  // namespace
