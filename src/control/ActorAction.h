#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/Ref.h"
#include "foundation/ObjectArray.h"

namespace actor {
class Actor;
}
namespace combat {
class SkillVo;
}

namespace control {

// One order queued on a movement controller: walk to a point, go to a point or an actor with
// callbacks, or use a skill once in range. It has a priority (a newer order clears lower
// ones), an expiry and a block time (the expiry it gets once it becomes the current order).
class ActorAction {
public:
    static constexpr int TYPE_WALK = 1;
    static constexpr int TYPE_GOTO = 2;
    static constexpr int TYPE_SKILL = 3;

    using Callback = std::function<void(const foundation::ObjectArray&)>;

    // A reset action from the shared free queue, or a new one, of that type.
    static std::unique_ptr<ActorAction> getAction(int type);
    // Hands a finished action back to the free queue.
    static void recycle(std::unique_ptr<ActorAction> action);
    // Clears every field.
    void reset();

    // Seconds the action has run (buffered or current).
    float _actionTimer = 0;
    // May interrupt a skill's hit recovery.
    bool force = false;
    int actionType = 0;
    engine::Ref<actor::Actor> target;
    // Handed to the end callback.
    foundation::ObjectArray data;
    glm::vec3 actPos{0.0f};
    glm::vec3 actDir{0.0f};
    std::shared_ptr<combat::SkillVo> skillVo;
    float range = 0;
    int priority = 0;
    bool priorityOverride = false;
    Callback startCallback;
    Callback endCallback;
    Callback cancelCallback;
    // Negative: never.
    float expireTime = -1;
    float blockTime = -1;
    bool expired = false;
};

}  // namespace control
