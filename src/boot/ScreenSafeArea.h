#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace toolkit {
class UIRect;
}

// The screen's safe area: the offsets that keep the interface clear of notches and rounded
// corners, the side they apply to in the current landscape orientation, and the UI rectangles
// to re-anchor when the orientation changes. Offsets are pixels: x left, y right, z top, w
// bottom; no platform source fills them in this build, so they read as zero. Kept per run;
// main thread only.
class ScreenSafeArea {
public:
    // "LandscapeLeft" (3) or "LandscapeRight" (4); any other text changes nothing.
    static void OnScreenOrientationChange(const std::string& orientation);
    static void OnScreenOrientationChange(int orientation);

    // Landscape left: (0, right, 0, 0); every other orientation: (left, 0, 0, 0).
    static glm::vec4 GetSafeAreaOffset();
    // (left, right, 0, 0) whatever the orientation.
    static glm::vec4 GetRealSafeAreaOffset();
    static float GetSafeAreaOffsetLeft() { return GetSafeAreaOffset().x; }
    static float GetSafeAreaOffsetRight() { return GetSafeAreaOffset().y; }
    static float GetSafeAreaOffsetTop() { return GetSafeAreaOffset().z; }
    static float GetSafeAreaOffsetBottom() { return GetSafeAreaOffset().w; }
    static float GetRealSafeAreaOffsetLeft() { return GetRealSafeAreaOffset().x; }
    static float GetRealSafeAreaOffsetRight() { return GetRealSafeAreaOffset().y; }
    static float GetRealSafeAreaOffsetTop() { return GetRealSafeAreaOffset().z; }
    static float GetRealSafeAreaOffsetBottom() { return GetRealSafeAreaOffset().w; }
    // (0, 0, screen width, screen height).
    static glm::vec4 GetScreenArea();
    // The screen area less the orientation offset's sides.
    static glm::vec4 GetSafeArea();

    static void AddPanelInSafeArea(toolkit::UIRect* rect);
    static void RemovePanelInSafeArea(toolkit::UIRect* rect);

    // The platform's raw offsets (none in this build; tests set them) and what is kept.
    static glm::vec4& realOffset();
    static int screenOrientation();
    static const std::vector<engine::Ref<toolkit::UIRect>>& listPanel();

    // Makes the toolkit's rectangles register here and take their anchoring offsets from here.
    static void installRectHooks();

private:
    static void reanchor();
};
