#pragma once

#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace engine {
class Object;
}

namespace toolkit {

// What a behaviour implements to hear the user interface's input. The UI camera calls these
// on every behaviour of the object it hit (UICamera.h says which event goes where), whether
// the behaviour is enabled or not: each decides for itself what a disabled state ignores.
// The object passed to drag-over, drag-out and drop is the object being dragged.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;

    virtual void handleSubmit() {}
    virtual void handleClick() {}
    virtual void handleDoubleClick() {}
    virtual void handleHover(bool isOver) {}
    virtual void handlePress(bool isPressed) {}
    virtual void handleSelect(bool selected) {}
    virtual void handleScroll(float delta) {}
    virtual void handleDragStart() {}
    virtual void handleDrag(glm::vec2 delta) {}
    virtual void handleDragOver(engine::Object* dragged) {}
    virtual void handleDragOut(engine::Object* dragged) {}
    virtual void handleDragEnd() {}
    virtual void handleDrop(engine::Object* dragged) {}
    virtual void handleKey(engine::KeyCode key) {}
    virtual void handleTooltip(bool show) {}
    // Pan input of a controller or the keys: a step along x and y.
    virtual void handlePan(glm::vec2 delta) {}

protected:
    EventReceiver() = default;
    EventReceiver(const EventReceiver&) = default;
    EventReceiver& operator=(const EventReceiver&) = default;
};

}  // namespace toolkit
