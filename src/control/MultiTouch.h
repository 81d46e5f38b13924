#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace control {

// One pointer as MultiTouch tracks it: where it went down and where it is.
class TouchProcess {
public:
    // The finger id, -1 while free.
    int id = -1;
    bool down = false;
    glm::vec3 enterPoint{0.0f};
    glm::vec3 curPos{0.0f};
    // The mouse's tracker.
    bool mouseMode = false;

    void init(engine::Behaviour* owner) {}
    void onEnter(const glm::vec3& p) {
        enterPoint = p;
        down = true;
    }
    void onMove(const glm::vec3& delta, const glm::vec3& p, float dt) { curPos = p; }
    void onRelease(const glm::vec3& p, bool overWidget) {
        down = false;
        id = -1;
    }
    glm::vec3 getMoveVect() const { return curPos - enterPoint; }
};

// A one- or two-finger touch tracker, or the mouse's (button 0), for objects of the scenes and
// the interface. Presses that begin over a widget are not tracked; a third finger is ignored.
class MultiTouch : public engine::Cloneable<MultiTouch> {
public:
    TouchProcess mousePP;
    TouchProcess touchPP_I;
    TouchProcess touchPP_II;
    bool touchMode = false;
    glm::vec3 lastMousePos{0.0f};
    bool onScale = false;

    MultiTouch() { mousePP.mouseMode = true; }

    // The control panel's screen-to-interface mapping.
    static glm::vec3 screenPtToGUIPt(const glm::vec3& p);
    static glm::vec3 GUIPtToScreenPt(const glm::vec3& g);
    // The pointer is over a widget.
    static bool checkIfTouchUIetc(const glm::vec3& p);

    void onTouchMove() {}
    void onTouchEnter() {}

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    void mouseStep(float dt);
    void touchStep(float dt);
};

// Calls the scripts' function whenever the screen is touched: every frame while a finger is
// down, or on a press of mouse button 0.
class TouchCheck : public engine::Cloneable<TouchCheck> {
public:
    bool touchMode = false;
    std::function<void()> OnClickCallBack;

    void SetClickCallBack(std::function<void()> callback) { OnClickCallBack = std::move(callback); }

protected:
    void onStarted() override;
    void onUpdate() override;
};

}  // namespace control
