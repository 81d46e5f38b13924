#pragma once

namespace engine {

class ComponentRegistry;

// Registers the render and camera component kinds (Camera, Light, MeshFilter, MeshRenderer,
// SkinnedMeshRenderer, LineRenderer, TrailRenderer, ParticleSystem, ParticleSystemRenderer,
// SpriteRenderer, LODGroup, Projector, RenderSettings); their fields are in docs/packages.md.
void registerRenderKinds(ComponentRegistry& kinds);

}  // namespace engine
