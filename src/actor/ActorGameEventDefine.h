#pragma once

#include "foundation/GameEventId.h"

namespace actor {

// The ids of the actor game events.
struct ActorGameEventDefine {
    // Fired by Actor::setDead as an Actor_Dead_GE.
    static inline const foundation::GameEventId Actor_RoleDead_GE{"Actor_RoleDead_GE"};
    // Fired by Actor::destroyAll.
    static inline const foundation::GameEventId Actor_RoleDispose_GE{"Actor_RoleDispose_GE"};
    // Fired by Actor::revive.
    static inline const foundation::GameEventId Actor_RoleRevive_GE{"Actor_RoleRevive_GE"};
    // Fired by the registry when the hero becomes active and when it is deactivated.
    static inline const foundation::GameEventId Actor_HeroActive{"Actor_HeroActive"};
    static inline const foundation::GameEventId Actor_HeroDeactive{"Actor_HeroDeactive"};
    // Fired by the area-of-interest component when an actor enters or leaves.
    static inline const foundation::GameEventId Actor_enter_scene_GE{"Actor_enter_scene_GE"};
    static inline const foundation::GameEventId Actor_leave_scene_GE{"Actor_leave_scene_GE"};
};

}  // namespace actor
