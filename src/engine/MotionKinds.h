#pragma once

namespace engine {

class ComponentRegistry;

// Registers the template component kinds of the animation, cutscene and audio facilities:
// "Animator", "Animation", "SkinningPlayer", "Cutscene", "CutsceneActorItem",
// "CutsceneLineItem", "AudioSource" and "AudioListener" (docs/packages.md gives their fields).
void registerMotionKinds(ComponentRegistry& registry);

}  // namespace engine
