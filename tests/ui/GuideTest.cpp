// Red-point badges and navigation nodes of the guide.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Log.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/Widget.h"
#include "ui/QVGuideComponent.h"
#include "ui/QVGuideManager.h"
#include "ui/QVNavNodeControl.h"
#include "ui/UIEventListenerEx.h"

namespace uitest {
namespace {

using engine::Object;
using ui::QVGuideComponent;
using ui::QVGuideManager;

// Works on the guide's static manager and on badges that show its states. setRedPoint() only
// stores and queues a state; the badges change when a later frame pushes it.
class GuideTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        setRows({});  // the shared templates, the red point among them
    }
    // A badge of an id on a widget of 100 x 40; the dot goes to the widget's own object.
    QVGuideComponent& badge(const std::string& id, int job = 0) {
        Object& o = Object::create("Badge" + id, uiRoot);
        o.addBehaviour<toolkit::Widget>().setDimensions(100, 40);
        o.transform().setLocalPosition({200, 100, 0});
        // The object stays inactive while the fields are filled. The badge registers under its id
        // when it becomes enabled, so nodeId and jobType must be in place before setActive(true).
        o.setActive(false);
        auto& b = o.addBehaviour<QVGuideComponent>();
        b.nodeId = id;
        b.jobType = job;
        o.setActive(true);
        return b;
    }
    static Object* dot(const QVGuideComponent& b) { return b.TargetGo->findChild("RedPoint"); }
    // No dot exists until a badge has first been told to show one, so a missing dot counts as
    // hidden.
    static bool dotShown(const QVGuideComponent& b) { return dot(b) && dot(b)->activeSelf(); }
};

TEST_F(GuideTest, StatesArePushedThreeIdsAFrame) {
    std::vector<QVGuideComponent*> badges;
    for (const char* id : {"a", "b", "c", "d", "e"}) badges.push_back(&badge(id));
    frame();  // the badges' own queued ids, without states, change nothing
    QVGuideManager& m = QVGuideManager::Instance();
    for (const char* id : {"a", "b", "c", "d", "e"}) m.setRedPoint(id, true);
    auto shown = [&] {
        int n = 0;
        for (auto* b : badges) n += dotShown(*b) ? 1 : 0;
        return n;
    };
    // Setting the states changes nothing by itself. Five queued ids then need two frames, three in
    // the first and two in the second.
    EXPECT_EQ(shown(), 0);
    frame();
    EXPECT_EQ(shown(), 3);
    frame();
    EXPECT_EQ(shown(), 5);
    // One id set twice before its push is queued once and pushes the last value.
    m.setRedPoint("a", true);
    m.setRedPoint("a", false);
    // The queue holds ids and not values, so the second call for "a" only overwrites the stored
    // state, and the one push delivers false.
    EXPECT_EQ(m.redPointUpdateList.size(), 1u);
    frame();
    EXPECT_FALSE(dotShown(*badges[0]));
    EXPECT_EQ(m.getState("a")->showReadPoint, false);
    // An id that was never set has no state at all, which differs from a state whose point is off.
    EXPECT_EQ(m.getState("zz"), nullptr);
}

TEST_F(GuideTest, TheDotSitsInsideTheUpperRightCorner) {
    Object& holder = Object::create("Holder", uiRoot);
    Object& widgetObject = Object::create("Icon", &holder);
    widgetObject.transform().setLocalPosition({30, 20, 0});
    auto& widget = widgetObject.addBehaviour<toolkit::Widget>();
    widget.setDimensions(100, 40);
    auto& b = holder.addBehaviour<QVGuideComponent>();
    b.RelativeWidget = &widget;
    b.onRedPointTrigger(true);
    ASSERT_NE(dot(b), nullptr);
    // The dot is created by the first trigger, so its size can only be set now, and the second
    // trigger places it again for that size. Across, 50 minus the dot's half of 10 and a margin of
    // 1 gives 39; upwards, 20 minus 10 minus 1 gives 9.
    dot(b)->getBehaviour<toolkit::Sprite>()->setDimensions(20, 20);
    b.onRedPointTrigger(true);
    // The dot is under the widget's parent: the widget's local position plus (39, 9).
    EXPECT_EQ(dot(b)->transform().localPosition(), glm::vec3(69, 29, 0));
    EXPECT_EQ(dot(b)->layer(), holder.layer());
    // A position set here replaces the computed corner altogether. It is used as given, without
    // the widget's own offset of (30, 20).
    b.SpritePosition = {5, 6, 0};
    b.onRedPointTrigger(true);
    EXPECT_EQ(dot(b)->transform().localPosition(), glm::vec3(5, 6, 0));
    b.onRedPointTrigger(false);
    EXPECT_FALSE(dot(b)->activeSelf());
    EXPECT_EQ(holder.childCount(), 2u);  // the one dot is reused
}

