#pragma once

namespace actor {
class Actor;
}

namespace control {

// The battle control panel as the settings reach it through the UI service locator.
class IControlPanel {
public:
    virtual ~IControlPanel() = default;

    // Whether the player may pan the camera.
    virtual bool IsEnablePan() const { return false; }
    // Whether the player may pan the camera, and whether panning rotates it.
    virtual void setEnablePan(bool value, bool rotate) = 0;
    // Shows or hides the camera button.
    virtual void SetCameraBtnState(bool value) {}
    // Rebuilds the skill buttons from the hero's skills.
    virtual void initSkills(actor::Actor* hero) {}
};

}  // namespace control
