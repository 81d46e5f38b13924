/*
 * Turns pointer input into calls on the EventReceiver behaviours of the objects under the pointer.
 * One DispatchState, shared by all UI cameras of a run, holds the enabled cameras, a Touch record
 * for each pointer, the hover, the selection and the last hit. Input enters through the static
 * functions, called directly or by the update of the deepest camera; they hit test over cameras()
 * from the deepest down, bring the record up to date and then send events through notify. A
 * pointer has to go through pointerDown before its moves can drag or its pointerUp does anything.
 * State is mostly written before the handlers run, so that a handler querying UICamera sees the
 * new values.
 */
#include "toolkit/UICamera.h"

#include <algorithm>
#include <exception>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "toolkit/EventReceiver.h"
#include "toolkit/Hold.h"
#include "toolkit/Panel.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {

using Touch = UICamera::Touch;

// Objects are held by Ref and looked up again at each use, while the cameras are raw pointers:
// onDisabled has to take a camera out of the list before it goes away.
struct DispatchState {
    std::vector<UICamera*> cameras;  // enabled, in the order they were enabled
    // A map, because its elements keep their address when other pointers are added: current and
    // the Touch references in use during a dispatch point into it.
    std::map<int, Touch> touches;
    Touch* current = nullptr;
    // A copy rather than a pointer, since a finger's record is erased when the finger lifts.
    Touch last;
    bool hasLast = false;
    UICamera::ControlScheme scheme = UICamera::ControlScheme::Touch;
    engine::Ref<UICamera> camera;
    engine::Ref<engine::Object> hovered;
    engine::Ref<engine::Object> selected;
    engine::Ref<engine::Object> lastHit;
    glm::vec3 lastWorldPosition{0.0f};
    glm::vec2 lastTouchPosition{0.0f};
    engine::Ref<engine::Object> lastClicked;
    // Far enough in the past that the next click never counts as the second of a double click.
    double lastClickTime = -1e9;
    double hoverStart = 0.0;
    bool tooltipShown = false;
    glm::vec2 mousePosition{0.0f};  // the engine input's, at the last frame read
    bool mouseSeen = false;
};

DispatchState& state() {
    return engine::perRun<DispatchState>();
}

double now() {
    // Unscaled, so tooltips and double clicks keep their timing when the game's time scale
    // changes. Without a runtime the time stands at 0.
    engine::Runtime* rt = engine::Runtime::tryCurrent();
    return rt != nullptr ? rt->time().unscaledTime() : 0.0;
}

// Calls f on every event receiver of the object, in attach order. A receiver that throws is
// reported and the others still hear the event.
template <class F>
void notify(engine::Object* object, F&& f) {
    // Callers pass Ref::get() straight in: null, destroyed and inactive objects hear nothing.
    if (object == nullptr || !object->alive() || !object->activeInHierarchy()) return;
    const Hold hold;
    // The list is taken before the first call because a handler may add or remove behaviours. A
    // receiver destroyed by an earlier handler reads as null in the loop below and is passed over.
    std::vector<engine::Ref<engine::Behaviour>> receivers;
    receivers.reserve(object->behaviourCount());
    for (std::size_t i = 0; i < object->behaviourCount(); ++i)
        receivers.emplace_back(object->behaviour(i));
    for (const auto& r : receivers) {
        engine::Behaviour* b = r.get();
        if (b == nullptr) continue;
        auto* receiver = dynamic_cast<EventReceiver*>(b);
        if (receiver == nullptr) continue;
        try {
            f(*receiver);
        } catch (const std::exception&) {
            engine::Log::exception("A UI event handler failed");
        }
    }
}

// The drawing order key of a hit. A widget on the object itself decides alone; otherwise the
// highest key among the active children counts, searched recursively. An object without a widget
// whose children have the keys 10 and 12 gets 12. With no widget at all the result is the smallest
// 64-bit value, which can't outrank another hit.
std::int64_t raycastDepthOf(const engine::Object& object) {
    if (const Widget* w = object.getBehaviour<Widget>()) return w->raycastDepth();
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (const engine::Object* c : object.children()) {
        if (!c->activeInHierarchy()) continue;
        best = std::max(best, raycastDepthOf(*c));
    }
    return best;
}

