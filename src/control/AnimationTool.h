#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace control {

// Relays the animation events of an animated scene object (a jump pad). With playAnimation
// off every event value goes on as the object's message "onAnim"; with it on, "JUMP" and
// "FALL" set the animator's integer "trigger" to 40 and 2040 and everything else is ignored.
// Both fields come from the scene data (component kind "AnimationTool").
class AnimationTool : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr const char* kKind = "AnimationTool";

    bool playAnimation = false;
    engine::Ref<engine::Animator> animCtrl;

    // The value of an "onAnimEvent" clip event: a text, or none.
    void onAnimEvent(const engine::MessageValue& value);

    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override;
};

}  // namespace control
