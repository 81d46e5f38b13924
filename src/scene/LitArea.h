#pragma once

#include "engine/Behaviour.h"
#include "engine/Collider.h"

namespace scene {

// A lit trigger area of a scene: whatever enters it asks the scene to blend to the area's
// light tone over 1 s, whatever leaves it asks for the scene's default tone (index 0). Its
// object's layer ("LitTrigger") decides which bodies can touch it.
class LitArea : public engine::Cloneable<LitArea>, public engine::TriggerListener {
public:
    static constexpr float kBlendTime = 1.0f;

    LitArea() = default;
    LitArea(const LitArea& other) : Cloneable(other), litIndex(other.litIndex) {}

    int litIndex = 0;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    static void askTone(int index);
};

}  // namespace scene