// Ends the dispatch of one pointer event: the record stays readable as the last touch.
class Dispatch {
public:
    // A handler may destroy what the dispatch still reads: its memory stays until the end.
    explicit Dispatch(Touch& t) { state().current = &t; }
    // Copies the record before clearing current, so the record must still exist here. hold_ is
    // released only after this body has run.
    ~Dispatch() {
        DispatchState& s = state();
        if (s.current != nullptr) {
            s.last = *s.current;
            s.hasLast = true;
        }
        s.current = nullptr;
    }
    // A copy would end the same dispatch twice.
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    Hold hold_;
};

// Moves the hover and closes an open tooltip first. Staying on the same object returns early, so
// the tooltip delay counts from entering the object, not from the last mouse move. It is called
// inside a Dispatch, whose hold keeps both objects' memory valid between the notifications.
void setHovered(engine::Object* object) {
    DispatchState& s = state();
    engine::Object* old = s.hovered.get();
    if (old == object) return;
    if (old != nullptr && s.tooltipShown)
        notify(old, [](EventReceiver& r) { r.handleTooltip(false); });
    s.tooltipShown = false;
    s.hovered = object;
    s.hoverStart = now();
    notify(old, [](EventReceiver& r) { r.handleHover(false); });
    notify(object, [](EventReceiver& r) { r.handleHover(true); });
}

// Goes through hitTest, so each call also replaces the current camera, the last hit and the last
// touch position.
engine::Object* hitObject(glm::vec2 screen) {
    UICamera::Hit hit;
    return UICamera::hitTest(screen, hit) ? hit.object : nullptr;
}

// One step of a pressed pointer to a new position.
void moveTouch(Touch& t, glm::vec2 screen) {
    DispatchState& s = state();
    t.delta = screen - t.pos;
    t.lastPos = t.pos;
    t.pos = screen;
    t.totalDelta += t.delta;
    // Has to come before the thresholds are read: the hit test sets s.camera, and the thresholds
    // are those of the camera under the new point.
    t.current = hitObject(screen);
    if (!t.pressStarted) return;
    const bool mouse = t.id < 0;
    const UICamera* cam = s.camera.get();
    // With no camera the threshold is 0 and the smallest movement starts a drag.
    const float dragThreshold =
        cam != nullptr ? (mouse ? cam->mouseDragThreshold : cam->touchDragThreshold) : 0.0f;
    const float clickThreshold =
        cam != nullptr ? (mouse ? cam->mouseClickThreshold : cam->touchClickThreshold) : 0.0f;
    // The straight distance from the press, not the length of the path: moving 3 pixels right and
    // 3 back gives 0. Steps of (3, 0) and (0, 3) give about 4.24, which passes a mouse drag
    // threshold of 4.
    const float moved = glm::length(t.totalDelta);
    if (!t.dragStarted && t.pressed && moved > dragThreshold) {
        // The drag starts over the object the pointer was over (the pressed one, unless it
        // left it before the threshold).
        t.dragStarted = true;
        t.dragged = t.pressed;
        notify(t.dragged.get(), [](EventReceiver& r) { r.handleDragStart(); });
        // Goes to the object of the previous step. If this step also left that object, the block
        // below follows with drag out and drag over, so the receivers see matched pairs.
        notify(t.last.get(), [&](EventReceiver& r) { r.handleDragOver(t.dragged.get()); });
    }
    if (t.dragStarted && !(t.last == t.current)) {
        engine::Object* dragged = t.dragged.get();
        notify(t.last.get(), [&](EventReceiver& r) { r.handleDragOut(dragged); });
        t.last = t.current;
        notify(t.current.get(), [&](EventReceiver& r) { r.handleDragOver(dragged); });
    } else if (!t.dragStarted) {
        // Before a drag, last simply follows the pointer, ready to be the first drag over target.
        t.last = t.current;
    }
    // Sends this step's movement only. After steps of (3, 0) and (0, 3) with a threshold of 4, the
    // first drag event carries (0, 3); the movement before the drag began is not made up.
    if (t.dragStarted && t.delta != glm::vec2(0.0f)) {
        const glm::vec2 delta = t.delta;
        notify(t.dragged.get(), [&](EventReceiver& r) { r.handleDrag(delta); });
    }
    // Checked after the handlers, so a handler that has just chosen BasedOnDelta is measured in
    // the same step. Once set to None, moving back towards the press point doesn't bring the click
    // back.
    if (t.clickNotification == UICamera::ClickNotification::BasedOnDelta && moved > clickThreshold)
        t.clickNotification = UICamera::ClickNotification::None;
}

}  // namespace

