#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace control {
class IControlPanel;
}

namespace actor {

// Follows one pointer (a finger or the mouse) for the on-screen control panel: where it went
// down, where it is, its last move and how long it has been held, and whether it drives the
// joystick or slides over the scene. The panel owns its trackers, gives each its finger id and
// calls onEnter, onMove and onRelease from its frame update.
class PointProcess {
public:
    static constexpr std::int32_t FUNC_STICK = 1;
    static constexpr std::int32_t FUNC_SLIDE = 2;

    void init(control::IControlPanel* pn);

    const glm::vec3& getEnterPoint() const { return _enterPoint; }
    const glm::vec3& getCurPoint() const { return _curPos; }
    const glm::vec3& getlastPoint() const { return _lastPos; }
    // The last move.
    const glm::vec3& getVect() const { return _vect; }
    // From where the pointer went down to where it is.
    glm::vec3 getTotalVect() const { return _curPos - _enterPoint; }

    // The pointer goes down: inside the panel's stick box it takes the joystick, elsewhere it
    // slides over the scene.
    void onEnter(const glm::vec3& pos);
    // The pointer moves (only while down; `vec` is not used). A stick pointer that leaves the
    // stick move box resets the stick and stops driving it.
    void onMove(const glm::vec3& vec, const glm::vec3& pos, float deltaTime);
    // The pointer goes up. A slide that was short, not over the UI and not part of a pinch is
    // a tap on the scene where it went down; a stick pointer resets the stick. The tracker is
    // free afterwards.
    void onRelease(const glm::vec3& pos, bool isOnUI);

    std::int32_t id = -1;  // finger id, -1 while free
    glm::vec3 _curPos{0.0f};
    glm::vec3 _lastPos{0.0f};
    glm::vec3 _enterPoint{0.0f};
    glm::vec3 _vect{0.0f};
    std::int32_t function = 0;  // 0 none, FUNC_STICK or FUNC_SLIDE
    std::int32_t mouseBtn = 0;
    bool down = false;
    float holdTimer = 0;  // seconds
    control::IControlPanel* _ctrlPn = nullptr;
};

}  // namespace actor
