#pragma once

namespace engine {
class BoxCollider;
class Object;
}  // namespace engine

namespace toolkit {

// The hit targets of the user interface are the engine's box colliders on widget objects
// (UICamera.h). These size one to the widgets it covers.

// Sizes the box to the bounds of the widgets of its object's tree.
void resizeToWidgets(engine::BoxCollider& collider);
// Adds a box collider sized to the object's widgets, or resizes the one it has.
engine::BoxCollider& addWidgetCollider(engine::Object& object);

}  // namespace toolkit
