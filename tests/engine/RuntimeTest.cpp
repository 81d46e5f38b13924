/*
 * Checks how long things live under a Runtime: singletons made on demand, objects in its world,
 * and handles to both objects and routines. The destructors and end callbacks of the helper types
 * push strings into one shared log, and a test compares that log with the exact order it expects
 * once a Runtime has left its scope. The log outlives every test, so a test that reads it clears
 * it first. Runtimes are kept in scopes that don't overlap, because making a second one while the
 * first lives throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace {

using engine::ManualClock;
using engine::Runtime;

std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

struct First {
    int value = 1;
    ~First() { events().push_back("~First"); }
};
struct Second {
    explicit Second(std::string n = "second") : name(std::move(n)) {}
    std::string name;
    ~Second() { events().push_back("~Second"); }
};
// Made on first use of another singleton's constructor: it must outlive that one.
struct Dependency {
    ~Dependency() { events().push_back("~Dependency"); }
};
struct Dependent {
    Dependent() { Runtime::current().singleton<Dependency>(); }
    ~Dependent() { events().push_back("~Dependent"); }
};

// A behaviour whose last callback uses a singleton while the runtime ends.
struct UsesSingletonAtEnd : engine::Behaviour {
    void onDestroyed() override {
        events().push_back("onDestroyed sees " +
                           std::to_string(Runtime::current().singleton<First>().value));
    }
};

TEST(Runtime, SingletonsAreMadeOnceAndResetOnRequest) {
    Runtime rt(std::make_unique<ManualClock>());
    EXPECT_EQ(rt.find<First>(), nullptr);
    First& a = rt.singleton<First>();
    a.value = 5;
    EXPECT_EQ(&rt.singleton<First>(), &a);
    EXPECT_EQ(rt.find<First>()->value, 5);

    Second& s = rt.emplace<Second>("named");
    EXPECT_EQ(s.name, "named");
    EXPECT_THROW(rt.emplace<Second>(), std::logic_error);

    // Entries left by earlier tests or by the lines above would break the exact comparison that
    // follows.
    events().clear();
    rt.reset<First>();
    EXPECT_EQ(events(), (std::vector<std::string>{"~First"}));
    EXPECT_EQ(rt.find<First>(), nullptr);
    EXPECT_EQ(rt.singleton<First>().value, 1);  // a fresh one
    rt.reset<Dependency>();                     // none: nothing happens
}

TEST(Runtime, EndingTearsDownTheWorldThenSingletonsInReverseOrder) {
    events().clear();
    {
        Runtime rt(std::make_unique<ManualClock>());
        // The value 3 differs from the default 1, so the log line "sees 3" proves that the
        // callback met this instance and not a fresh one.
        rt.singleton<First>().value = 3;
        rt.singleton<Second>();
        // Dependency is completed inside Dependent's constructor, so the order of completion is
        // First, Second, Dependency, Dependent, and the expected log is that order reversed.
        rt.singleton<Dependent>();
        rt.world().createObject("o").addBehaviour<UsesSingletonAtEnd>();
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"onDestroyed sees 3", "~Dependent", "~Dependency",
                                                  "~Second", "~First"}));
}

struct Litter : engine::Behaviour {
    void onDestroyed() override { events().push_back("litter gone"); }
};
// Leaves a new root object behind while it goes.
struct Litters : engine::Behaviour {
    void onDestroyed() override {
        world().createObject("litter").addBehaviour<Litter>();
        events().push_back("littered");
    }
};

TEST(Runtime, ObjectsMadeWhileTheWorldEndsGoToo) {
    events().clear();
    {
        Runtime rt(std::make_unique<ManualClock>());
        rt.world().createObject("o").addBehaviour<Litters>();
        rt.world().createObject("p").addBehaviour<Litters>();
    }
    // Both "littered" entries come before either "litter gone": an object made during the teardown
    // goes after the objects that were already there.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"littered", "littered", "litter gone", "litter gone"}));
}

TEST(Runtime, EveryRuntimeStartsFresh) {
    {
        Runtime rt(std::make_unique<ManualClock>());
        rt.singleton<First>().value = 9;
        rt.world().createObject("left over");
        rt.step(0.1);
    }
    Runtime rt(std::make_unique<ManualClock>());
    EXPECT_EQ(rt.singleton<First>().value, 1);
    EXPECT_EQ(rt.world().find("left over"), nullptr);
    EXPECT_EQ(rt.time().frameCount(), 0);
    EXPECT_EQ(&Runtime::current(), &rt);
}

TEST(Runtime, OnlyOneAtATime) {
    // This holds only if every earlier test has let its runtime end.
    EXPECT_EQ(Runtime::tryCurrent(), nullptr);
    EXPECT_THROW(Runtime::current(), std::logic_error);
    Runtime rt(std::make_unique<ManualClock>());
    EXPECT_THROW(Runtime second(std::make_unique<ManualClock>()), std::logic_error);
    // The failed construction must leave the first runtime registered as the current one.
    EXPECT_EQ(&Runtime::current(), &rt);
}

TEST(Runtime, HandlesFromAnEndedRuntimeReadAbsent) {
    // Declared outside the inner scope so that both handles outlive the runtime they came from.
    engine::Ref<engine::Object> object;
    engine::RoutineHandle routine;
    {
        Runtime rt(std::make_unique<ManualClock>());
        engine::Object& o = rt.world().createObject("o");
        object = o.ref();
        // No step is taken, so the routine is still waiting when the runtime ends. The lambda
        // captures nothing, so the coroutine needs nothing from it after it is gone.
        auto body = []() -> engine::Routine { co_await engine::waitSeconds(10.0f); };
        routine = o.addBehaviour<UsesSingletonAtEnd>().startRoutine(body());
        ASSERT_TRUE(routine.running());
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(routine.running());
    Runtime next(std::make_unique<ManualClock>());
    engine::Object& reused = next.world().createObject("reused");  // may take the same slot
    // A new object in a reused slot must not bring the old handle back to life.
    EXPECT_FALSE(object);
    EXPECT_TRUE(reused.ref());
    EXPECT_FALSE(routine.running());
}

}  // namespace
