#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "toolkit/Panel.h"
#include "toolkit/UIRect.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

namespace {

using engine::Object;
using toolkit::RectHooks;
using toolkit::UIRect;
using toolkit::Widget;

class AnchorTest : public toolkit::testing::UiFixture {
protected:
    Widget& widget(const std::string& name, int w, int h, Object* parent = nullptr) {
        Object& o = Object::create(name, parent ? parent : &root);
        auto& wd = o.addBehaviour<Widget>();
        wd.setDimensions(w, h);
        return wd;
    }
    // The widget's sides in its parent's space (left, bottom, right, top), to a thousandth:
    // they pass through world space and back.
    static glm::vec4 sides(const Widget& w) {
        const toolkit::Corners c = w.localCorners();
        const glm::vec3 p = w.transform().localPosition();
        const glm::vec4 s(c[0].x + p.x, c[0].y + p.y, c[2].x + p.x, c[2].y + p.y);
        return glm::round(s * 1000.0f) / 1000.0f;
    }
};

TEST_F(AnchorTest, RectanglesAnnounceThemselvesToTheSafeArea) {
    std::vector<const UIRect*> listed;
    RectHooks& hooks = RectHooks::shared();
    hooks.registered = [&](UIRect& r) { listed.push_back(&r); };
    hooks.unregistered = [&](UIRect& r) { std::erase(listed, &r); };
    Widget& a = widget("a", 10, 10);
    Object& panelObject = Object::create("p", &root);
    auto& panel = panelObject.addBehaviour<toolkit::Panel>();
    EXPECT_EQ(listed, (std::vector<const UIRect*>{&a, &panel}));
    Object::destroy(&a.object());
    EXPECT_EQ(listed, (std::vector<const UIRect*>{&panel}));
    hooks = RectHooks{};
}

TEST_F(AnchorTest, SidesFollowTheirTargets) {
    // A 200 x 100 frame at the centre; b stretches inside it with a margin of 10; c keeps
    // its 30 x 20 and hangs 5 beyond the frame's right side, centred on its height.
    Widget& frame = widget("frame", 200, 100);
    Widget& b = widget("b", 10, 10);
    b.setAnchor(&frame.object(), 10, 10, -10, -10);
    Widget& c = widget("c", 30, 20);
    c.leftAnchor.set(&frame.object(), 1.0f, 5);
    c.bottomAnchor.set(&frame.object(), 0.5f, -10);
    b.updateAnchors();
    c.updateAnchors();
    EXPECT_EQ(sides(b), glm::vec4(-90, -40, 90, 40));
    EXPECT_EQ(b.size(), glm::ivec2(180, 80));
    EXPECT_EQ(sides(c), glm::vec4(105, -10, 135, 10));
    // They follow the frame every frame (OnUpdate) ...
    frame.setDimensions(300, 100);
    rt.step(0.1);
    EXPECT_EQ(sides(b), glm::vec4(-140, -40, 140, 40));
    EXPECT_EQ(sides(c), glm::vec4(155, -10, 185, 10));
    // ... or only when told (OnStart), as the safe area's re-anchoring does.
    c.updateAnchorsWhen = UIRect::AnchorUpdate::OnStart;
    frame.setDimensions(100, 100);
    rt.step(0.1);
    EXPECT_EQ(sides(c), glm::vec4(155, -10, 185, 10));
    const auto applied = c.anchorUpdates();
    c.updateAnchors();
    EXPECT_EQ(c.anchorUpdates(), applied + 1);
    EXPECT_EQ(sides(c), glm::vec4(55, -10, 85, 10));
}

TEST_F(AnchorTest, CameraSidesMoveInwardsByTheSafeArea) {
    // A bar along the whole screen: 1280 x 720 pixels are UI pixels here.
    Widget& bar = widget("bar", 10, 40);
    bar.leftAnchor.set(&camObject, 0.0f, 0);
    bar.rightAnchor.set(&camObject, 1.0f, 0);
    bar.updateAnchors();
    EXPECT_NEAR(sides(bar).x, -640, 1e-3);
    EXPECT_NEAR(sides(bar).z, 640, 1e-3);
    // A notch of 40 pixels on the left (raw) that the orientation puts on the right (30).
    RectHooks::shared().safeAreaOffsets = [](bool raw) {
        return raw ? glm::vec4(40, 30, 0, 0) : glm::vec4(0, 30, 0, 0);
    };
    bar.updateAnchors();
    EXPECT_NEAR(sides(bar).x, -640, 1e-3);
    EXPECT_NEAR(sides(bar).z, 610, 1e-3);
    bar.safeArea = UIRect::SafeArea::Raw;
    bar.updateAnchors();
    EXPECT_NEAR(sides(bar).x, -600, 1e-3);
    EXPECT_NEAR(sides(bar).z, 610, 1e-3);
    bar.safeArea = UIRect::SafeArea::Ignore;
    bar.updateAnchors();
    EXPECT_NEAR(sides(bar).x, -640, 1e-3);
    RectHooks::shared() = RectHooks{};
}

TEST_F(AnchorTest, TheRootScalesToItsActiveHeight) {
    struct Case {
        toolkit::UIRoot::Scaling scaling;
        int screenHeight;
        int active;
    };
    using S = toolkit::UIRoot::Scaling;
    uiRoot->manualHeight = 640;
    uiRoot->minimumHeight = 400;
    uiRoot->maximumHeight = 1000;
    for (const Case& k : std::vector<Case>{{S::Constrained, 1080, 640},
                                           {S::Flexible, 720, 720},
                                           {S::Flexible, 300, 400},
                                           {S::Flexible, 1440, 1000}}) {
        engine::Screen::shared().setResolution(k.screenHeight * 2, k.screenHeight);
        uiRoot->scalingStyle = k.scaling;
        rt.step(0.1);
        EXPECT_EQ(uiRoot->activeHeight(), k.active);
        EXPECT_FLOAT_EQ(root.transform().localScale().x, 2.0f / static_cast<float>(k.active));
        EXPECT_FLOAT_EQ(uiRoot->pixelSizeAdjustment(),
                        static_cast<float>(k.active) / static_cast<float>(k.screenHeight));
    }
    // A panel that does not clip sees the screen in UI pixels.
    engine::Screen::shared().setResolution(2160, 1080);
    uiRoot->scalingStyle = S::Constrained;
    Object& p = Object::create("p", &root);
    EXPECT_EQ(p.addBehaviour<toolkit::Panel>().viewSize(), glm::vec2(1280, 640));
}

}  // namespace
