#include "boot/ScreenSafeArea.h"

#include <algorithm>

#include "boot/IosSdkHelper.h"
#include "engine/PerRun.h"
#include "engine/Screen.h"
#include "toolkit/UIRect.h"

namespace {

constexpr int kLandscapeLeft = 3;
constexpr int kLandscapeRight = 4;

struct State {
    std::vector<engine::Ref<toolkit::UIRect>> listPanel;
    glm::vec4 realOffset{0.0f};
    int screenOrientation = 0;
    bool started = false;
};

State& state() {
    State& s = engine::perRun<State>();
    if (!s.started) {
        // At first use: the orientation the iOS helper reports (empty text, so none).
        s.started = true;
        ScreenSafeArea::OnScreenOrientationChange(
            IosSdkHelper::getInstance().GetScreenOrientation());
    }
    return s;
}

}  // namespace

void ScreenSafeArea::OnScreenOrientationChange(const std::string& orientation) {
    if (orientation == "LandscapeLeft") {
        OnScreenOrientationChange(kLandscapeLeft);
    } else if (orientation == "LandscapeRight") {
        OnScreenOrientationChange(kLandscapeRight);
    }
}

void ScreenSafeArea::OnScreenOrientationChange(int orientation) {
    state().screenOrientation = orientation;
    reanchor();
}

void ScreenSafeArea::reanchor() {
    // The list as it stands now: rectangles made or destroyed by an update wait for the next.
    const std::vector<engine::Ref<toolkit::UIRect>> panels = state().listPanel;
    for (const auto& panel : panels)
        if (toolkit::UIRect* rect = panel.get()) rect->updateAnchors();
}

glm::vec4 ScreenSafeArea::GetSafeAreaOffset() {
    const State& s = state();
    if (s.screenOrientation == kLandscapeLeft) return {0.0f, s.realOffset.y, 0.0f, 0.0f};
    return {s.realOffset.x, 0.0f, 0.0f, 0.0f};
}

glm::vec4 ScreenSafeArea::GetRealSafeAreaOffset() {
    const State& s = state();
    return {s.realOffset.x, s.realOffset.y, 0.0f, 0.0f};
}

glm::vec4 ScreenSafeArea::GetScreenArea() {
    const engine::Screen& screen = engine::Screen::shared();
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

glm::vec4 ScreenSafeArea::GetSafeArea() {
    const glm::vec4 offset = GetSafeAreaOffset();
    return GetScreenArea() - glm::vec4(0.0f, 0.0f, offset.x + offset.y, offset.w + offset.z);
}

void ScreenSafeArea::AddPanelInSafeArea(toolkit::UIRect* rect) {
    if (rect == nullptr) return;
    auto& list = state().listPanel;
    if (std::find(list.begin(), list.end(), engine::Ref<toolkit::UIRect>(rect)) == list.end())
        list.emplace_back(rect);
}

void ScreenSafeArea::RemovePanelInSafeArea(toolkit::UIRect* rect) {
    auto& list = state().listPanel;
    const auto it = std::find(list.begin(), list.end(), engine::Ref<toolkit::UIRect>(rect));
    if (it != list.end()) list.erase(it);
}

glm::vec4& ScreenSafeArea::realOffset() {
    return state().realOffset;
}

int ScreenSafeArea::screenOrientation() {
    return state().screenOrientation;
}

const std::vector<engine::Ref<toolkit::UIRect>>& ScreenSafeArea::listPanel() {
    return state().listPanel;
}

void ScreenSafeArea::installRectHooks() {
    toolkit::RectHooks& hooks = toolkit::RectHooks::shared();
    hooks.registered = [](toolkit::UIRect& rect) { AddPanelInSafeArea(&rect); };
    hooks.unregistered = [](toolkit::UIRect& rect) { RemovePanelInSafeArea(&rect); };
    hooks.safeAreaOffsets = [](bool raw) {
        return raw ? GetRealSafeAreaOffset() : GetSafeAreaOffset();
    };
}
