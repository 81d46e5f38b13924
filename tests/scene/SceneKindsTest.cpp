#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "scene/ActorHandle.h"
#include "scene/EnvironmentKinds.h"
#include "support/KindRoundTrip.h"

namespace {

// Every kind the scene layer declares reads its fields back from a description as the
// template gave them.
TEST(SceneKinds, EveryFieldComesBackAsItWasRead) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto& kinds = engine::ComponentRegistry::shared();
    scene::registerEnvironmentKinds(kinds);
    scene::registerDramaKinds(kinds);
    const std::set<std::string> scene = {"InteractGrassUtils",
                                         "HideOcclusion",
                                         "HideSceneObj",
                                         "WaterReflect",
                                         "LitArea",
                                         "SceneObjectHandle",
                                         "CameraLightFollow",
                                         "CameraLightStaticFollow",
                                         "CharLightFollow",
                                         "LODHelper",
                                         "ActorHandle"};
    // Of these only the two that take no fields have none to show.
    for (const std::string& type : scene) {
        ASSERT_NE(kinds.find(type), nullptr) << type;
        EXPECT_EQ(kinds.find(type)->fields.empty(), type == "HideSceneObj" || type == "LODHelper")
            << type;
    }
    testsupport::checkDeclaredKindsRoundTrip(
        kinds, [&scene](const std::string& type) { return scene.contains(type); });
}

}  // namespace
