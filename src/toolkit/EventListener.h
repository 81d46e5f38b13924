#pragma once

#include <glm/vec2.hpp>

#include "engine/HandlerList.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

// Fifteen multicast callback slots for the input events of one object: a screen adds,
// removes or replaces handlers without a behaviour of its own. Each handler gets the object
// first. Subclasses override the handle* methods (calling these) to add their own
// behaviour, such as a long click or a repeat while held.
class EventListener : public engine::Cloneable<EventListener>, public EventReceiver {
public:
    using ObjectHandlers = engine::HandlerList<void(engine::Object*)>;
    using BoolHandlers = engine::HandlerList<void(engine::Object*, bool)>;
    using FloatHandlers = engine::HandlerList<void(engine::Object*, float)>;
    using VectorHandlers = engine::HandlerList<void(engine::Object*, glm::vec2)>;
    using PairHandlers = engine::HandlerList<void(engine::Object*, engine::Object*)>;
    using KeyHandlers = engine::HandlerList<void(engine::Object*, engine::KeyCode)>;

    EventListener() = default;
    // A copy starts with empty slots: handlers belong to whoever added them.
    EventListener(const EventListener& other)
        : engine::Cloneable<EventListener>(other), EventReceiver(other) {}

    ObjectHandlers onSubmit;
    ObjectHandlers onClick;
    ObjectHandlers onDoubleClick;
    BoolHandlers onHover;
    BoolHandlers onPress;
    BoolHandlers onSelect;
    FloatHandlers onScroll;
    ObjectHandlers onDragStart;
    VectorHandlers onDrag;
    PairHandlers onDragOver;  // (object, the object dragged over it)
    PairHandlers onDragOut;
    ObjectHandlers onDragEnd;
    PairHandlers onDrop;  // (object, the object dropped on it)
    KeyHandlers onKey;
    BoolHandlers onTooltip;

    // Clears every slot.
    void clear();

    // The listener of an object (of class T or derived from it), added when it has none.
    template <class T = EventListener>
    static T& get(engine::Object& object) {
        return object.getOrAddBehaviour<T>();
    }

    // Replaces a slot's handlers by this one.
    template <class List, class Handler>
    static void replace(List& slot, Handler handler) {
        slot.clear();
        slot.add(std::move(handler));
    }

    void handleSubmit() override { onSubmit.fire(&object()); }
    void handleClick() override { onClick.fire(&object()); }
    void handleDoubleClick() override { onDoubleClick.fire(&object()); }
    void handleHover(bool isOver) override { onHover.fire(&object(), isOver); }
    void handlePress(bool isPressed) override { onPress.fire(&object(), isPressed); }
    void handleSelect(bool selected) override { onSelect.fire(&object(), selected); }
    void handleScroll(float delta) override { onScroll.fire(&object(), delta); }
    void handleDragStart() override { onDragStart.fire(&object()); }
    void handleDrag(glm::vec2 delta) override { onDrag.fire(&object(), delta); }
    void handleDragOver(engine::Object* dragged) override { onDragOver.fire(&object(), dragged); }
    void handleDragOut(engine::Object* dragged) override { onDragOut.fire(&object(), dragged); }
    void handleDragEnd() override { onDragEnd.fire(&object()); }
    void handleDrop(engine::Object* dragged) override { onDrop.fire(&object(), dragged); }
    void handleKey(engine::KeyCode key) override { onKey.fire(&object(), key); }
    void handleTooltip(bool show) override { onTooltip.fire(&object(), show); }

protected:
    void onDestroyed() override { clear(); }
};

}  // namespace toolkit
