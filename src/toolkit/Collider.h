#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Object;
}

namespace toolkit {

// A box that the UI camera's hit test can find: centre and size in the object's local
// space. Only enabled colliders on active objects take part (the list below).
class Collider : public engine::Cloneable<Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    // Where a world-space ray first meets the box: the distance along `direction` (a unit
    // vector), or false when it misses. A ray starting inside hits at distance 0.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float& distance) const;

    // Sizes the box to the widgets of the object's tree (its bounds).
    void resizeToWidgets();
    // Adds a collider sized to the object's widgets, or resizes the one it has.
    static Collider& addWidgetCollider(engine::Object& object);

    // The colliders that take part in hit tests now, in the order they became so.
    static const std::vector<Collider*>& active();

protected:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace toolkit
