#include "control/AnimationTool.h"

#include <string>
#include <variant>

#include "engine/Animator.h"
#include "engine/Object.h"

namespace control {

void AnimationTool::onAnimEvent(const engine::MessageValue& value) {
    if (!playAnimation) {
        engine::Messages::send(object(), "onAnim", value);
        return;
    }
    const std::string* text = std::get_if<std::string>(&value);
    engine::Animator* animator = animCtrl.get();
    if (text == nullptr || animator == nullptr) return;
    if (*text == "JUMP") {
        animator->SetInteger("trigger", 40);
    } else if (*text == "FALL") {
        animator->SetInteger("trigger", 2040);
    }
}

bool AnimationTool::receiveMessage(std::string_view method, const engine::MessageValue& value) {
    if (method != "onAnimEvent") return false;
    onAnimEvent(value);
    return true;
}

}  // namespace control