// ------------------------------------------------------------------ the view

engine::Camera& UICamera::camera() const {
    if (engine::Camera* c = object().getBehaviour<engine::Camera>()) return *c;
    engine::Camera& c = object().addBehaviour<engine::Camera>();
    c.orthographic = true;
    c.orthographicSize = 1.0f;
    c.nearClipPlane = -10.0f;
    c.farClipPlane = 10.0f;
    c.clearFlags = engine::CameraClearFlags::Depth;
    // Layer 5 gives the mask 32. A layer outside 0..31 can't be expressed as a bit, so the camera
    // then takes all layers.
    c.cullingMask = object().layer() >= 0 && object().layer() < 32 ? 1 << object().layer() : -1;
    return c;
}

std::int32_t UICamera::hitMask() const {
    return camera().cullingMask & eventReceiverMask;
}

glm::vec3 UICamera::forward() const {
    return transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 UICamera::screenToWorld(glm::vec2 screen) const {
    return camera().screenToWorldPoint({screen.x, screen.y, 0.0f});
}

glm::vec2 UICamera::worldToScreen(const glm::vec3& world) const {
    const glm::vec3 p = camera().worldToScreenPoint(world);
    return {p.x, p.y};
}

// On a target of 800 by 600 pixels, offsets of (10, 20, 30, 40) put the bottom left at (10, 40)
// and the top right at (780, 570).
Corners UICamera::worldCorners(const glm::vec4& offsets) const {
    const engine::Camera& c = camera();
    const glm::vec2 lo(offsets.x, offsets.w);
    const glm::vec2 hi(c.pixelWidth() - offsets.y, c.pixelHeight() - offsets.z);
    return {screenToWorld({lo.x, lo.y}), screenToWorld({lo.x, hi.y}), screenToWorld({hi.x, hi.y}),
            screenToWorld({hi.x, lo.y})};
}

// Writes hit only when something is found; on false the caller's value is unchanged.
bool UICamera::raycast(glm::vec2 screen, Hit& hit) const {
    const engine::Camera& c = camera();
    const engine::Ray ray = c.screenPointToRay({screen.x, screen.y, 0.0f});
    bool found = false;
    for (const engine::RaycastHit& h : engine::Physics::raycastAll(
             ray.origin, ray.direction, c.farClipPlane - c.nearClipPlane, hitMask())) {
        engine::Object& o = h.collider->object();
        // The clip test uses the point hit, so an object partly outside its panel's clip region
        // can still be hit on its visible part. Objects without a panel are not clipped.
        if (const Panel* panel = Panel::find(o); panel != nullptr && !panel->isVisible(h.point))
            continue;
        const std::int64_t depthKey = raycastDepthOf(o);
        // The hits come nearest first: a later one wins only by drawing on top.
        if (!found || depthKey > hit.depth) {
            // With hits of depth 5, 9 and 9 from near to far, the second replaces the first and
            // the third loses to it, being no higher.
            hit = Hit{&o, h.point, h.distance, depthKey};
            found = true;
        }
    }
    return found;
}

// ------------------------------------------------------------------ lifecycle

void UICamera::onEnabled() {
    // The order of this list settles ties between cameras of equal depth, and the check keeps a
    // camera from being listed twice.
    auto& list = state().cameras;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UICamera::onDisabled() {
    auto& list = state().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Feeds the frame's input to the static functions, which serve all cameras. The useTouch and
// useMouse that count are those of the camera that reads.
void UICamera::readInput() {
    DispatchState& s = state();
    if (useTouch) {
        for (const engine::Touch& t : engine::Input::touches()) {
            switch (t.phase) {
                case engine::TouchPhase::Began:
                    pointerDown(t.fingerId, t.position);
                    break;
                case engine::TouchPhase::Moved:
                case engine::TouchPhase::Stationary:
                    if (t.deltaPosition != glm::vec2(0.0f)) pointerMove(t.fingerId, t.position);
                    break;
                case engine::TouchPhase::Ended:
                // A cancelled finger ends like a lifted one, so that its press and any drag are
                // closed.
                case engine::TouchPhase::Canceled:
                    pointerUp(t.fingerId, t.position);
                    break;
            }
        }
    }
    if (useMouse) {
        const glm::vec3 m = engine::Input::mousePosition();
        const glm::vec2 pos(m.x, m.y);
        // The first position read is only a baseline; without it the pointer would seem to jump
        // there from the origin.
        if (!s.mouseSeen) {
            s.mouseSeen = true;
            s.mousePosition = pos;
        }
        const bool moved = pos != s.mousePosition;
        s.mousePosition = pos;
        bool held = false;
        for (int b = 0; b < 3; ++b) {
            // Buttons 0, 1 and 2 become the pointers -1, -2 and -3.
            const int id = -1 - b;
            // Down is handled before up, so a button pressed and released within one frame still
            // makes a full press.
            if (engine::Input::GetMouseButtonDown(b)) pointerDown(id, pos);
            if (engine::Input::GetMouseButton(b)) held = true;
            if (engine::Input::GetMouseButtonUp(b)) pointerUp(id, pos);
        }
        if (moved) {
            // While a button is held the movement belongs to the held buttons, and the hover stays
            // where it was.
            if (held) {
                for (int b = 0; b < 3; ++b)
                    if (engine::Input::GetMouseButton(b)) pointerMove(-1 - b, pos);
            } else {
                mouseMove(pos);
            }
        }
        const glm::vec2 wheel = engine::Input::mouseScrollDelta();
        if (wheel.y != 0.0f) scroll(wheel.y);
    }
}

void UICamera::onUpdate() {
    DispatchState& s = state();
    // One camera reads the input and keeps the tooltip time for all.
    if (deepest() != this) return;
    readInput();
    // Read after the input, so the tooltip is judged against this frame's hover.
    engine::Object* hovered = s.hovered.get();
    if (hovered == nullptr || s.tooltipShown) return;
    if (now() - s.hoverStart >= static_cast<double>(tooltipDelay)) {
        s.tooltipShown = true;
        notify(hovered, [](EventReceiver& r) { r.handleTooltip(true); });
    }
}

// Returns a sorted copy, so a caller's loop isn't disturbed when a camera is enabled or disabled
// meanwhile.
std::vector<UICamera*> UICamera::cameras() {
    std::vector<UICamera*> list = state().cameras;
    std::stable_sort(list.begin(), list.end(), [](const UICamera* a, const UICamera* b) {
        return a->camera().depth > b->camera().depth;
    });
    return list;
}

UICamera* UICamera::deepest() {
    const std::vector<UICamera*>& list = state().cameras;
    // The first of the greatest depth, as the stable sort of cameras() puts it first.
    const auto it = std::max_element(
        list.begin(), list.end(),
        [](const UICamera* a, const UICamera* b) { return a->camera().depth < b->camera().depth; });
    return it == list.end() ? nullptr : *it;
}

// Tests hitMask(), so the layer has to be in the camera's culling mask as well as in its event
// mask. The range check keeps the shift within 32 bits.
UICamera* UICamera::findCameraForLayer(int layer) {
    if (layer < 0 || layer > 31) return nullptr;
    for (UICamera* c : cameras())
        if ((static_cast<std::uint32_t>(c->hitMask()) & (1u << layer)) != 0) return c;
    return nullptr;
}

// ------------------------------------------------------------------ hit test

bool UICamera::hitTest(glm::vec2 screen, Hit& hit) {
    DispatchState& s = state();
    s.lastTouchPosition = screen;
    const std::vector<UICamera*> list = cameras();
    for (UICamera* cam : list) {
        if (cam->raycast(screen, hit)) {
            s.camera = cam;
            s.lastHit = hit.object;
            s.lastWorldPosition = hit.point;
            return true;
        }
    }
    s.lastHit = nullptr;
    // On a miss the deepest camera becomes the current one and the world position lies on its
    // plane. With no camera enabled both keep their former values.
    if (!list.empty()) {
        s.camera = list.front();
        s.lastWorldPosition = list.front()->screenToWorld(screen);
    }
    return false;
}

// ------------------------------------------------------------------ input

void UICamera::pointerDown(int id, glm::vec2 screen) {
    DispatchState& s = state();
    s.scheme = id < 0 ? ControlScheme::Mouse : ControlScheme::Touch;
    Touch& t = s.touches[id];
    Dispatch dispatch(t);
    // Resets the record in place, clearing what an earlier press of the same mouse button left,
    // while the dispatch's pointer to it stays valid.
    t = Touch{};
    t.id = id;
    t.pos = t.lastPos = screen;
    t.current = hitObject(screen);
    t.pressStarted = true;
    t.pressed = t.current;
    t.last = t.current;
    t.clickNotification = ClickNotification::Always;
    t.pressTime = now();
    // Done once the record is filled, so select handlers can read the pressed object from
    // currentTouch(). A press on empty space clears the selection.
    if (!(s.selected == t.pressed)) setSelectedObject(t.pressed.get());
    notify(t.pressed.get(), [](EventReceiver& r) { r.handlePress(true); });
}

void UICamera::pointerMove(int id, glm::vec2 screen) {
    DispatchState& s = state();
    const auto it = s.touches.find(id);
    // A mouse pointer that isn't pressed only hovers; an unpressed finger has nothing to move.
    if (it == s.touches.end() || !it->second.pressStarted) {
        if (id < 0) mouseMove(screen);
        return;
    }
    s.scheme = id < 0 ? ControlScheme::Mouse : ControlScheme::Touch;
    Dispatch dispatch(it->second);
    moveTouch(it->second, screen);
}

void UICamera::pointerUp(int id, glm::vec2 screen) {
    DispatchState& s = state();
    const auto it = s.touches.find(id);
    if (it == s.touches.end() || !it->second.pressStarted) return;
    s.scheme = id < 0 ? ControlScheme::Mouse : ControlScheme::Touch;
    {
        Touch& t = it->second;
        // The enclosing block ends the dispatch, which copies the record, before the finger's
        // record is erased below.
        Dispatch dispatch(t);
        // A release away from the last position counts as a move first: a mouse pressed at (10,
        // 10) and released at (30, 10) still starts its drag here, given a threshold of 4.
        if (screen != t.pos) moveTouch(t, screen);
        // Tested afresh, because the handlers of the move may have changed what lies under the
        // point.
        t.current = hitObject(screen);
        // Cleared before the release events, so their handlers no longer find this pointer in
        // isPressed() or touchCount().
        t.pressStarted = false;
        engine::Object* pressed = t.pressed.get();
        if (pressed != nullptr) {
            if (t.dragStarted) {
                engine::Object* dragged = t.dragged.get();
                notify(t.current.get(), [&](EventReceiver& r) { r.handleDragOut(dragged); });
                notify(dragged, [](EventReceiver& r) { r.handleDragEnd(); });
            }
            notify(t.pressed.get(), [](EventReceiver& r) { r.handlePress(false); });
            // The hover stood still while the button was down, so it catches up here, before the
            // click.
            if (id < 0) setHovered(t.current.get());
            // Having dragged doesn't rule out a click: with the notification still Always, a drag
            // that ends over the pressed object clicks.
            if (t.current == t.pressed && t.clickNotification != ClickNotification::None) {
                const double time = now();
                const bool twice =
                    s.lastClicked == t.pressed && time - s.lastClickTime < kDoubleClickSeconds;
                s.lastClicked = t.pressed;
                // A double click uses up its clicks: on one object, clicks at 1.0, 1.2 and 1.3 s
                // give a click, a click with a double click, then a plain click.
                s.lastClickTime = twice ? -1e9 : time;
                notify(t.pressed.get(), [](EventReceiver& r) { r.handleClick(); });
                if (twice) notify(t.pressed.get(), [](EventReceiver& r) { r.handleDoubleClick(); });
            } else if (t.dragStarted && t.current && !(t.current == t.dragged)) {
                engine::Object* dragged = t.dragged.get();
                notify(t.current.get(), [&](EventReceiver& r) { r.handleDrop(dragged); });
            }
        }
        // Cleared inside the dispatch, so the copy kept as the last touch no longer names a
        // pressed or dragged object.
        t.dragStarted = false;
        t.pressed = nullptr;
        t.dragged = nullptr;
    }
    // A finger's record goes with it; the mouse keeps its buttons.
    if (id >= 0) s.touches.erase(id);
}

// Moves each pressed mouse button as a drag step; only when none is pressed does the hover change.
void UICamera::mouseMove(glm::vec2 screen) {
    DispatchState& s = state();
    s.scheme = ControlScheme::Mouse;
    bool dragging = false;
    for (auto& [id, t] : s.touches) {
        if (id >= 0 || !t.pressStarted) continue;
        dragging = true;
        Dispatch dispatch(t);
        moveTouch(t, screen);
    }
    if (dragging) return;
    // Hovering uses the left button's record, created here if needed, with pressStarted left
    // false.
    Touch& mouse = s.touches[-1];
    Dispatch dispatch(mouse);
    // A record just created by the map has id 0, which would name a finger.
    mouse.id = -1;
    mouse.delta = screen - mouse.pos;
    mouse.lastPos = mouse.pos;
    mouse.pos = screen;
    mouse.current = hitObject(screen);
    setHovered(mouse.current.get());
}

void UICamera::scroll(float delta) {
    DispatchState& s = state();
    engine::Object* target = s.hovered.get();
    // With nothing hovered, as in play by touch, the last tested point is tested again, since the
    // object there may have changed.
    if (target == nullptr) target = hitObject(s.lastTouchPosition);
    notify(target, [&](EventReceiver& r) { r.handleScroll(delta); });
}

// Without a selection the key goes nowhere, as notify ignores null; submit and pan work the same
// way.
void UICamera::key(engine::KeyCode key) {
    notify(state().selected.get(), [&](EventReceiver& r) { r.handleKey(key); });
}

void UICamera::submit() {
    notify(state().selected.get(), [](EventReceiver& r) { r.handleSubmit(); });
}

void UICamera::pan(glm::vec2 delta) {
    notify(state().selected.get(), [&](EventReceiver& r) { r.handlePan(delta); });
}

// ------------------------------------------------------------------ state

const UICamera::Touch* UICamera::currentTouch() {
    const DispatchState& s = state();
    if (s.current != nullptr) return s.current;
    return s.hasLast ? &s.last : nullptr;
}

void UICamera::setCurrentClickNotification(ClickNotification notification) {
    if (Touch* t = state().current) t->clickNotification = notification;
}

int UICamera::currentTouchId() {
    const Touch* t = currentTouch();
    // The value for no pointer yet, apart from the -1 to -3 that readInput gives the mouse
    // buttons.
    return t != nullptr ? t->id : -100;
}

UICamera::ControlScheme UICamera::currentScheme() {
    return state().scheme;
}

UICamera* UICamera::currentCamera() {
    return state().camera.get();
}

engine::Object* UICamera::hoveredObject() {
    return state().hovered.get();
}

engine::Object* UICamera::selectedObject() {
    return state().selected.get();
}

void UICamera::setSelectedObject(engine::Object* object) {
    DispatchState& s = state();
    engine::Object* old = s.selected.get();
    if (old == object) return;
    s.selected = object;
    notify(old, [](EventReceiver& r) { r.handleSelect(false); });
    notify(object, [](EventReceiver& r) { r.handleSelect(true); });
}

engine::Object* UICamera::lastHit() {
    return state().lastHit.get();
}

glm::vec3 UICamera::lastWorldPosition() {
    return state().lastWorldPosition;
}

glm::vec2 UICamera::lastTouchPosition() {
    return state().lastTouchPosition;
}

bool UICamera::isHighlighted(const engine::Object* object) {
    if (object == nullptr) return false;
    const DispatchState& s = state();
    // The latest pointer input decides: after a mouse event only the hover counts, even if a
    // finger still presses the object.
    if (s.scheme == ControlScheme::Mouse) return s.hovered.get() == object;
    return isPressed(object);
}

bool UICamera::isPressed(const engine::Object* object) {
    if (object == nullptr) return false;
    for (const auto& [id, t] : state().touches)
        if (t.pressStarted && t.pressed.get() == object) return true;
    return false;
}

int UICamera::touchCount() {
    int n = 0;
    // Counted one by one, since the mouse records stay in the map after their release and its size
    // would be too high.
    for (const auto& [id, t] : state().touches)
        if (t.pressStarted) ++n;
    return n;
}

int UICamera::dragCount() {
    int n = 0;
    for (const auto& [id, t] : state().touches)
        if (t.pressStarted && t.dragStarted) ++n;
    return n;
}

}  // namespace toolkit
