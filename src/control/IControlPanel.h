#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/PerRun.h"
#include "foundation/MathHelper.h"

namespace actor {
class AbstractActor;
}

namespace control {

// The battle control panel as the settings reach it through the UI service locator, and as
// its pointer trackers call back into it.
class IControlPanel {
public:
    virtual ~IControlPanel() = default;

    // A tap on the scene at a screen point (a walk order, a target lock or a contact).
    virtual void clickScene(const glm::vec3& point) {}
    // How long a slide may be held, in seconds, and still count as a tap.
    virtual float getDargHoldTime() const { return 0.2f; }
    // Whether a pinch zoom is in progress.
    virtual bool IsScaling() const { return false; }
    // Whether the player may pan the camera.
    virtual bool IsEnablePan() const { return false; }
    // Whether the player may pan the camera, and whether panning rotates it.
    virtual void setEnablePan(bool value, bool rotate) = 0;
    // Moves the joystick to a screen point; with reset the stick springs back.
    virtual void moveStick(const glm::vec3& point, bool reset) {}
    virtual void setScaling(bool scaling) {}
    // The joystick is pressed at a screen point.
    virtual void setStickEnter(const glm::vec3& point) {}
    // Shows or hides the camera button.
    virtual void SetCameraBtnState(bool value) {}
    // Rebuilds the skill buttons from the hero's skills.
    virtual void initSkills(actor::AbstractActor* hero) {}
    // The skill buttons' skill ids, as the scripts set them.
    virtual void setSkillList(const std::vector<int32_t>& ids) {}
};

// The panel's class-wide screen rectangles (pixels, origin bottom left), which the panel sets
// on its first frame: a press inside the stick box takes the joystick, which follows the
// pointer while it stays inside the stick move box.
struct ControlPanelBoxes {
    foundation::Rect _stickLimitBox;
    foundation::Rect _stickMoveLimitBox;
};

inline ControlPanelBoxes& controlPanelBoxes() {
    return engine::perRun<ControlPanelBoxes>();
}

}  // namespace control