TEST_F(GuideTest, ABadgeTakesItsIdsStateAtOnceAndOthersSwitchVisibility) {
    QVGuideManager& m = QVGuideManager::Instance();
    m.setRedPoint("mail", true);
    // The state is pushed before any badge carries the id, so no later push will bring it. The
    // badge has to read the stored state when its id changes, which is why no frame follows
    // NodeId().
    frame();
    QVGuideComponent& b = badge("bag");
    b.NodeId("mail");
    EXPECT_TRUE(dotShown(b));
    EXPECT_TRUE(b.RedPointState());
    // Changing to an id without a state must clear the dot left by the previous id.
    b.NodeId("nothing");
    EXPECT_FALSE(dotShown(b));

    QVGuideComponent& sw = badge("shop", 1);
    Object& target = Object::create("Target", uiRoot);
    // With job type 1 the badge switches the target object itself on and off instead of showing a
    // dot on it. The target is replaced here before the first push reaches the badge.
    sw.TargetGo = &target;
    m.setRedPoint("shop", false);
    frame();
    EXPECT_FALSE(target.activeSelf());
    m.setRedPoint("shop", true);
    frame();
    EXPECT_TRUE(target.activeSelf());
    // A disabled badge is out of the list and hears no more pushes.
    sw.setEnabled(false);
    EXPECT_EQ(QVGuideManager::getGuideComponent("shop"), nullptr);
    m.setRedPoint("shop", false);
    frame();
    // The last push said false, so a badge that was still listening would have hidden the target.
    EXPECT_TRUE(target.activeSelf());
}

// Nodes are looked up by id through static functions of the guide manager, and they are registered
// only while they are enabled.
class NavNodeTest : public UiFixture {
protected:
    ui::QVNavNodeControl& node(const std::string& id, const std::string& name = "Node") {
        Object& o = Object::create(name, uiRoot);
        // Registration happens on enabling, so the id is written while the object is inactive.
        // Otherwise the node would come up with an empty id, which is not registered.
        o.setActive(false);
        auto& n = o.addBehaviour<ui::QVNavNodeControl>();
        n.nodeId = id;
        o.setActive(true);
        return n;
    }
};

TEST_F(NavNodeTest, NodesAreRegisteredByIdWhileEnabled) {
    ui::QVNavNodeControl& first = node("Bag_close", "First");
    engine::LogCapture log;
    // The first holder of an id keeps it. The second is only reported in the log and stays out of
    // the registry until it gets an id of its own.
    ui::QVNavNodeControl& second = node("Bag_close", "Second");
    EXPECT_TRUE(log.contains("重复的QVNavNodeControl Id:Bag_close"));
    EXPECT_EQ(QVGuideManager::getNavNodeControl("Bag_close"), &first);
    second.NodeId("Shop");
    EXPECT_EQ(QVGuideManager::getNavNodeControl("Shop"), &second);
    // When the second node changes its id it must not remove the entry of its old one, because
    // that entry belongs to the first node.
    EXPECT_EQ(QVGuideManager::getNavNodeControl("Bag_close"), &first);
    first.object().setActive(false);
    EXPECT_EQ(QVGuideManager::getNavNodeControl("Bag_close"), nullptr);
    engine::Object::destroyImmediate(&second.object());
    EXPECT_EQ(QVGuideManager::getNavNodeControl("Shop"), nullptr);
    node("");  // an empty id is not registered
    EXPECT_EQ(QVGuideManager::getNavNodeControl(""), nullptr);
}

TEST_F(NavNodeTest, AClickFunctionRunsOnTheClickOrTheToggle) {
    ui::QVNavNodeControl& button = node("btn");
    // The node needs a click listener or a toggle on its object before a function can be added.
    // Here GetEx supplies the listener; the bare node below has neither.
    auto& listener = ui::UIEventListenerEx::GetEx(button.object());
    EXPECT_FALSE(button.AddOnClickEvent(nullptr));
    EXPECT_TRUE(button.AddOnClickEvent(scripts->function("go")));
    listener.handleClick();
    EXPECT_EQ(take(), "go()");
    button.TriggerNav(1);  // the click handlers, then the function itself
    // take() also empties the record, so the two calls both come from TriggerNav(1).
    EXPECT_EQ(take(), "go() go()");
    button.TriggerNav(0);
    EXPECT_EQ(take(), "go()");
    button.RemoveOnClickEvent();
    listener.handleClick();
    EXPECT_EQ(take(), "");

    ui::QVNavNodeControl& tab = node("tab", "Tab");
    auto& toggle = tab.object().addBehaviour<toolkit::Toggle>();
    // The toggle is switched on before any function is attached, so there is no later change to
    // report. AddOnClickEvent therefore has to run the function itself.
    toggle.set(true, false);
    EXPECT_TRUE(tab.AddOnClickEvent(scripts->function("tabOn")));
    EXPECT_EQ(take(), "tabOn()");  // already on: at once

    ui::QVNavNodeControl& bare = node("bare", "Bare");
    engine::LogCapture log;
    EXPECT_FALSE(bare.AddOnClickEvent(scripts->function("never")));
    bare.TriggerNav(1);
    EXPECT_TRUE(log.contains("onAddClickEvent Can't not find event listener:bare"));
    EXPECT_TRUE(log.contains("TriggerNav Can't not find event listener:bare"));
}

TEST_F(NavNodeTest, ANodeAnnouncesItselfWhenAsked) {
    Object& o = Object::create("Announced", uiRoot);
    o.setActive(false);
    auto& n = o.addBehaviour<ui::QVNavNodeControl>();
    (void)n;
    Object& proto = Object::create("Proto", uiRoot);
    proto.setActive(false);
    proto.addBehaviour<ui::QVNavNodeControl>().SendCreateGameEvent = true;
    // Whatever the setup recorded is dropped, so the next take() holds only what the copy causes.
    take();
    // The copy takes over the flag from the inactive prototype and announces itself during
    // instantiate, without waiting for a frame.
    Object::instantiate(proto, uiRoot);
    EXPECT_EQ(take(), "GameManager.ExternalEvent(NavControlCreate,view)");
}

}  // namespace
}  // namespace uitest
