/*
 * Runs the engine's object tree and its behaviours through a live runtime and compares the
 * resulting tree, references and callback logs with worked-out expectations. The fixture builds a
 * new runtime for each test, so no object carries over. Small behaviours defined here act as
 * probes: they count or log their callbacks, follow references into a copy, or fill their memory
 * with a known byte. Creation, cloning, reparenting and destruction are checked straight after the
 * call, with no frame in between; the one test that needs an update callback steps the runtime
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace {

using engine::Behaviour;
using engine::ManualClock;
using engine::Object;
using engine::Ref;
using engine::Runtime;

class ObjectTest : public ::testing::Test {
protected:
    // `world` is a reference into the runtime, and members are built in the order they are
    // declared, so `rt` has to stay above it.
    Runtime rt{std::make_unique<ManualClock>()};
    engine::World& world = rt.world();
};

TEST_F(ObjectTest, FindByNameAndPath) {
    // ui/panel/button, ui/panel/label, ui/other/button, game (inactive), game/hero
    Object& ui = world.createObject("ui");
    Object& panel = world.createObject("panel", &ui);
    Object& button = world.createObject("button", &panel);
    Object& label = world.createObject("label", &panel);
    Object& other = world.createObject("other", &ui);
    Object& otherButton = world.createObject("button", &other);
    Object& game = world.createObject("game");
    Object& hero = world.createObject("hero", &game);
    game.setActive(false);

    // A null `found` means that the query must find nothing. `cases` searches the whole world,
    // `below` starts at `ui`.
    struct Case {
        std::string query;
        Object* found;
    };
    const std::vector<Case> cases = {
        {"ui", &ui},
        {"label", &label},
        {"button", &button},  // depth first, children in order
        {"hero", &hero},      // inactive objects are found too
        {"ui/panel/label", &label},
        {"/ui/other/button", &otherButton},
        {"ui/other", &other},
        {"panel/button", nullptr},  // a path starts at a root
        {"ui/missing", nullptr},
        {"nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(world.find(c.query), c.found);
        EXPECT_EQ(Object::find(c.query), c.found);  // the same through the current runtime
    }

    // Here a bare name is a path of one step, so "label", two levels down, is not found, although
    // the world search above finds it at any depth. The doubled slash shows that an empty step is
    // skipped.
    const std::vector<Case> below = {
        {"panel/label", &label},  {"other/button", &otherButton},
        {"panel", &panel},        {"label", nullptr},  // only direct children at each step
        {"panel//label", &label},
    };
    for (const Case& c : below) {
        SCOPED_TRACE("under ui: " + c.query);
        EXPECT_EQ(ui.findChild(c.query), c.found);
    }
}

// Both roots are called "root" and only the second has a child "b". A search that settled on the
// first match of a step without trying the next would return null for "root/b".
TEST_F(ObjectTest, FindFollowsDuplicateNamesToTheMatchingBranch) {
    Object& first = world.createObject("root");
    world.createObject("a", &first);
    Object& second = world.createObject("root");
    Object& b = world.createObject("b", &second);
    EXPECT_EQ(world.find("root/b"), &b);
    EXPECT_EQ(world.find("root"), &first);
}

TEST_F(ObjectTest, FindByTag) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b", &a);
    Object& c = world.createObject("c");
    b.setTag("Enemy");
    c.setTag("Enemy");
    a.setTag("Player");
    // `b` is reached through the first root, before the second root `c`, so it is the single
    // answer and heads the full list.
    EXPECT_EQ(world.findWithTag("Enemy"), &b);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<Object*>{&b, &c}));
    EXPECT_EQ(world.findWithTag("Player"), &a);
    EXPECT_EQ(world.findWithTag("None"), nullptr);
    EXPECT_EQ(world.findWithTag(""), nullptr);  // untagged objects are not a tag
}

// The runtime is not stepped between the destroy and the lookups, so the object must drop out of
// name and tag searches at once.
TEST_F(ObjectTest, DestroyedObjectsAreNotFound) {
    Object& a = world.createObject("gone");
    a.setTag("t");
    Object::destroy(&a);
    EXPECT_EQ(world.find("gone"), nullptr);
    EXPECT_EQ(world.findWithTag("t"), nullptr);
}

TEST_F(ObjectTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Object& p = world.createObject("p");
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});

    Object& kept = world.createObject("kept");
    kept.transform().setPosition({10, 0, 5});
    // To stay at world (10, 0, 5) the child needs new local values. The offset of 5 along world z
    // becomes (-2.5, 0, 0) under a parent yawed 90 degrees and scaled 2, and the local scale
    // becomes 0.5, since 2 * 0.5 gives the lossy scale of 1.
    kept.setParent(&p);  // keep world
    EXPECT_NEAR(glm::distance(kept.transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(kept.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(p.children(), (std::vector<Object*>{&kept}));
    EXPECT_EQ(kept.parent(), &p);

    Object& local = world.createObject("local");
    local.transform().setLocalPosition({0, 0, 1});
    local.setParent(&p, false);
    // Local values must come through untouched, so they are compared exactly; world positions pass
    // through a rotation and get a tolerance.
    EXPECT_EQ(local.transform().localPosition(), glm::vec3(0, 0, 1));
    // Parent turned 90 degrees of yaw and scaled 2: local +z lands at world +x, twice as far.
    EXPECT_NEAR(glm::distance(local.transform().position(), glm::vec3(12, 0, 0)), 0.0f, 1e-5f);

    // Keeping the world placement is the default, so leaving the parent must not move the object.
    // It joins the roots at their end.
    local.setParent(nullptr);
    EXPECT_EQ(local.parent(), nullptr);
    EXPECT_EQ(world.roots().back(), &local);
    EXPECT_NEAR(glm::distance(local.transform().position(), glm::vec3(12, 0, 0)), 0.0f, 1e-5f);
}

// `a` is already above `c`, so taking `c` as its parent would close a ring in which a walk up to
// the root never ends. The refused calls must leave the tree as it was, which the checks on `c`
// look at.
TEST_F(ObjectTest, ParentLoopsAndForeignParentsAreProgrammingErrors) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b", &a);
    Object& c = world.createObject("c", &b);
    EXPECT_THROW(a.setParent(&c), std::logic_error);
    EXPECT_THROW(a.setParent(&a), std::logic_error);
    EXPECT_EQ(c.root(), &a);
    EXPECT_EQ(c.siblingIndex(), 0u);
}

// Only the parent changes, never the object's own active flag. The behaviour is enabled when
// attached, disabled under `off` and enabled again as part of a root: one disable, two enables.
TEST_F(ObjectTest, ReparentingUnderAnInactiveObjectDisablesBehaviours) {
    struct Flag : Behaviour {
        int enables = 0, disables = 0;
        void onEnabled() override { ++enables; }
        void onDisabled() override { ++disables; }
    };
    Object& off = world.createObject("off");
    off.setActive(false);
    Object& o = world.createObject("o");
    Flag& f = o.addBehaviour<Flag>();
    o.setParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(f.disables, 1);
    o.setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(f.enables, 2);
}

// A clone takes over the `log` pointer along with `value`, so it writes to the same log from its
// first callback. An original stays silent while it is being attached, because its `log` is still
// null then.
struct Counter : engine::Cloneable<Counter> {
    int value = 0;
    std::vector<std::string>* log = nullptr;
    void onCreated() override {
        if (log) log->push_back(object().name() + ".created " + std::to_string(value));
    }
    void onEnabled() override {
        if (log) log->push_back(object().name() + ".enabled");
    }
};

// Derives from Behaviour directly instead of through Cloneable, so an object tree holding one
// cannot be instantiated.
struct NoCopy : Behaviour {};

TEST_F(ObjectTest, InstantiateCopiesTheWholeTree) {
    std::vector<std::string> log;
    Object& t = world.createObject("template");
    t.setTag("T");
    t.setLayer(5);
    t.transform().setLocalPosition({1, 2, 3});
    Counter& c = t.addBehaviour<Counter>();
    c.value = 7;
    c.log = &log;
    Object& child = world.createObject("child", &t);
    child.setActive(false);
    Counter& cc = child.addBehaviour<Counter>();
    cc.value = 8;
    cc.log = &log;
    world.createObject("grandchild", &child);
    world.createObject("second", &t);
    Object& holder = world.createObject("holder");
    log.clear();

    Object& copy = Object::instantiate(t, &holder);
    EXPECT_NE(&copy, &t);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.name(), "template");
    EXPECT_EQ(copy.tag(), "T");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.child(0)->name(), "child");
    EXPECT_EQ(copy.child(1)->name(), "second");
    EXPECT_FALSE(copy.child(0)->activeSelf());
    EXPECT_EQ(copy.findChild("child/grandchild")->name(), "grandchild");

    Counter* copied = copy.getBehaviour<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &c);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(&copied->object(), &copy);
    EXPECT_EQ(copy.child(0)->getBehaviour<Counter>()->value, 8);
    // The copies are created after the whole copy exists; the inactive child is not enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"template.created 7", "template.enabled",
                                             "child.created 8"}));

    // Changing the copy and then destroying it must leave the template alone, which shows that the
    // copy has its own behaviour and its own `value`.
    copied->value = 1;
    EXPECT_EQ(c.value, 7);
    Object::destroy(&copy);
    EXPECT_TRUE(t.alive());
    EXPECT_EQ(t.getBehaviour<Counter>(), &c);
}

// The behaviour that cannot be copied sits on the child, so the whole tree has to be looked
// through before the first object is made. The unchanged count shows that no half-built copy stays
// behind.
TEST_F(ObjectTest, InstantiateRefusesABehaviourWithoutCloneHookBeforeBuilding) {
    Object& t = world.createObject("template");
    world.createObject("child", &t).addBehaviour<NoCopy>();
    const std::size_t before = world.objectCount();
    EXPECT_THROW(world.instantiate(t), std::logic_error);
    EXPECT_EQ(world.objectCount(), before);
}

// Holds references to objects and behaviours, and follows them into a copy.
struct Pointer : engine::Cloneable<Pointer> {
    Ref<Object> target;
    Ref<Counter> counter;
    bool sawCopyAtCreation = false;
    // The copied fields still refer to the original tree when this is called. The map gives the
    // counterpart of a target inside the tree and hands back the same reference for one outside
    // it.
    void remapClone(const engine::CloneMap& map) override {
        target = map.map(target);
        counter = map.map(counter);
    }
    // On a copy this holds only if the target has been remapped and the copied children are in
    // place by the time onCreated runs.
    void onCreated() override { sawCopyAtCreation = target.get() == object().findChild("inner"); }
};

TEST_F(ObjectTest, InstantiateTurnsReferencesIntoTheTreeIntoTheCopies) {
    Object& t = world.createObject("t");
    Object& inner = world.createObject("inner", &t);
    Counter& counter = inner.addBehaviour<Counter>();
    Object& outside = world.createObject("outside");
    Pointer& toInner = t.addBehaviour<Pointer>();
    toInner.target = &inner;
    toInner.counter = &counter;
    // This one aims outside the tree and leaves `counter` null, so remapping must also cope with
    // an empty reference.
    Pointer& toOutside = inner.addBehaviour<Pointer>();
    toOutside.target = &outside;

    Object& copy = world.instantiate(t);
    Object* copiedInner = copy.findChild("inner");
    auto pointers = copy.getBehaviours<Pointer>();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0]->target.get(), copiedInner);
    EXPECT_EQ(pointers[0]->counter.get(), copiedInner->getBehaviour<Counter>());
    // The references have followed before the copies are created.
    EXPECT_TRUE(pointers[0]->sawCopyAtCreation);
    // References outside the copied tree stay.
    EXPECT_EQ(copiedInner->getBehaviour<Pointer>()->target.get(), &outside);
    EXPECT_EQ(toInner.target.get(), &inner);
}

// The copy hangs under `a`, itself part of the tree being copied. If children were read after the
// copy was attached, it would meet itself below `a`. Instead t, a and b become six objects, and no
// "t" appears under the copied `a`.
TEST_F(ObjectTest, InstantiateIntoItsOwnTreeCopiesTheTreeAsItWas) {
    Object& t = world.createObject("t");
    Object& a = world.createObject("a", &t);
    world.createObject("b", &a);
    Object& copy = world.instantiate(t, &a);
    EXPECT_EQ(copy.parent(), &a);
    EXPECT_EQ(copy.childCount(), 1u);
    EXPECT_NE(copy.findChild("a/b"), nullptr);
    EXPECT_EQ(copy.findChild("a/t"), nullptr);
    EXPECT_EQ(world.objectCount(), 6u);
}

TEST_F(ObjectTest, BehavioursByType) {
    struct Base : Behaviour {};
    struct Derived : Base {};
    Object& o = world.createObject("o");
    EXPECT_EQ(o.getBehaviour<Base>(), nullptr);
    Derived& d = o.addBehaviour<Derived>();
    Base& b = o.addBehaviour<Base>();
    EXPECT_EQ(o.getBehaviour<Base>(), &d);  // the first attached that is one
    EXPECT_EQ(o.getBehaviours<Base>(), (std::vector<Base*>{&d, &b}));
    // A Derived is already there, so nothing is added and the count below is still 2.
    EXPECT_EQ(&o.getOrAddBehaviour<Derived>(), &d);
    Object& child = world.createObject("child", &o);
    NoCopy& n = child.addBehaviour<NoCopy>();
    EXPECT_EQ(o.getBehaviourInChildren<NoCopy>(), &n);
    EXPECT_EQ(o.behaviourCount(), 2u);
    // Only the object itself is looked at: the child's NoCopy does not count, so a new one is
    // attached and the count goes from 2 to 3.
    NoCopy& added = o.getOrAddBehaviour<NoCopy>();
    EXPECT_EQ(&added, o.getBehaviour<NoCopy>());
    EXPECT_EQ(o.behaviourCount(), 3u);
}

// The behaviour destroys its own object in the middle of an update and then still calls through
// object(). The object must therefore stay reachable until the callback returns, yet refuse new
// behaviours.
TEST_F(ObjectTest, AddingToADestroyedObjectIsAProgrammingError) {
    struct Kills : Behaviour {
        void onUpdate() override {
            Object::destroyImmediate(&object());
            EXPECT_THROW(object().addBehaviour<NoCopy>(), std::logic_error);
        }
    };
    world.createObject("o").addBehaviour<Kills>();
    rt.step(0.1);
}

// Tells what happens to it by its number; one with a `spawn` adds a behaviour of that number
// to its own object while it is being created, as a component's set-up adds the parts it
// needs.
struct Logged : Behaviour {
    // `adds` defaults to 0, so a behaviour added by another adds none itself and the nesting stops
    // after one level.
    Logged(int number, std::vector<std::string>* to, int adds = 0)
        : id(number), spawn(adds), log(to) {}
    int id;
    int spawn;
    std::vector<std::string>* log;
    // The added behaviour is created and enabled inside this call, before this one is enabled.
    // With id 2 and spawn 12 the log reads created 2, created 12, enabled 12, enabled 2.
    void onCreated() override {
        log->push_back("created " + std::to_string(id));
        if (spawn != 0) object().addBehaviour<Logged>(spawn, log);
    }
    void onEnabled() override { log->push_back("enabled " + std::to_string(id)); }
    void onDisabled() override { log->push_back("disabled " + std::to_string(id)); }
    void onDestroyed() override { log->push_back("destroyed " + std::to_string(id)); }
};

// The cast is unchecked, so the object may hold nothing but Logged behaviours.
std::vector<int> idsOf(const Object& o) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < o.behaviourCount(); ++i)
        ids.push_back(static_cast<Logged*>(o.behaviour(i))->id);
    return ids;
}

TEST_F(ObjectTest, BehavioursKeepTheirOrderAndCallbacksHoweverManyAnObjectHolds) {
    struct Case {
        const char* what;
        int count;        // behaviours added one after another: 1, 2, ...
        int spawner;      // the one of them that adds 10 + its number while created (0: none)
        // May name a spawned behaviour too. In the third case 1 adds 11 right behind itself, then
        // 2, 3 and 4 follow, and taking 11 out leaves 1, 2, 3, 4.
        int removed;      // the one removed afterwards (0: none)
        std::vector<int> order;          // the object's behaviours, in order, at the end
        std::vector<std::string> built;  // the callbacks while they were added
    };
    const std::vector<Case> cases = {
        {"one", 1, 0, 0, {1}, {"created 1", "enabled 1"}},
        {"two, the second adding a third while created", 2, 2, 1, {2, 12},
         {"created 1", "enabled 1", "created 2", "created 12", "enabled 12", "enabled 2"}},
        {"the first adding one while created, then more", 4, 1, 11, {1, 2, 3, 4},
         {"created 1", "created 11", "enabled 11", "enabled 1", "created 2", "enabled 2",
          "created 3", "enabled 3", "created 4", "enabled 4"}},
        {"five, the middle one gone", 5, 0, 3, {1, 2, 4, 5},
         {"created 1", "enabled 1", "created 2", "enabled 2", "created 3", "enabled 3",
          "created 4", "enabled 4", "created 5", "enabled 5"}},
        {"six, the fourth adding one, the last gone", 6, 4, 6, {1, 2, 3, 4, 14, 5},
         {"created 1", "enabled 1", "created 2", "enabled 2", "created 3", "enabled 3",
          "created 4", "created 14", "enabled 14", "enabled 4", "created 5", "enabled 5",
          "created 6", "enabled 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The behaviours keep a pointer to this log and write to it when they end, so the object
        // has to be destroyed before the round is over.
        std::vector<std::string> log;
        Object& o = world.createObject("o");
        std::vector<Ref<Behaviour>> refs;
        for (int id = 1; id <= c.count; ++id)
            refs.push_back(o.addBehaviour<Logged>(id, &log, id == c.spawner ? 10 + id : 0).ref());
        EXPECT_EQ(log, c.built);
        if (c.removed != 0) {
            // The count is read anew on each pass, which keeps the index in range after a removal.
            // Numbers are unique within an object, so there is one match at most.
            for (std::size_t i = 0; i < o.behaviourCount(); ++i)
                if (static_cast<Logged*>(o.behaviour(i))->id == c.removed)
                    o.removeBehaviour(*o.behaviour(i));
        }
        EXPECT_EQ(idsOf(o), c.order);
        EXPECT_EQ(o.getBehaviours<Logged>().size(), c.order.size());
        // The object's end reaches each behaviour left, in the order it holds them.
        log.clear();
        std::vector<std::string> ending;
        // Disabling and destroying come in pairs, one behaviour at a time. For {2, 12} that is
        // disabled 2, destroyed 2, disabled 12, destroyed 12.
        for (int id : c.order) {
            ending.push_back("disabled " + std::to_string(id));
            ending.push_back("destroyed " + std::to_string(id));
        }
        Object::destroy(&o);
        EXPECT_EQ(log, ending);
        // The references were taken while the behaviours lived, and must read as null both for the
        // one removed earlier and for those that ended with the object.
        for (const auto& r : refs) EXPECT_FALSE(r.get());
    }
}

// A behaviour with `Bytes` of its own, each of them its tag.
template <std::size_t Bytes>
struct Sized : Behaviour {
    explicit Sized(unsigned char tag) { std::fill(std::begin(bytes), std::end(bytes), tag); }
    bool intact(unsigned char tag) const {
        return std::all_of(std::begin(bytes), std::end(bytes),
                           [tag](unsigned char b) { return b == tag; });
    }
    unsigned char bytes[Bytes];
};

TEST_F(ObjectTest, BehavioursOfEverySizeKeepTheirOwnMemory) {
    // Small ones, ones as large as a character's body, and ones past the largest the pools
    // hold, made, partly destroyed and made again among one another.
    struct Made {
        Ref<Behaviour> ref;
        unsigned char tag;
        // The list mixes behaviours of different sizes, so each entry carries a check made for its
        // own type. Called with a behaviour of another size, the cast inside would be invalid.
        std::function<bool(const Behaviour&, unsigned char)> intact;
    };
    std::vector<Made> made;
    // The 180 + 60 behaviours get the tags 1 to 240, which are distinct and fit an unsigned char.
    // Past 255 they would wrap and repeat, and one behaviour overwriting another could go
    // unnoticed.
    unsigned char next = 1;
    auto make = [&](Object& o, int kind) {
        const unsigned char tag = next++;
        // The pointer passed in is null and never read; it only lets the compiler deduce N.
        auto add = [&]<std::size_t N>(Sized<N>*) {
            made.push_back({o.addBehaviour<Sized<N>>(tag).ref(), tag,
                            [](const Behaviour& b, unsigned char t) {
                                return static_cast<const Sized<N>&>(b).intact(t);
                            }});
        };
        switch (kind % 6) {
            case 0: add(static_cast<Sized<24>*>(nullptr)); break;
            case 1: add(static_cast<Sized<500>*>(nullptr)); break;
            case 2: add(static_cast<Sized<520>*>(nullptr)); break;
            case 3: add(static_cast<Sized<1500>*>(nullptr)); break;
            case 4: add(static_cast<Sized<1990>*>(nullptr)); break;
            default: add(static_cast<Sized<2100>*>(nullptr)); break;
        }
    };
    std::vector<Object*> objects;
    for (int i = 0; i < 180; ++i) {
        objects.push_back(&world.createObject("o" + std::to_string(i)));
        make(*objects.back(), i);
    }
    // Steps of three hit kinds 0 and 3 only, so 60 behaviours of 24 and 1500 bytes go, from among
    // others that live on.
    for (std::size_t i = 0; i < objects.size(); i += 3) Object::destroy(objects[i]);
    // `i * 5` modulo 6 runs through 0, 5, 4, 3, 2, 1, so the new behaviours are ten of each size,
    // made in another order than the first round's.
    for (int i = 0; i < 60; ++i) make(world.createObject("again"), i * 5);
    std::size_t alive = 0;
    for (const Made& m : made) {
        // A destroyed behaviour gives null and is passed over; the count at the end catches a
        // living one lost in the same way.
        const Behaviour* b = m.ref.get();
        if (b == nullptr) continue;
        ++alive;
        EXPECT_TRUE(m.intact(*b, m.tag)) << "behaviour tagged " << int(m.tag);
    }
    EXPECT_EQ(alive, 180u - 60u + 60u);
}

}  // namespace
