/*
 * Loads physics components from text fields through engine::instantiateTemplate and checks what
 * they hold, how rays meet them and how engine::snapshot writes them out again. level() supplies
 * the valid input: the first test builds it, reads the components, casts rays and compares the
 * snapshot with the template. The second feeds GroundGeometry fields that cannot be used and
 * expects an empty ground and one log line for each case. Every test makes its own Runtime before
 * anything that lives in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GroundGeometry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TreeDump.h"
#include "support/KindRoundTrip.h"

namespace {

using engine::Object;
using engine::TemplateComponent;
using engine::TemplateNode;

// The texts matter as well as the values: the first test compares the snapshot's components with
// these, so a field has to be named, spelled and ordered as snapshot writes it. Even 0.10 in place
// of 0.1 could break the comparison.
TemplateNode level() {
    TemplateNode root{"level", true, 0, {}, {}};
    TemplateNode ground{"ground", true, 3, {}, {}};
    // Three corners, (0,0,0), (0,0,10) and (10,0,0), make one triangle that covers x + z up to 10.
    ground.components.push_back({"GroundGeometry",
                                 {{"walkable", "true"},
                                  {"area", "2"},
                                  {"vertices", "[0,0,0,0,0,10,10,0,0]"},
                                  {"triangles", "[0,1,2]"}}});
    TemplateNode hill{"hill", true, 3, {}, {}};
    // The other form of ground, a grid of heights: 2 columns by 2 rows, 4 apart, is one cell, so
    // two triangles over x and z from 0 to 4. It must come back as a grid, not as vertices.
    hill.components.push_back({"GroundGeometry",
                               {{"walkable", "false"},
                                {"area", "0"},
                                {"columns", "2"},
                                {"rows", "2"},
                                {"step", "4"},
                                {"heights", "[1,1,2,2]"}}});
    TemplateNode crate{"crate", true, 5, {}, {}};
    crate.components.push_back(
        {"BoxCollider", {{"center", "[0,0.5,0]"}, {"isTrigger", "false"}, {"size", "[1,1,2]"}}});
    // The sphere alone lists enabled. The box has to read back without that field, so an enabled
    // collider is written with no mention of it.
    crate.components.push_back(
        {"SphereCollider",
         {{"enabled", "false"}, {"center", "[0,2,0]"}, {"isTrigger", "true"}, {"radius", "0.25"}}});
    TemplateNode hero{"hero", true, 2, {}, {}};
    hero.components.push_back({"CharacterController",
                               {{"center", "[0,0.76,0]"},
                                {"radius", "0.27"},
                                {"height", "1.4"},
                                {"slopeLimit", "50"},
                                {"stepOffset", "0.1"},
                                {"skinWidth", "0.05"}}});
    hero.components.push_back({"CapsuleCollider",
                               {{"center", "[0,0,0]"},
                                {"isTrigger", "true"},
                                {"radius", "1"},
                                {"height", "3"},
                                {"direction", "2"}}});
    // The list copies the nodes, so their components have to be filled in before this line.
    root.children = {ground, hill, crate, hero};
    return root;
}

TEST(PhysicsKindsTest, TemplatesBuildCollidersGroundAndControllersAndReadBackAsWritten) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    const TemplateNode source = level();
    Object& root = engine::instantiateTemplate(source);

    auto* ground = root.findChild("ground")->getBehaviour<engine::GroundGeometry>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->triangleCount(), 1u);
    EXPECT_EQ(ground->area, 2);
    auto* hill = root.findChild("hill")->getBehaviour<engine::GroundGeometry>();
    EXPECT_EQ(hill->triangleCount(), 2u);
    EXPECT_FALSE(hill->walkable);
    auto* box = root.findChild("crate")->getBehaviour<engine::BoxCollider>();
    EXPECT_EQ(box->size, glm::vec3(1, 1, 2));
    auto* ball = root.findChild("crate")->getBehaviour<engine::SphereCollider>();
    EXPECT_FALSE(ball->enabled());
    EXPECT_TRUE(ball->isTrigger);
    auto* ctrl = root.findChild("hero")->getBehaviour<engine::CharacterController>();
    EXPECT_FLOAT_EQ(ctrl->slopeLimit, 50);
    EXPECT_FLOAT_EQ(ctrl->skinWidth, 0.05f);
    EXPECT_EQ(root.findChild("hero")->getBehaviour<engine::CapsuleCollider>()->direction, 2);

    // They take part at once.
    engine::RaycastHit hit;
    // Ground and hill share layer 3. At x = 6, z = 1 the ray is beyond the hill's 4 units but
    // within the ground's triangle, as 6 + 1 is under 10.
    ASSERT_TRUE(engine::Physics::raycast({6, 5, 1}, {0, -1, 0}, hit, 10, 1 << 3));
    EXPECT_EQ(hit.collider, ground);
    // The box's top is at 0.5 + 0.5 = 1. The sphere higher up, from y = 1.75 to 2.25, is disabled
    // and must not stop the ray.
    ASSERT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1 << 5));
    EXPECT_FLOAT_EQ(hit.point.y, 1.0f) << "the crate's top";

    // Snapshotted, every component reads as it was written.
    const TemplateNode back = engine::snapshot(root);
    // Stops the test on a mismatch, as the loop indexes both lists with one counter.
    ASSERT_EQ(back.children.size(), source.children.size());
    for (std::size_t i = 0; i < source.children.size(); ++i) {
        SCOPED_TRACE(source.children[i].name);
        EXPECT_EQ(back.children[i].components, source.children[i].components);
    }
}

TEST(PhysicsKindsTest, GroundThatDoesNotFitIsReportedAndLeftEmpty) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    struct Case {
        std::vector<engine::TemplateField> fields;
        const char* says;
    };
    // Five numbers do not make whole vertices; three vertices are numbered 0 to 2, so corner 3 is
    // outside; two corners make no triangle; 3 by 2 heights need six numbers, not four; and a step
    // of 0 is refused although four heights fit 2 by 2.
    const std::vector<Case> cases = {
        {{{"vertices", "[0,0,0,1,0]"}, {"triangles", "[0,0,0]"}}, "the vertices are not in threes"},
        {{{"vertices", "[0,0,0,1,0,0,0,0,1]"}, {"triangles", "[0,1,3]"}},
         "the triangles do not fit the vertices"},
        {{{"vertices", "[0,0,0,1,0,0,0,0,1]"}, {"triangles", "[0,1.5,2]"}},
         "a triangle corner is not a vertex number"},
        {{{"vertices", "[0,0,0,1,0,0,0,0,1]"}, {"triangles", "[0,1]"}},
         "the triangles do not fit the vertices"},
        {{{"columns", "3"}, {"rows", "2"}, {"step", "1"}, {"heights", "[0,0,0,0]"}},
         "the height grid does not fit"},
        {{{"columns", "2"}, {"rows", "2"}, {"step", "0"}, {"heights", "[0,0,0,0]"}},
         "the height grid does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Two of the messages serve two cases each, and the object is named broken in all of them,
        // so without clearing, the second use would count 2 lines instead of 1.
        log.clear();
        TemplateNode node{"broken", true, 0, {{"GroundGeometry", c.fields}}, {}};
        Object& o = engine::instantiateTemplate(node);
        auto* g = o.getBehaviour<engine::GroundGeometry>();
        ASSERT_NE(g, nullptr) << "the object still loads";
        EXPECT_EQ(g->triangleCount(), 0u);
        EXPECT_EQ(log.count(std::string("GroundGeometry on broken: ") + c.says), 1u);
    }
}

TEST(PhysicsKindsTest, EveryFieldComesBackAsItWasRead) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // These are the same five kinds that level() puts together.
    testsupport::checkKindsRoundTrip(engine::ComponentRegistry::shared(),
                                     {"BoxCollider", "SphereCollider", "CapsuleCollider",
                                      "CharacterController", "GroundGeometry"});
}

}  // namespace
