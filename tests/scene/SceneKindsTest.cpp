#include <gtest/gtest.h>

#include <memory>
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
    // The occlusion marker and the detail helper take no fields.
    testsupport::checkKindsRoundTrip(
        kinds,
        {"InteractGrassUtils", "HideOcclusion", "HideSceneObj", "WaterReflect", "LitArea",
         "SceneObjectHandle", "CameraLightFollow", "CameraLightStaticFollow", "CharLightFollow",
         "LODHelper", "ActorHandle"},
        {"HideSceneObj", "LODHelper"});
}

}  // namespace
