#pragma once

namespace engine {
class ComponentRegistry;
}

namespace control {

// Registers the control subsystem's template kinds: "AnimationTool" (fields playAnimation, a
// flag, and animCtrl, the path of the object whose animator it drives; its own object's
// animator when the field is absent), "JumpPoint" and "ControlPanel" (the battle panel on its
// template's root: the flags followMove, hideWhileIdle and stopHangWhileMove), and the touch
// behaviours "MultiTouch" (onScale), "TouchCheck", "TouchSpin" and "GyroControl" (enabled,
// currentType, step, reverse, range, freezeX, freezeY, limitXMin, limitXMax, limitYMin,
// limitYMax).
void registerControlKinds(engine::ComponentRegistry& kinds);

}  // namespace control
