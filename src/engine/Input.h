#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/PerRun.h"

namespace engine {

// The keys the client reads. Escape is the device's back key.
enum class KeyCode { W, A, S, D, Space, Escape, P, F, X, C, Alpha1, Alpha2, Alpha3, Alpha4 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are pixels, origin bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the finger's previous frame
    float deltaTime = 0.0f;         // unscaled seconds since the finger's previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The device's gyroscope, as the platform reports it: switched on or off, its attitude and
// its rotation rate (radians per second about each axis). Tests and tools set the values.
struct Gyroscope {
    bool enabled = false;
    glm::quat attitude{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rotationRate{0.0f};
};

// Input, injected. Headless runs have no keyboard, mouse, touch screen or gyroscope: tests
// and tools press keys, buttons and fingers here, and each frame's input phase turns what
// was injected since the frame before into that frame's state, which stays the same for the
// whole frame: held keys and buttons, those pressed or released since the last frame (a
// press and release between two frames shows both), the touches with their phases, the
// mouse position and the wheel turned since the last frame. A finger put down and lifted
// between two frames begins in one frame and ends in the next.
//
// Without a runtime there is no frame: what is injected is seen at once, and beginFrame()
// starts a new input frame by hand. One per runtime; main thread only.
class Input {
public:
    Input();

    // --- keys ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static void setKey(KeyCode key, bool held);

    // --- mouse (buttons 0 left, 1 right, 2 middle) ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition();
    static glm::vec2 mouseScrollDelta();
    static void setMouseButton(int button, bool held);
    static void setMousePosition(glm::vec2 position);
    // Adds to the wheel turn the next frame reports.
    static void scrollMouse(glm::vec2 delta);

    // --- touches ---
    static int touchCount();
    // The i-th touch of this frame, in the order the fingers came down; a default touch for
    // an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // A finger goes down, moves, comes up or is cancelled (by the system). A finger id that is
    // down already goes down again as a move; moving or lifting a finger that is not down does
    // nothing.
    static void touchDown(int fingerId, glm::vec2 position);
    static void touchMove(int fingerId, glm::vec2 position);
    static void touchUp(int fingerId);
    static void touchCancel(int fingerId);

    // --- gyroscope ---
    static Gyroscope& gyro();

    // The input phase: turns what was injected into this frame's state.
    static void beginFrame();
    // Forgets every key, button, finger and wheel turn (a lost focus, a new test).
    static void reset();

private:
    static Input& self();
    void latch(float deltaTime);
    void latchTouches(float deltaTime);
    bool immediate() const;

    struct Edges {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    // A button or key: its state this frame, and what was injected since.
    struct Button {
        Edges frame;
        bool pendingHeld = false;
        bool pendingDown = false;
        bool pendingUp = false;
    };
    void press(Button& b, bool held);
    static void latchButton(Button& b);

    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};  // position in the last frame it was in
        bool began = false;        // down since the last frame, not yet reported
        bool ended = false;
        bool cancelled = false;
        bool endReported = false;
        int order = 0;
    };

    // The finger of that id while it is down (not lifted), else nullptr.
    Finger* downFinger(int fingerId);
    void fingerChanged();

    std::map<KeyCode, Button> keys_;
    std::array<Button, 3> mouseButtons_{};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 pendingScroll_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    int nextOrder_ = 0;
    Gyroscope gyro_;
};

}  // namespace engine
