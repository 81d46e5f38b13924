/*
 * Pins down the order and timing of the frame loop: phases, behaviour callbacks, routines, hooks,
 * destruction and time. Most tests build objects in a World, attach Recorder behaviours that write
 * each callback into a Journal, step the Runtime and compare the journal with the expected lines.
 * Actions placed in a Recorder change the world in the middle of the update phase. The Runtime
 * tests at the end use a ManualClock, so measured time moves without real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using engine::Behaviour;
using engine::FrameHook;
using engine::ManualClock;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::Runtime;
using Lines = std::vector<std::string>;

struct Journal {
    Lines lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    // Empties the journal as it returns it, so the next comparison sees only what was written
    // since. Many tests call it just to drop the lines from their setup.
    Lines take() { return std::exchange(lines, {}); }
};

// Writes every callback it gets into a journal, tagged with its name; optional actions run
// inside update.
class Recorder : public Behaviour {
public:
    // Keeps a reference to the journal, which must therefore outlive the behaviour, including its
    // last disabled and destroyed callbacks.
    Recorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    std::function<void(Recorder&)> onUpdateDo;

protected:
    void onCreated() override { j_.add(name_ + ".created"); }
    void onEnabled() override { j_.add(name_ + ".enabled"); }
    void onDisabled() override { j_.add(name_ + ".disabled"); }
    void onStarted() override { j_.add(name_ + ".started"); }
    void onUpdate() override {
        j_.add(name_ + ".update");
        // Called through a copy, so that an action may clear or replace itself.
        if (auto action = onUpdateDo) action(*this);
    }
    void onLateUpdate() override { j_.add(name_ + ".late"); }
    void onGui() override { j_.add(name_ + ".gui"); }
    void onDestroyed() override { j_.add(name_ + ".destroyed"); }
    void onApplicationFocus(bool f) override { j_.add(name_ + (f ? ".focus" : ".blur")); }
    void onApplicationPause(bool p) override { j_.add(name_ + (p ? ".pause" : ".resume")); }

private:
    Journal& j_;
    std::string name_;
};

// Has no callbacks and writes nothing; it carries a routine or stands as a second behaviour on an
// object.
class Host : public Behaviour {};

class FrameTest : public ::testing::Test {
protected:
    Journal j;  // outlives the runtime: the last callbacks write into it
    Runtime rt{std::make_unique<ManualClock>()};
    engine::World& world = rt.world();
};

// The coroutine keeps only a reference to the journal, so the journal must outlive the routine.
// The code up to the first co_await runs inside startRoutine, and each later part runs when the
// loop reaches the awaited point.
Routine frameMarks(Journal& j) {
    j.add("routine.begin");
    co_await engine::nextFrame();
    j.add("routine.nextFrame");
    co_await engine::endOfFrame();
    j.add("routine.endOfFrame");
}

TEST_F(FrameTest, PhasesRunInTheHouseOrder) {
    world.addHook(FrameHook::Input, [&] { j.add("input"); });
    world.addHook(FrameHook::Animation, [&] { j.add("animation"); });
    world.addHook(FrameHook::BeforeDraw, [&] { j.add("beforeDraw"); });
    world.addHook(FrameHook::Image, [&] { j.add("image"); });
    Object& o = world.createObject("o");
    o.addBehaviour<Recorder>(j, "a");
    EXPECT_EQ(j.take(), (Lines{"a.created", "a.enabled"}));  // inside attach

    o.addBehaviour<Host>().startRoutine(frameMarks(j));
    EXPECT_EQ(j.take(), (Lines{"routine.begin"}));  // first step inside start

    // The routine resumes twice in this one frame: nextFrame after the updates and before the
    // animation hook, endOfFrame after the gui callbacks and before drawing. The second step shows
    // neither a start nor routine lines, as both are over.
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"input", "a.started", "a.update", "routine.nextFrame", "animation",
                               "a.late", "a.gui", "routine.endOfFrame", "beforeDraw", "image"}));
    rt.step(0.1);
    EXPECT_EQ(j.take(),
              (Lines{"input", "a.update", "animation", "a.late", "a.gui", "beforeDraw", "image"}));
}

TEST_F(FrameTest, UpdatesFollowAttachOrderAcrossObjects) {
    Object& first = world.createObject("first");
    Object& second = world.createObject("second");
    // Attach order differs from creation order here. Going by object would give f1 first, or put
    // s1 and s2 next to each other; the expected s1, f1, s2 rules out both.
    second.addBehaviour<Recorder>(j, "s1");
    first.addBehaviour<Recorder>(j, "f1");
    second.addBehaviour<Recorder>(j, "s2");
    j.take();
    rt.step(0.1);
    Lines updates;
    for (const auto& l : j.lines)
        if (l.ends_with(".update")) updates.push_back(l);
    EXPECT_EQ(updates, (Lines{"s1.update", "f1.update", "s2.update"}));
}

TEST_F(FrameTest, BehaviourAddedDuringUpdateFirstUpdatesNextFrame) {
    Object& o = world.createObject("o");
    Recorder& a = o.addBehaviour<Recorder>(j, "a");
    a.onUpdateDo = [&](Recorder& self) {
        // Cleared first, so that the second frame does not attach another behaviour.
        self.onUpdateDo = nullptr;
        self.object().addBehaviour<Recorder>(j, "late");
    };
    j.take();
    // The new behaviour gets created and enabled at once, inside addBehaviour, but no start, late
    // update or gui in this frame. All of these wait until the next one.
    rt.step(0.1);
    EXPECT_EQ(j.take(),
              (Lines{"a.started", "a.update", "late.created", "late.enabled", "a.late", "a.gui"}));
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"a.update", "late.started", "late.update", "a.late", "late.late",
                               "a.gui", "late.gui"}));
}

// Callbacks declared in every way a class can: public, private, in a base between, and none.
struct PublicLate : Behaviour {
    // Set right after attaching. That is early enough, because the class does not override the
    // callbacks that run inside addBehaviour.
    Journal* j = nullptr;
    void onLateUpdate() override { j->add("public.late"); }
};
class PrivateGui : public Behaviour {
public:
    Journal* j = nullptr;

private:
    // Private access does not stop a virtual call made through the base class, so the loop must
    // still find this override.
    void onGui() override { j->add("private.gui"); }
};
class MiddleUpdate : public Behaviour {
public:
    Journal* j = nullptr;

protected:
    void onUpdate() override { j->add("middle.update"); }
};
// Declares no callback itself; the update it inherits must still be found and called.
class BelowMiddle : public MiddleUpdate {};
struct StartOnly : Behaviour {
    Journal* j = nullptr;
    void onStarted() override { j->add("startOnly.started"); }
};

TEST_F(FrameTest, EveryDeclaredFrameCallbackIsCalledHoweverItIsDeclared) {
    Object& o = world.createObject("o");
    o.addBehaviour<PublicLate>().j = &j;
    o.addBehaviour<PrivateGui>().j = &j;
    o.addBehaviour<BelowMiddle>().j = &j;
    o.addBehaviour<StartOnly>().j = &j;
    // Start and update share one phase and follow attach order, so middle.update comes before
    // startOnly.started. The late and gui callbacks come in later phases.
    rt.step(0.1);
    EXPECT_EQ(j.take(),
              (Lines{"middle.update", "startOnly.started", "public.late", "private.gui"}));
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"middle.update", "public.late", "private.gui"}));
}

// A behaviour with no update is started in the update phase in its attach place, also when
// it is first enabled frames later, and only once.
TEST_F(FrameTest, BehaviourWithoutUpdateStartsInItsAttachPlaceWhenFirstDue) {
    Object& o = world.createObject("o");
    o.addBehaviour<Recorder>(j, "before");
    StartOnly& waiting = o.addBehaviour<StartOnly>();
    waiting.j = &j;
    // Disabled before the first step, so its start is not yet due and stays pending through the
    // next two frames.
    waiting.setEnabled(false);
    o.addBehaviour<Recorder>(j, "after");
    rt.step(0.1);
    j.take();
    rt.step(0.1);
    waiting.setEnabled(true);
    // Drops the lines of the frames before, so that only the frame after enabling is examined.
    j.take();
    rt.step(0.1);
    Lines updatePhase;
    for (const auto& l : j.take())
        if (l.ends_with(".update") || l.ends_with(".started")) updatePhase.push_back(l);
    EXPECT_EQ(updatePhase, (Lines{"before.update", "startOnly.started", "after.update"}));
    // Off and on again after the start: enabling must not bring a second start.
    waiting.setEnabled(false);
    waiting.setEnabled(true);
    rt.step(0.1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "startOnly.started"), 0);
}

struct CloneLate : engine::Cloneable<CloneLate> {
    Journal* j = nullptr;
    // The name is read at the time of the call, so a copy renamed after instantiate writes its new
    // name.
    void onLateUpdate() override { j->add(object().name() + ".late"); }
};

TEST_F(FrameTest, CopiesKeepTheirFrameCallbacks) {
    Object& t = world.createObject("original");
    t.addBehaviour<CloneLate>().j = &j;
    // The copy takes over the journal pointer as well; without it, its late update would have
    // nowhere to write.
    world.instantiate(t).setName("copy");
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"original.late", "copy.late"}));
}

TEST_F(FrameTest, OnlyEnabledBehavioursOnActiveObjectsGetFrameCallbacks) {
    Object& parent = world.createObject("parent");
    Object& child = world.createObject("child", &parent);
    Recorder& r = child.addBehaviour<Recorder>(j, "r");
    j.take();

    struct Case {
        const char* what;
        std::function<void()> act;
        Lines callbacks;
        bool updates;
    };
    // The cases run in sequence, each from the state the one before left, so their order matters.
    // Enabled and disabled follow the combined state of the behaviour's own flag and its active
    // parents: disabling under an inactive parent reports nothing, and neither does reactivating
    // the parent while the behaviour's own flag is off.
    const std::vector<Case> cases = {
        {"disable", [&] { r.setEnabled(false); }, {"r.disabled"}, false},
        {"enable", [&] { r.setEnabled(true); }, {"r.enabled"}, true},
        {"parent inactive", [&] { parent.setActive(false); }, {"r.disabled"}, false},
        {"disabled under inactive", [&] { r.setEnabled(false); }, {}, false},
        {"parent active, still disabled", [&] { parent.setActive(true); }, {}, false},
        {"enabled again", [&] { r.setEnabled(true); }, {"r.enabled"}, true},
        {"child inactive", [&] { child.setActive(false); }, {"r.disabled"}, false},
        {"child active", [&] { child.setActive(true); }, {"r.enabled"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Compared before the step, which shows that the callbacks run inside the setter call and
        // not in the next frame.
        EXPECT_EQ(j.take(), c.callbacks);
        EXPECT_EQ(r.isActiveAndEnabled(), c.updates);
        rt.step(0.1);
        const bool updated = std::find(j.lines.begin(), j.lines.end(), "r.update") != j.lines.end();
        EXPECT_EQ(updated, c.updates);
        j.take();
    }
    // Deactivating a parent leaves the child's own flag alone; only the state derived from the
    // hierarchy changes.
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

// What one behaviour's update does to another later in the list counts in the same pass,
// also once destroyed behaviours before both have left gaps and the gaps were closed:
// disabled or deactivated, a later one does not update; enabled or activated, it updates at
// once, started first the first time. Each case's change is made by a behaviour that then
// destroys itself, ahead of those it changes.
TEST_F(FrameTest, AChangeMadeDuringTheUpdatePhaseCountsForTheRestOfIt) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool laterUpdates;
        bool idleUpdates;
        bool idleStarts;
    };
    Object& front = world.createObject("front");
    Object& holder = world.createObject("holder");
    Object& child = world.createObject("child", &holder);
    std::vector<Recorder*> doers;
    // One doer per case, all attached before the two behaviours they affect, so a doer's change
    // comes earlier in the same pass.
    for (int i = 0; i < 7; ++i) doers.push_back(&front.addBehaviour<Recorder>(j, "doer"));
    Recorder& later = child.addBehaviour<Recorder>(j, "later");
    Recorder& idle = child.addBehaviour<Recorder>(j, "idle");
    // Disabled before any frame, so its first start is still open when the third case enables it.
    idle.setEnabled(false);
    // State carries over from case to case. After the third case both behaviours are enabled and
    // started, so activating the parent in the fifth makes both update again, but idle does not
    // start a second time.
    const std::vector<Case> cases = {
        {"later disabled", [&] { later.setEnabled(false); }, false, false, false},
        {"later enabled", [&] { later.setEnabled(true); }, true, false, false},
        {"idle enabled for the first time", [&] { idle.setEnabled(true); }, true, true, true},
        {"parent deactivated", [&] { holder.setActive(false); }, false, false, false},
        {"parent activated", [&] { holder.setActive(true); }, true, true, false},
        {"child deactivated", [&] { child.setActive(false); }, false, false, false},
        {"child activated", [&] { child.setActive(true); }, true, true, false},
    };
    ASSERT_EQ(cases.size(), doers.size());
    // Gives the doers and later their first start before the cases begin, while idle stays
    // unstarted.
    rt.step(0.1);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        // Holds the case by reference, which is valid because the vector outlives the steps and is
        // not changed.
        doers[k]->onUpdateDo = [&c, this](Recorder& self) {
            self.onUpdateDo = nullptr;
            c.act();
            // The destroyed doers leave more and more gaps ahead of the observed behaviours: when
            // the case at index 2 runs, two doers are already gone.
            world.destroy(&self);
        };
        j.take();
        rt.step(0.1);
        const Lines lines = j.take();
        auto has = [&](const char* line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_EQ(has("later.update"), c.laterUpdates);
        EXPECT_EQ(has("idle.update"), c.idleUpdates);
        EXPECT_EQ(has("idle.started"), c.idleStarts);
    }
}

TEST_F(FrameTest, DestroyDuringUpdateTakesEffectWhenThePhaseEnds) {
    Object& victim = world.createObject("victim");
    Object& killer = world.createObject("killer");
    Ref<Object> ref = victim.ref();
    Recorder& k = killer.addBehaviour<Recorder>(j, "k");
    // Attached between k and k2, so the victim's update comes after the destroy call and before k2
    // looks at the reference.
    victim.addBehaviour<Recorder>(j, "v");
    bool seenAliveLater = false;
    k.onUpdateDo = [&](Recorder& self) {
        self.onUpdateDo = nullptr;
        Object::destroy(ref.get());
        EXPECT_TRUE(ref);  // still there for the rest of the phase
    };
    killer.addBehaviour<Recorder>(j, "k2").onUpdateDo = [&](Recorder&) {
        seenAliveLater = static_cast<bool>(ref);
    };
    j.take();
    // The end of the update phase carries out the destruction, so the victim's disabled and
    // destroyed lines stand between k2's update and the first late update.
    rt.step(0.1);
    EXPECT_TRUE(seenAliveLater);
    EXPECT_FALSE(ref);
    // The victim still updated in that frame; it was gone before the late update.
    EXPECT_EQ(j.take(),
              (Lines{"k.started", "k.update", "v.started", "v.update", "k2.started", "k2.update",
                     "v.disabled", "v.destroyed", "k.late", "k2.late", "k.gui", "k2.gui"}));
    EXPECT_EQ(world.find("victim"), nullptr);
}

TEST_F(FrameTest, ImmediateDestroyInsideAPhaseTakesEffectAtOnce) {
    Object& victim = world.createObject("victim");
    Ref<Object> ref = victim.ref();
    Recorder& k = world.createObject("killer").addBehaviour<Recorder>(j, "k");
    victim.addBehaviour<Recorder>(j, "v");
    k.onUpdateDo = [&](Recorder&) {
        // The victim comes later in the update list and is gone before its turn, so it gets
        // disabled and destroyed but neither start nor update.
        Object::destroyImmediate(ref.get());
        EXPECT_FALSE(ref);
    };
    j.take();
    rt.step(0.1);
    EXPECT_EQ(j.take(),
              (Lines{"k.started", "k.update", "v.disabled", "v.destroyed", "k.late", "k.gui"}));
}

TEST_F(FrameTest, BehaviourDestroyingItsOwnObjectReturnsSafely) {
    Recorder& r = world.createObject("self").addBehaviour<Recorder>(j, "r");
    Ref<Recorder> ref(r);
    r.onUpdateDo = [](Recorder& self) {
        // The object dies while its own behaviour is still inside update, so the behaviour's
        // memory has to last until that call returns. The setEnabled call after it writes no
        // second disabled line, and late update and gui are not reached.
        Object::destroyImmediate(&self.object());
        self.setEnabled(false);  // its memory must still be there
    };
    j.take();
    rt.step(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.take(), (Lines{"r.started", "r.update", "r.disabled", "r.destroyed"}));
}

TEST_F(FrameTest, DestroyingAParentDestroysItsChildrenInOrder) {
    Object& root = world.createObject("root");
    Object& a = world.createObject("a", &root);
    Object& b = world.createObject("b", &root);
    // Attached in the order a1, b, a, root, so the expected result cannot come from attach order:
    // a parent goes before its children, and one child's whole subtree goes before the next child.
    world.createObject("a1", &a).addBehaviour<Recorder>(j, "a1");
    b.addBehaviour<Recorder>(j, "b");
    a.addBehaviour<Recorder>(j, "a");
    root.addBehaviour<Recorder>(j, "root");
    Ref<Object> ra = a.ref();
    j.take();
    // Outside a frame there is no phase to wait for; the destruction is complete when the call
    // returns, and the counts are checked without a step.
    Object::destroy(&root);
    Lines destroyed;
    for (const auto& l : j.lines)
        if (l.ends_with(".destroyed")) destroyed.push_back(l);
    EXPECT_EQ(destroyed, (Lines{"root.destroyed", "a.destroyed", "a1.destroyed", "b.destroyed"}));
    EXPECT_FALSE(ra);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(world.behaviourCount(), 0u);
}

// Trees of every size go whole, in hierarchy order, with what their callbacks add while
// they go: wide trees and deep ones, some with more objects than a destruction keeps room for
// without the heap.
TEST_F(FrameTest, DestroyedTreesOfAnySizeGoWholeInOrder) {
    struct Case {
        int width;  // children of each object
        int depth;  // levels below the root
    };
    // Case{1, 0} is a lone root, Case{1, 40} a chain of 41 objects, and Case{3, 3} a tree of 1 + 3
    // + 9 + 27 = 40. The late child comes on top in each.
    for (const Case c : {Case{1, 0}, Case{3, 1}, Case{16, 1}, Case{17, 1}, Case{30, 1}, Case{31, 1},
                         Case{1, 40}, Case{3, 3}}) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", depth " + std::to_string(c.depth));
        Lines expected;
        std::vector<Ref<Object>> refs;
        // Builds the tree depth first and notes the expected lines on the way, each object before
        // its children, which is the order destruction must follow. It is a std::function because
        // the lambda calls itself by name.
        std::function<Object&(Object*, const std::string&, int)> grow =
            [&](Object* parent, const std::string& name, int level) -> Object& {
            Object& o = world.createObject(name, parent);
            Recorder& r = o.addBehaviour<Recorder>(j, name);
            // Each object's second behaviour and the children a callback adds go too.
            o.addBehaviour<Recorder>(j, name + "'");
            refs.push_back(o.ref());
            expected.push_back(name + ".destroyed");
            expected.push_back(name + "'.destroyed");
            if (level < c.depth)
                for (int i = 0; i < c.width; ++i)
                    grow(&o, name + "." + std::to_string(i), level + 1);
            (void)r;
            return o;
        };
        Object& root = grow(nullptr, "r", 0);
        // A late child of the root, made while the root goes, goes with it.
        Object& late = world.createObject("late", &root);
        struct Adder : Behaviour {
            // Must be set before the object is destroyed, since calling an empty std::function
            // throws.
            std::function<void()> onGone;
            void onDestroyed() override { onGone(); }
        };
        // This runs in the middle of the root's destruction. If the dying object can still be
        // found, it gets a new child, which must not survive; if not, nothing is added. The checks
        // below hold either way. Adder writes no journal line, so the expected list stays as it
        // is.
        late.addBehaviour<Adder>().onGone = [&] {
            if (Object* l = world.find("late")) world.createObject("added", l);
        };
        // Drops the created and enabled lines from the building of the tree.
        j.take();
        Object::destroy(&root);
        Lines destroyed;
        for (const auto& l : j.lines)
            if (l.ends_with(".destroyed")) destroyed.push_back(l);
        j.take();
        EXPECT_EQ(destroyed, expected);
        for (const auto& ref : refs) EXPECT_FALSE(ref);
        EXPECT_EQ(world.objectCount(), 0u);
        EXPECT_EQ(world.behaviourCount(), 0u);
        EXPECT_EQ(world.find("added"), nullptr);
    }
}

// Memory a destroyed object gave back serves later objects only once its destruction has
// taken effect and no engine call reads it: until then it still reads as it was, and every
// object made meanwhile has memory of its own. A later object in reused memory starts fresh,
// and Refs to the one before read absent.
TEST_F(FrameTest, ObjectsInMemoryOfDestroyedOnesStartFresh) {
    // Moves name, tag, layer, active flag, position, behaviours and children away from the values
    // a new object has, so that anything left over in reused memory shows in the checks on the
    // fresh objects.
    auto dressed = [&](const std::string& name) -> Object& {
        Object& o = world.createObject(name);
        o.setTag("Player");
        o.setLayer(9);
        o.setActive(false);
        o.transform().setLocalPosition({1, 2, 3});
        o.addBehaviour<Host>();
        world.createObject(name + ".child", &o);
        return o;
    };
    Object& killer = world.createObject("killer");
    std::vector<Object*> gone;
    std::vector<Ref<Object>> goneRefs;
    for (int i = 0; i < 8; ++i) {
        gone.push_back(&dressed("gone" + std::to_string(i)));
        goneRefs.push_back(gone.back()->ref());
    }
    std::vector<Object*> madeMeanwhile;
    bool stillReadable = true;
    bool done = false;
    killer.addBehaviour<Recorder>(j, "k").onUpdateDo = [&](Recorder&) {
        // The action stays attached, so the flag makes it act in the first update only.
        if (std::exchange(done, true)) return;
        for (Object* o : gone) Object::destroy(o);
        // Created while the destructions are still pending, so none of these may be placed in the
        // memory of an object in gone.
        for (int i = 0; i < 8; ++i) madeMeanwhile.push_back(&world.createObject("meanwhile"));
        for (std::size_t i = 0; i < gone.size(); ++i)
            stillReadable = stillReadable && gone[i]->name() == "gone" + std::to_string(i);
    };
    rt.step(0.1);
    EXPECT_TRUE(stillReadable);
    // After the step the pointers in gone are used only as addresses to compare; the objects
    // behind them no longer exist.
    for (Object* m : madeMeanwhile)
        EXPECT_EQ(std::count(gone.begin(), gone.end(), m), 0) << "memory taken while in use";
    for (const auto& ref : goneRefs) EXPECT_FALSE(ref);

    // Instance ids keep growing and are not handed out again with the memory, so each object made
    // from here on must have a higher one.
    const int before = world.createObject("probe").instanceId();
    std::vector<Object*> made;
    // Twice the 16 objects destroyed above (8 with one child each), so the loop goes on well past
    // the memory they gave back.
    for (int i = 0; i < 32; ++i) {
        Object& fresh = world.createObject("fresh" + std::to_string(i));
        made.push_back(&fresh);
        EXPECT_TRUE(fresh.alive());
        EXPECT_GT(fresh.instanceId(), before);
        EXPECT_EQ(fresh.tag(), "");
        EXPECT_EQ(fresh.layer(), 0);
        EXPECT_TRUE(fresh.activeSelf());
        EXPECT_TRUE(fresh.activeInHierarchy());
        EXPECT_EQ(fresh.parent(), nullptr);
        EXPECT_EQ(fresh.childCount(), 0u);
        EXPECT_EQ(fresh.behaviourCount(), 0u);
        EXPECT_EQ(fresh.transform().localPosition(), glm::vec3(0.0f));
        // Checked after each creation: an old reference must stay absent even if a new object now
        // lies at the same address.
        for (const auto& ref : goneRefs) EXPECT_FALSE(ref);
    }
    // Each has memory of its own.
    for (std::size_t i = 0; i < made.size(); ++i) {
        // If two objects shared memory, the later one's name would have replaced the earlier
        // one's.
        EXPECT_EQ(made[i]->name(), "fresh" + std::to_string(i));
        EXPECT_EQ(std::count(made.begin(), made.end(), made[i]), 1);
    }
}

TEST_F(FrameTest, RemovedBehaviourGoesWithoutItsObject) {
    Object& o = world.createObject("o");
    Recorder& r = o.addBehaviour<Recorder>(j, "r");
    Ref<Recorder> ref(r);
    o.addBehaviour<Host>();
    j.take();
    // Called outside a frame, so the behaviour is disabled and destroyed before the call returns;
    // the object and its other behaviour stay.
    o.removeBehaviour(r);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.alive());
    EXPECT_EQ(o.getBehaviour<Recorder>(), nullptr);
    EXPECT_NE(o.getBehaviour<Host>(), nullptr);
    EXPECT_EQ(j.take(), (Lines{"r.disabled", "r.destroyed"}));
}

TEST_F(FrameTest, HookAddedWhileItsPhaseRunsIsFirstCalledNextFrame) {
    // Zero stands for not added yet, so the first hook adds the second one only once.
    engine::HookId second = 0;
    engine::HookId first = world.addHook(FrameHook::Animation, [&] {
        j.add("first");
        // Extends the hook list of the phase that is being run. The new hook must wait for the
        // next frame, which is why the first step writes only one line.
        if (second == 0) second = world.addHook(FrameHook::Animation, [&] { j.add("second"); });
    });
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"first"}));
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"first", "second"}));
    world.removeHook(first);
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"second"}));
}

TEST_F(FrameTest, HookRemovedWhileItsPhaseRunsIsNotCalledAgain) {
    engine::HookId second = 0;
    world.addHook(FrameHook::Image, [&] {
        j.add("first");
        // The id is read when the hook runs, by which time the registration below has set it. In
        // the second frame the same id is removed once more, and that changes nothing.
        world.removeHook(second);
    });
    second = world.addHook(FrameHook::Image, [&] { j.add("second"); });
    rt.step(0.1);
    rt.step(0.1);
    EXPECT_EQ(j.take(), (Lines{"first", "first"}));
}

TEST_F(FrameTest, SceneChangeKeepsOnlyRootsThatSurviveIt) {
    Object& keep = world.createObject("keep");
    // Only the root carries the flag; its child is kept because it belongs to that root.
    keep.setSurvivesSceneChange(true);
    Object& keptChild = world.createObject("keptChild", &keep);
    Object& go = world.createObject("go");
    Object& goneChild = world.createObject("goneChild", &go);
    Ref<Object> refs[] = {keep.ref(), keptChild.ref(), go.ref(), goneChild.ref()};
    world.changeScene("next");
    EXPECT_EQ(world.sceneName(), "next");
    EXPECT_TRUE(refs[0]);
    EXPECT_TRUE(refs[1]);
    EXPECT_FALSE(refs[2]);
    EXPECT_FALSE(refs[3]);
}

TEST_F(FrameTest, ApplicationEventsReachEnabledBehaviours) {
    Object& o = world.createObject("o");
    o.addBehaviour<Recorder>(j, "on");
    // Gets none of the focus and pause notices, so no line starting with "off" may appear below.
    o.addBehaviour<Recorder>(j, "off").setEnabled(false);
    int lowMemory = 0;
    engine::HookId id = world.addLowMemoryListener([&] { ++lowMemory; });
    j.take();
    world.notifyFocus(false);
    world.notifyPause(true);
    world.notifyPause(false);
    world.notifyFocus(true);
    EXPECT_EQ(j.take(), (Lines{"on.blur", "on.pause", "on.resume", "on.focus"}));
    world.notifyLowMemory();
    // The second notice comes after the removal, so the count must stay at 1.
    world.removeLowMemoryListener(id);
    world.notifyLowMemory();
    EXPECT_EQ(lowMemory, 1);
}

TEST_F(FrameTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    // Must exist before the step so that the message logged during the frame is caught.
    engine::LogCapture capture;
    Object& o = world.createObject("o");
    o.addBehaviour<Recorder>(j, "bad").onUpdateDo = [](Recorder&) {
        throw std::runtime_error("boom");
    };
    // Attached after the throwing behaviour, so its update shows that the pass went on past the
    // exception.
    o.addBehaviour<Recorder>(j, "good");
    j.take();
    rt.step(0.1);
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "good.update"), j.lines.end());
}

TEST_F(FrameTest, SteppingInsideAFrameIsAProgrammingError) {
    bool threw = false;
    world.createObject("o").addBehaviour<Recorder>(j, "r").onUpdateDo = [&](Recorder&) {
        // Caught here inside the callback, because an exception that leaves a callback is logged
        // by the frame and would not reach the test.
        try {
            rt.step(0.1);
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    rt.step(0.1);
    EXPECT_TRUE(threw);
}

TEST(Runtime, TimeScaledUnscaledAndFrameCount) {
    auto clock = std::make_unique<ManualClock>();
    // Taken before the pointer is moved: the runtime owns the clock afterwards, but the object
    // itself stays where it is.
    ManualClock& c = *clock;
    Runtime rt(std::move(clock));
    engine::Time& t = rt.time();
    rt.step(0.5);
    t.setTimeScale(0.5f);
    // Moves only the real time. The steps are given their length, so the frame times do not change
    // by these 2 seconds.
    c.advance(2.0);
    rt.step(0.5);
    EXPECT_EQ(t.frameCount(), 2);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(t.unscaledTime(), 1.0);
    // The first frame counts in full and the second at half speed: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_DOUBLE_EQ(t.time(), 0.75);
    EXPECT_DOUBLE_EQ(t.realtimeSinceStartup(), 2.0);  // real time comes from the clock

    engine::LogCapture capture;
    // A negative scale is refused: the earlier 0.5 stays and one warning is logged.
    t.setTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.5f);
    EXPECT_EQ(capture.count("time scale", engine::LogLevel::Warning), 1u);
}

// A frame that the real-time loop measured long (a busy machine) hands the updates no more
// than the maximum frame time, scaled or not, so that the next frame's work does not grow
// with it; the unscaled time stays as it passed, and a frame stepped with a given length
// keeps it.
TEST(Runtime, MeasuredFramesStepTheUpdatesByAtMostTheMaximumFrameTime) {
    struct Case {
        double frame;  // the real length of the second frame
        float scale;
        float maximum;  // 0: the default
        float delta;
    };
    const float most = engine::Time::kDefaultMaximumDeltaTime;
    // The limit applies after scaling. A frame of 0.2 s at scale 4 would give 0.8 and is cut to
    // the maximum, while 10.9 s at scale 0.5 gives the full maximum and not half of it. 0.5 s at
    // scale 0.5 stays under it with 0.25, and scale 0 gives 0.
    const Case cases[] = {
        {0.1, 1.0f, 0.0f, 0.1f},   {1.0 / 3.0, 1.0f, 0.0f, 1.0f / 3.0f},
        {10.9, 1.0f, 0.0f, most},  {10.9, 0.5f, 0.0f, most},
        {0.5, 0.5f, 0.0f, 0.25f},  {0.2, 4.0f, 0.0f, most},
        {2.0, 1.0f, 0.05f, 0.05f}, {0.5, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " s at scale " << c.scale);
        Journal journal;
        auto clock = std::make_unique<ManualClock>();
        ManualClock& manual = *clock;
        Runtime rt(std::move(clock));
        engine::Time& t = rt.time();
        t.setTimeScale(c.scale);
        if (c.maximum > 0.0f) t.setMaximumDeltaTime(c.maximum);
        std::vector<float> seen;
        rt.world().createObject("o").addBehaviour<Recorder>(journal, "r").onUpdateDo =
            [&](Recorder&) {
                seen.push_back(rt.time().deltaTime());
                // Advancing the clock during the first update makes the loop measure the second
                // frame as that long, so seen[1] is the value under test.
                if (seen.size() == 1) manual.advance(c.frame);  // the first frame takes this long
            };
        rt.run(2);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FLOAT_EQ(seen[1], c.delta);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), static_cast<float>(c.frame));

        // An explicit length passes uncut: 10.9 s at scale 0.5 gives a delta of 5.45.
        rt.step(c.frame);
        EXPECT_FLOAT_EQ(seen.back(), static_cast<float>(c.frame * c.scale)) << "a given length";
    }
}

// Advances the injected clock inside update, as real work would take time.
class Slow : public Behaviour {
public:
    // Keeps references to the clock and the list, so both must outlive the behaviour's updates.
    Slow(ManualClock& c, std::vector<float>& deltas) : c_(c), deltas_(deltas) {}

protected:
    void onUpdate() override {
        // The unscaled delta is recorded before the clock is moved, so a long frame shows up in
        // the entry after it: the advance in the second update is read in the third.
        deltas_.push_back(world().time().unscaledDeltaTime());
        if (deltas_.size() == 2) c_.advance(0.25);  // one long frame
    }

private:
    ManualClock& c_;
    std::vector<float>& deltas_;
};

TEST(Runtime, RunPacesFramesToTheTargetRateInRealTime) {
    auto clock = std::make_unique<ManualClock>();
    ManualClock& c = *clock;
    Runtime rt(std::move(clock));
    // Ten frames a second means 0.1 s per frame; a frame that took less is filled up to that
    // length.
    rt.time().setTargetFrameRate(10);
    std::vector<float> deltas;
    rt.world().createObject("o").addBehaviour<Slow>(c, deltas);
    rt.run(4);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_FLOAT_EQ(deltas[0], 0.1f);
    EXPECT_FLOAT_EQ(deltas[1], 0.1f);
    EXPECT_FLOAT_EQ(deltas[2], 0.25f);  // the long frame is not squeezed
    // The loop returns to the normal pace after the long frame and does not shorten later ones to
    // catch up.
    EXPECT_FLOAT_EQ(deltas[3], 0.1f);
    EXPECT_EQ(rt.time().frameCount(), 4);
}

TEST(Runtime, QuitEndsTheRunEarly) {
    Journal j;
    Runtime rt(std::make_unique<ManualClock>());
    rt.world().createObject("o").addBehaviour<Recorder>(j, "r").onUpdateDo = [&](Recorder&) {
        // The frame count has already gone up when updates run, so the request comes during the
        // second frame. That frame is the last, although ten were allowed.
        if (rt.time().frameCount() == 2) rt.requestQuit();
    };
    rt.run(10);
    EXPECT_EQ(rt.time().frameCount(), 2);
}

}  // namespace
