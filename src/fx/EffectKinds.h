#pragma once

namespace engine {
class ComponentRegistry;
}

namespace fx {

// Registers the component kinds effect resources are authored with (EffectDelay,
// EffectDetailCtrl, EffectUV, EffectTS, EffectMove, EffectRotation, EffectParticleCtrl,
// EffectPost, EffectLink, EffectGenRipple, EffectMateriaCtrl, EffectTimer, EffectUse,
// ScrollUV, SelfRotate, Wiggle, EffectMountTool), and the model-view camera ProcessCam
// (isHdrMode; modelPoint, a path below the root); their fields are in docs/packages.md.
// Kinds already registered in this run are left as they are.
void registerEffectKinds(engine::ComponentRegistry& kinds);

}  // namespace fx
