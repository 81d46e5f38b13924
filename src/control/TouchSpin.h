#pragma once

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "foundation/HandlerList.h"

namespace control {

// Touch-drag input of an engine object: it reports a press with its screen position and then
// the drag positions to the subscribed handlers. The touch dispatch feeds it.
class TouchSpin : public engine::Behaviour {
public:
    foundation::HandlerList<void(glm::vec2)> onPress;
    foundation::HandlerList<void(glm::vec2)> onDrag;

    void press(glm::vec2 position) { onPress.fire(position); }
    void drag(glm::vec2 position) { onDrag.fire(position); }
};

}  // namespace control
