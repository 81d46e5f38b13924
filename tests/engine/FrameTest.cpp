#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace {

using engine::Behaviour;
using engine::FrameHook;
using engine::ManualClock;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::Runtime;

std::unique_ptr<engine::Clock> manualClock() {
    return std::make_unique<ManualClock>();
}

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// Writes every callback it gets into a journal, tagged with its name.
class Recorder : public Behaviour {
public:
    Recorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    Journal& j_;
    std::string name_;

protected:
    void onCreated() override { j_.add(name_ + ".created"); }
    void onEnabled() override { j_.add(name_ + ".enabled"); }
    void onDisabled() override { j_.add(name_ + ".disabled"); }
    void onStarted() override { j_.add(name_ + ".started"); }
    void onUpdate() override { j_.add(name_ + ".update"); }
    void onLateUpdate() override { j_.add(name_ + ".late"); }
    void onGui() override { j_.add(name_ + ".gui"); }
    void onDestroyed() override { j_.add(name_ + ".destroyed"); }
};

class Host : public Behaviour {};

Routine frameMarks(Journal& j) {
    j.add("routine.begin");
    co_await engine::nextFrame();
    j.add("routine.nextFrame");
    co_await engine::endOfFrame();
    j.add("routine.endOfFrame");
}

TEST(Frame, PhasesRunInTheHouseOrder) {
    Runtime rt(manualClock());
    Journal j;
    engine::World& w = rt.world();
    w.addHook(FrameHook::Input, [&] { j.add("input"); });
    w.addHook(FrameHook::Animation, [&] { j.add("animation"); });
    w.addHook(FrameHook::BeforeDraw, [&] { j.add("beforeDraw"); });
    w.addHook(FrameHook::Image, [&] { j.add("image"); });
    Object& o = w.createObject("o");
    o.addBehaviour<Recorder>(j, "a");
    Host& host = o.addBehaviour<Host>();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.created", "a.enabled"}));
    j.lines.clear();

    host.startRoutine(frameMarks(j));  // first step inside start
    EXPECT_EQ(j.lines, (std::vector<std::string>{"routine.begin"}));
    j.lines.clear();

    rt.step(0.1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{
                           "input", "a.started", "a.update", "routine.nextFrame", "animation",
                           "a.late", "a.gui", "routine.endOfFrame", "beforeDraw", "image"}));
}

TEST(Frame, RefReadsAbsentOnceDestroyed) {
    Runtime rt(manualClock());
    Journal j;
    Object& o = rt.world().createObject("o");
    Recorder& r = o.addBehaviour<Recorder>(j, "r");
    Ref<Object> ro = o.ref();
    Ref<Recorder> rr(r);
    Ref<Behaviour> rb = rr;
    ASSERT_TRUE(ro);
    ASSERT_TRUE(rb);
    Object::destroy(&o);  // outside a frame: at once
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rb);
    EXPECT_EQ(ro.get(), nullptr);
    EXPECT_THROW(*ro, std::logic_error);
    EXPECT_EQ(j.lines.back(), "r.destroyed");
}

}  // namespace
