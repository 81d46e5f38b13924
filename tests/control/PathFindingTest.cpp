#include <gtest/gtest.h>

#include <vector>

#include "MovementFixture.h"
#include "control/PathFindingHelper.h"
#include "control/PathFindingUtils.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace {

using control::PathFindingHelper;
using control::PathFindingUtils;
using movementtest::MovementTest;

constexpr glm::vec3 kDown{0, -1, 0};

class PathFindingTest : public MovementTest {
protected:
    // Whether a straight line at knee height between the points meets the wall.
    static bool crossesWall(glm::vec3 a, glm::vec3 b) {
        const glm::vec3 lift(0, 0.5f, 0);
        return engine::Physics::linecast(a + lift, b + lift, 1 << movementtest::layer("Wall"));
    }
    std::vector<glm::vec3> corners;
};

TEST_F(PathFindingTest, TheGroundProbeGivesTheGroundHeightOrZero) {
    struct Case {
        glm::vec3 at;
        float height;
    } cases[] = {
        {{5, 9, 5}, 0},      // above the field
        {{5, -3, 5}, 0},     // below it: the ray starts far above the point
        {{35, 0, 10}, 1},    // half way up the slope
        {{40, 0, 10}, 2},    // its top edge
        {{100, 4, 100}, 0},  // no ground at all
        {{15, 0, 10}, 0},    // in the wall: walls are not the scene layer
    };
    for (const Case& c : cases) {
        const glm::vec3 g = PathFindingHelper::getRealPos(c.at, kDown);
        EXPECT_NEAR(g.y, c.height, 1e-3f) << movementtest::fmtVec(c.at);
        EXPECT_EQ(g.x, c.at.x);
        EXPECT_EQ(g.z, c.at.z);
        EXPECT_NEAR(PathFindingUtils::getRealPos(c.at, kDown).y, c.height, 1e-3f);
    }
}

TEST_F(PathFindingTest, WalkabilityAndNearbyPointsComeFromTheMesh) {
    EXPECT_TRUE(PathFindingHelper::isWalkable({5, 0, 5}));
    EXPECT_TRUE(PathFindingHelper::isWalkable({35, 1, 10})) << "on the slope";
    EXPECT_FALSE(PathFindingHelper::isWalkable({15, 0, 10})) << "in the wall";
    EXPECT_FALSE(PathFindingHelper::isWalkable({5, 0.4f, 5})) << "above the mesh";
    EXPECT_FALSE(PathFindingHelper::isWalkable({100, 0, 100}));
    EXPECT_FALSE(PathFindingHelper::isWalkable({5, 0, 5}, 1 << 3)) << "another area";

    glm::vec3 found;
    ASSERT_TRUE(PathFindingHelper::findAround({15, 0, 10}, found, 1));
    EXPECT_GT(std::abs(found.x - 15), 0.4f) << "beside the wall, clear of it";
    EXPECT_TRUE(PathFindingHelper::isWalkable(found));
    EXPECT_FALSE(PathFindingHelper::findAround({5, 0, 40}, found, 5));
    EXPECT_EQ(found, glm::vec3(5, 0, 40)) << "the point itself when nothing is near";
}

