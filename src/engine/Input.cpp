#include "engine/Input.h"

#include <algorithm>

#include "engine/FrameHooks.h"
#include "engine/Runtime.h"

namespace engine {

Input::Input() {
    static const char key = 0;
    addRunHookOnce(FrameHook::Input, &key, [] {
        Runtime& rt = Runtime::current();
        if (Input* input = rt.find<Input>()) input->latch(rt.time().unscaledDeltaTime());
    });
}

Input& Input::self() {
    return perRun<Input>();
}

bool Input::immediate() const {
    return Runtime::tryCurrent() == nullptr;
}

void Input::beginFrame() {
    Input& in = self();
    Runtime* rt = Runtime::tryCurrent();
    in.latch(rt != nullptr ? rt->time().unscaledDeltaTime() : 0.0f);
}

void Input::reset() {
    Input& in = self();
    in.keys_.clear();
    in.mouseButtons_ = {};
    in.pendingScroll_ = in.scroll_ = glm::vec2(0.0f);
    in.fingers_.clear();
    in.touches_.clear();
}

// --- buttons and keys ---

void Input::press(Button& b, bool held) {
    if (held && !b.pendingHeld) b.pendingDown = true;
    if (!held && b.pendingHeld) b.pendingUp = true;
    b.pendingHeld = held;
    if (immediate()) {
        b.frame.held = held;
        b.frame.down = b.frame.down || b.pendingDown;
        b.frame.up = b.frame.up || b.pendingUp;
        b.pendingDown = b.pendingUp = false;
    }
}

void Input::latchButton(Button& b) {
    b.frame = Edges{b.pendingHeld, b.pendingDown, b.pendingUp};
    b.pendingDown = b.pendingUp = false;
}

bool Input::GetKey(KeyCode key) {
    const auto& keys = self().keys_;
    auto it = keys.find(key);
    return it != keys.end() && it->second.frame.held;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = self().keys_;
    auto it = keys.find(key);
    return it != keys.end() && it->second.frame.down;
}

bool Input::GetKeyUp(KeyCode key) {
    const auto& keys = self().keys_;
    auto it = keys.find(key);
    return it != keys.end() && it->second.frame.up;
}

void Input::setKey(KeyCode key, bool held) {
    Input& in = self();
    in.press(in.keys_[key], held);
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && self().mouseButtons_[button].frame.held;
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && self().mouseButtons_[button].frame.down;
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && self().mouseButtons_[button].frame.up;
}

void Input::setMouseButton(int button, bool held) {
    if (button < 0 || button >= 3) return;
    Input& in = self();
    in.press(in.mouseButtons_[button], held);
}

glm::vec3 Input::mousePosition() {
    const glm::vec2 p = self().mousePosition_;
    return {p.x, p.y, 0.0f};
}

void Input::setMousePosition(glm::vec2 position) {
    self().mousePosition_ = position;
}

glm::vec2 Input::mouseScrollDelta() {
    return self().scroll_;
}

void Input::scrollMouse(glm::vec2 delta) {
    Input& in = self();
    if (in.immediate()) {
        in.scroll_ += delta;
    } else {
        in.pendingScroll_ += delta;
    }
}

// --- touches ---

int Input::touchCount() {
    return static_cast<int>(self().touches_.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = self().touches_;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    return self().touches_;
}

void Input::touchDown(int fingerId, glm::vec2 position) {
    Input& in = self();
    if (Finger* down = in.downFinger(fingerId)) {
        down->position = position;
    } else {
        Finger f;
        f.position = f.reported = position;
        f.began = true;
        f.order = in.nextOrder_++;
        in.fingers_[fingerId] = f;
    }
    in.fingerChanged();
}

Input::Finger* Input::downFinger(int fingerId) {
    auto it = fingers_.find(fingerId);
    return it == fingers_.end() || it->second.ended ? nullptr : &it->second;
}

void Input::fingerChanged() {
    if (immediate()) latchTouches(0.0f);
}

void Input::touchMove(int fingerId, glm::vec2 position) {
    Input& in = self();
    if (Finger* f = in.downFinger(fingerId)) {
        f->position = position;
        in.fingerChanged();
    }
}

void Input::touchUp(int fingerId) {
    Input& in = self();
    if (Finger* f = in.downFinger(fingerId)) {
        f->ended = true;
        in.fingerChanged();
    }
}

void Input::touchCancel(int fingerId) {
    Input& in = self();
    if (Finger* f = in.downFinger(fingerId)) {
        f->ended = f->cancelled = true;
        in.fingerChanged();
    }
}

Gyroscope& Input::gyro() {
    return self().gyro_;
}

// --- the input phase ---

void Input::latch(float deltaTime) {
    for (auto& [key, b] : keys_) latchButton(b);
    for (Button& b : mouseButtons_) latchButton(b);
    scroll_ = pendingScroll_;
    pendingScroll_ = glm::vec2(0.0f);
    latchTouches(deltaTime);
}

void Input::latchTouches(float deltaTime) {
    touches_.clear();
    std::vector<std::pair<int, int>> order;  // (order, finger id)
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        // A finger whose end was reported in the frame before is gone now.
        if (f.endReported) {
            it = fingers_.erase(it);
            continue;
        }
        order.emplace_back(f.order, it->first);
        ++it;
    }
    std::sort(order.begin(), order.end());
    for (const auto& [ignored, id] : order) {
        Finger& f = fingers_[id];
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.deltaTime = deltaTime;
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.position = f.reported;  // where it came down
            f.began = false;
        } else {
            t.deltaPosition = f.position - f.reported;
            if (f.ended) {
                t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.endReported = true;
            } else {
                t.phase =
                    t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
            }
            f.reported = f.position;
        }
        touches_.push_back(t);
    }
}

}  // namespace engine
