#pragma once

namespace engine {
class ComponentRegistry;
}

namespace scene {

// The scene environment's component kinds, by the names the scenes use: InteractGrassUtils,
// HideOcclusion, HideSceneObj, WaterReflect, LitArea, CameraLightFollow,
// CameraLightStaticFollow, CharLightFollow and LODHelper (docs/packages.md). Registering
// twice in one run does nothing.
void registerEnvironmentKinds(engine::ComponentRegistry& registry);

}  // namespace scene