// The straight line from the west side to the east side runs into the wall; the path goes
// round its north end, each leg clear of it.
TEST_F(PathFindingTest, APathGoesRoundTheWallThatTheStraightLineCrosses) {
    const glm::vec3 from(10, 0, 10), to(20, 0, 10);
    ASSERT_TRUE(crossesWall(from, to));
    ASSERT_TRUE(PathFindingHelper::seekPath(from, to, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(flatDistance(corners.front(), from), 0, 0.05f) << "the first corner is the start";
    EXPECT_NEAR(flatDistance(corners.back(), to), 0, 0.05f);
    float length = 0;
    bool passesNorthEnd = false;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        EXPECT_FALSE(crossesWall(corners[i - 1], corners[i])) << i;
        length += glm::distance(corners[i - 1], corners[i]);
        passesNorthEnd = passesNorthEnd || corners[i].z > 20;
    }
    EXPECT_TRUE(passesNorthEnd);
    EXPECT_GT(length, 2 * glm::distance(glm::vec3(10, 0, 10), glm::vec3(15, 0, 20)) - 0.1f);
}

// The end is put on the mesh within 7; beyond that there is no path.
TEST_F(PathFindingTest, SeekPathFindsNoneForAnEndMoreThanSevenFromTheMesh) {
    struct Case {
        glm::vec3 end;
        bool found;
    } cases[] = {{{5, 0, 35}, true},
                 {{5, 0, 36}, true},
                 {{5, 0, 38}, false},
                 {{5, 0, 60}, false},
                 {{5, 9, 5}, false}};
    for (const Case& c : cases) {
        log.clear();
        const bool found = PathFindingHelper::seekPath({5, 0, 5}, c.end, corners);
        EXPECT_EQ(found, c.found) << movementtest::fmtVec(c.end);
        if (found) {
            EXPECT_NEAR(corners.back().z, 29.6f, 0.25f) << "the mesh's edge near the end";
            EXPECT_TRUE(log.records().empty());
        } else {
            EXPECT_TRUE(corners.empty());
            ASSERT_EQ(log.records().size(), 1u);
            EXPECT_EQ(log.records()[0].text, "Seek Path Failed!!");
            EXPECT_EQ(log.records()[0].channel, engine::LogChannel::Script);
        }
    }
    // A shorter reach is honoured.
    EXPECT_FALSE(PathFindingHelper::seekPath({5, 0, 5}, {5, 0, 33}, corners, -1, 2));
}

// A start the path query cannot put on the mesh (3 off its edge) is sampled within the same
// reach, and the path starts there.
TEST_F(PathFindingTest, AStartOffTheMeshIsFirstPutOnIt) {
    ASSERT_TRUE(PathFindingHelper::seekPath({5, 0, 33}, {5, 0, 5}, corners));
    EXPECT_NEAR(corners.front().z, 29.6f, 0.25f);
    EXPECT_NEAR(corners.back().z, 5, 0.05f);
    EXPECT_FALSE(PathFindingHelper::seekPath({5, 0, 45}, {5, 0, 5}, corners)) << "too far";
}

// Draws inside the ball until one lands on the mesh; a centre far from any mesh gets the
// ground point under it after exactly 100 draws, and the counter starts again.
TEST_F(PathFindingTest, RandAroundFallsBackToTheCentreAfterAHundredFailures) {
    engine::Random::shared().seed(7);
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = PathFindingHelper::randAround({5, 0, 5}, 3);
        EXPECT_LE(flatDistance(p, {5, 0, 5}), 3.0f + 1e-4f);
        EXPECT_TRUE(PathFindingHelper::isWalkable(p));
        EXPECT_EQ(PathFindingHelper::findCount(), 0);
    }

    engine::Random::shared().seed(11);
    engine::Random replay = engine::Random::shared();
    EXPECT_EQ(PathFindingHelper::randAround({100, 3, 100}, 3), glm::vec3(100, 0, 100));
    EXPECT_EQ(PathFindingHelper::findCount(), 0);
    for (int i = 0; i < 100; ++i) replay.insideUnitSphere();
    EXPECT_EQ(engine::Random::shared().value(), replay.value()) << "100 draws, no more";
}

TEST_F(PathFindingTest, DirAroundHalvesTheOffsetUntilItIsOnTheMesh) {
    const glm::vec3 p = PathFindingHelper::dirAround({5, 0, 5}, {0, 0, 40});
    EXPECT_NEAR(p.z, 25, 1e-4f) << "45 is off the mesh, 25 is on it";
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_EQ(PathFindingHelper::dirAround({100, 3, 100}, {1, 0, 0}), glm::vec3(100, 3, 100))
        << "all off: the point itself";
    EXPECT_EQ(PathFindingHelper::findCount(), 0);
}

// The script layer's copy: random points on the circle, and its failure line on the engine
// log only when the end had mesh near it.
TEST_F(PathFindingTest, TheScriptCopyDrawsOnTheCircleAndLogsOnTheEngineChannel) {
    engine::Random::shared().seed(3);
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = PathFindingUtils::randAround({10, 0, 5}, 2);
        EXPECT_NEAR(flatDistance(p, {10, 0, 5}), 2.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0, 1e-4f);
    }
    EXPECT_EQ(PathFindingUtils::randAround({100, 0, 100}, 2), glm::vec3(100, 0, 100));
    EXPECT_EQ(PathFindingUtils::findCount(), 0);

    struct Case {
        glm::vec3 start, end;
        std::size_t engineLines;
    } cases[] = {{{5, 0, 5}, {5, 0, 60}, 0}, {{5, 0, 45}, {5, 0, 5}, 1}};
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(PathFindingUtils::seekPath(c.start, c.end, corners));
        EXPECT_EQ(log.count("Seek Path Failed!!"), c.engineLines);
        for (const auto& r : log.records()) EXPECT_EQ(r.channel, engine::LogChannel::Engine);
    }
    ASSERT_TRUE(PathFindingUtils::seekPath({10, 0, 10}, {20, 0, 10}, corners));
    EXPECT_GE(corners.size(), 3u);
}

// Without a mesh (no walkable ground loaded) every query fails and the ground probe still
// answers.
TEST_F(PathFindingTest, WithoutAMeshNothingIsWalkable) {
    engine::Navigation::setMesh(nullptr);
    EXPECT_FALSE(PathFindingHelper::isWalkable({5, 0, 5}));
    EXPECT_FALSE(PathFindingHelper::seekPath({5, 0, 5}, {6, 0, 6}, corners));
    EXPECT_EQ(PathFindingHelper::randAround({5, 2, 5}, 1), glm::vec3(5, 0, 5));
}

}  // namespace
