#pragma once

namespace actor {

// The ids of the actor game events.
struct ActorGameEventDefine {
    // Fired by Actor::setDead as an Actor_Dead_GE.
    static constexpr const char* Actor_RoleDead_GE = "Actor_RoleDead_GE";
    // Fired by Actor::destroyAll.
    static constexpr const char* Actor_RoleDispose_GE = "Actor_RoleDispose_GE";
    // Fired by Actor::revive.
    static constexpr const char* Actor_RoleRevive_GE = "Actor_RoleRevive_GE";
    // Fired by the registry when the hero becomes active and when it is deactivated.
    static constexpr const char* Actor_HeroActive = "Actor_HeroActive";
    static constexpr const char* Actor_HeroDeactive = "Actor_HeroDeactive";
    // Fired by the area-of-interest component when an actor enters or leaves.
    static constexpr const char* Actor_enter_scene_GE = "Actor_enter_scene_GE";
    static constexpr const char* Actor_leave_scene_GE = "Actor_leave_scene_GE";
};

}  // namespace actor
