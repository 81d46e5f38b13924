#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "toolkit/Pivot.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace toolkit {

// The camera of a user interface, and the dispatcher that turns pointer input into widget
// events.
//
// The view is the engine camera on the same object (an orthographic one, two world units
// high, from 10 units behind its plane to 10 in front, is added when the object has none).
// Screen points are pixels of the camera's target, origin bottom left.
//
// Hit test: a ray from the screen point along the view meets the enabled colliders (the
// engine's, a box collider on a widget's object as a rule) of active objects whose layer is in
// the camera's culling mask and its event mask, between the near and the far plane, and whose
// point lies inside the clip regions of their panels. The hit is the one whose widget
// draws on top (Widget::raycastDepth of the widget on the object, or the highest among its
// children's widgets), the nearer one among equals. With several UI cameras the deepest
// camera that hits wins.
//
// Dispatch (pointer id below 0: a mouse button, -1 the left; 0 and up: a finger):
//   down   the object under the point is pressed and selected: press(true) to it, select
//          (false) to the object selected before and select(true) to it
//   move   moves beyond the drag threshold start a drag of the pressed object: drag start
//          to it and drag over to the object under the point; while dragging, drag(delta) to
//          the dragged object, drag out and drag over as the point leaves one object for
//          another; past the click threshold a touch with the BasedOnDelta notification
//          makes no click
//   up     with a drag: drag out to the object under the point and drag end to the dragged
//          one; press(false) to the pressed object; then a click (and a double click within
//          0.35 s of the previous click on the same object) when released over the pressed
//          object and clicks are still allowed, else a drop on the object under the point
//          after a drag
//   mouse  moves without a button change the hovered object: hover(false) to the old one,
//          hover(true) to the new; a tooltip(true) after tooltipDelay seconds of hovering,
//          tooltip(false) when the hover moves on
//   wheel  scroll(delta) to the hovered object, else the one under the last pointer
//   keys   key, submit and pan go to the selected object
// Events go to every EventReceiver behaviour of the object, in attach order. Tests and tools
// inject pointers here directly, or through the engine's input (useTouch, useMouse).
class UICamera : public engine::Cloneable<UICamera> {
public:
    enum class ControlScheme { Mouse, Touch, Controller };
    enum class ClickNotification { None, Always, BasedOnDelta };

    // What the dispatcher keeps of one pointer.
    struct Touch {
        int id = 0;
        glm::vec2 pos{0.0f};
        glm::vec2 lastPos{0.0f};
        glm::vec2 delta{0.0f};
        glm::vec2 totalDelta{0.0f};           // movement since the press
        engine::Ref<engine::Object> pressed;  // pressed at the press
        engine::Ref<engine::Object> current;  // under the pointer now
        engine::Ref<engine::Object> last;     // under the pointer at the last drag step
        engine::Ref<engine::Object> dragged;
        bool pressStarted = false;
        bool dragStarted = false;
        ClickNotification clickNotification = ClickNotification::Always;
        double pressTime = 0.0;
    };

    struct Hit {
        engine::Object* object = nullptr;
        glm::vec3 point{0.0f};
        float distance = 0.0f;
        std::int64_t depth = 0;
    };

    static constexpr double kDoubleClickSeconds = 0.35;

    // Layers whose colliders the camera hits (bit n: layer n).
    std::int32_t eventReceiverMask = -1;
    float mouseDragThreshold = 4.0f;
    float mouseClickThreshold = 10.0f;
    float touchDragThreshold = 40.0f;
    float touchClickThreshold = 40.0f;
    float tooltipDelay = 1.0f;
    // Whether the frame's input (engine::Input) is read: fingers as pointers 0 and up, the
    // mouse buttons as -1 (left), -2 (right) and -3 (middle), mouse moves as hovering and the
    // wheel as scrolling. The first enabled camera reads it in its update.
    bool useTouch = true;
    bool useMouse = true;

    // The engine camera of the view (cameras of higher depth are tested first).
    engine::Camera& camera() const;
    // The layers whose colliders the camera hits: the camera's culling mask and the event
    // mask.
    std::int32_t hitMask() const;

    // Screen point to the world point on the plane through the camera, and back.
    glm::vec3 screenToWorld(glm::vec2 screen) const;
    glm::vec2 worldToScreen(const glm::vec3& world) const;
    glm::vec3 forward() const;
    // The corners of the view on the camera's plane (bottom left, top left, top right,
    // bottom right), each side moved inwards by offsets in pixels (x left, y right, z top,
    // w bottom) taken as fractions of the screen.
    Corners worldCorners(const glm::vec4& offsetsPixels = glm::vec4(0.0f)) const;
    // The hit test of this camera alone.
    bool raycast(glm::vec2 screen, Hit& hit) const;

    // --- input (all UI cameras of the run) ---
    static void pointerDown(int id, glm::vec2 screen);
    static void pointerMove(int id, glm::vec2 screen);
    static void pointerUp(int id, glm::vec2 screen);
    // The mouse moved with no button change (hover).
    static void mouseMove(glm::vec2 screen);
    static void scroll(float delta);
    static void key(engine::KeyCode key);
    static void submit();
    // A pan step of a controller or the keys.
    static void pan(glm::vec2 delta);

    // The hit test over every enabled UI camera.
    static bool hitTest(glm::vec2 screen, Hit& hit);
    static bool isOverUI(glm::vec2 screen) {
        Hit h;
        return hitTest(screen, h);
    }

    // The pointer being dispatched now, else the last one dispatched (kept after a finger
    // lifts); nullptr before any input.
    static const Touch* currentTouch();
    static int currentTouchId();
    // Sets the click notification of the pointer being dispatched now (a scroll view that
    // starts moving with the finger makes a far release no click); nothing outside a
    // dispatch.
    static void setCurrentClickNotification(ClickNotification notification);
    static ControlScheme currentScheme();
    static UICamera* currentCamera();
    static engine::Object* hoveredObject();
    static engine::Object* selectedObject();
    // Moves the selection (select(false) to the old object, select(true) to the new one).
    static void setSelectedObject(engine::Object* object);
    // The object the last hit test found, its world point and the screen point tested.
    static engine::Object* lastHit();
    static glm::vec3 lastWorldPosition();
    static glm::vec2 lastTouchPosition();
    // Hovered by the mouse, or pressed by a pointer.
    static bool isHighlighted(const engine::Object* object);
    static bool isPressed(const engine::Object* object);
    // Pointers held down now, and how many of them drag.
    static int touchCount();
    static int dragCount();

    // The enabled UI cameras, deepest first.
    static std::vector<UICamera*> cameras();
    // The first of cameras() (the deepest, the earliest enabled among equals), nullptr when
    // none is enabled; without making the list.
    static UICamera* deepest();
    // The first enabled camera whose event mask holds the layer.
    static UICamera* findCameraForLayer(int layer);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    void readInput();
};

}  // namespace toolkit
