/*
 * Starts coroutine routines on a host behaviour, steps a runtime by hand on a manual clock, and
 * checks in which frame and phase a routine resumes, ends and gives up its coroutine frame. Env
 * bundles the runtime, one object and its Host, whose hooks let a test act from inside the update
 * or the late update. The routines take references to locals of the test, so those locals must
 * outlive the coroutine frames that use them. Results come back through flags, logs and shared
 * pointers held in the frames, read between steps. No time passes except through step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using engine::AsyncOperation;
using engine::Behaviour;
using engine::ManualClock;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::Runtime;

// Lets a test run a lambda inside a chosen phase of the frame; an empty hook does nothing.
class Host : public Behaviour {
public:
    std::function<void()> onUpdateDo;
    std::function<void()> onLateDo;

protected:
    // The actions are called through copies, so that one may clear or replace itself.
    void onUpdate() override {
        if (auto action = onUpdateDo) action();
    }
    void onLateUpdate() override {
        if (auto action = onLateDo) action();
    }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // The flag is written when the frame dies, which may be as late as the end of the runtime, so
    // it must outlive the Env.
    bool* gone;
    explicit FrameGuard(bool* g) : gone(g) {}
    // A copy would set the flag on its own destruction, while the frame is still alive.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { *gone = true; }
};

class Operation : public AsyncOperation {
public:
    // Set by hand from the test, which thereby picks the frame in which the operation counts as
    // done.
    bool done = false;
    bool isDone() const override { return done; }
};

// A runtime with one host behaviour; each case of a table gets its own.
struct Env {
    // Members are initialised in the order of declaration, and the two references below come out
    // of rt, so it has to stay first. Once a test destroys the object or the behaviour, the
    // matching reference dangles and only rt may still be used.
    Runtime rt{std::make_unique<ManualClock>()};
    Object& object = rt.world().createObject("host");
    Host& host = object.addBehaviour<Host>();

    // Steps frames of `dt` until `flag` is set; the frame it was set in, or -1.
    std::int64_t frameWhen(const bool& flag, double dt = 0.1, int limit = 100) {
        // The flag is a reference and is read again before each step, so stepping stops right
        // after the frame that set it. A flag already set costs no step and gives the current
        // frame.
        for (int i = 0; i < limit && !flag; ++i) rt.step(dt);
        return flag ? rt.time().frameCount() : -1;
    }
};

// The coroutine frame keeps only the reference, so the bool must live until the routine has ended
// or been stopped.
Routine nextFrameThenSet(bool& flag) {
    co_await engine::nextFrame();
    flag = true;
}

Routine secondsThenSet(float seconds, bool& flag) {
    co_await engine::waitSeconds(seconds);
    flag = true;
}

Routine endOfFrameThenSet(bool& flag) {
    co_await engine::endOfFrame();
    flag = true;
}

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    Env env;
    std::vector<int> steps;
    // What the routine needs is passed as parameters, which are kept in the coroutine frame.
    // Captures would stay in the lambda object, and the frame would merely point to it.
    auto body = [](std::vector<int>& s) -> Routine {
        s.push_back(1);
        co_await engine::nextFrame();
        s.push_back(2);
    };
    // The part before the first co_await has run by the time startRoutine returns, so the 1 is
    // there before any step.
    RoutineHandle h = env.host.startRoutine(body(steps));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_TRUE(h.running());
    env.rt.step(0.1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(h.running());
}

TEST(Routine, WithoutWaitsItEndsInsideStart) {
    Env env;
    bool ran = false;
    auto body = [](bool& r) -> Routine {
        r = true;
        co_return;
    };
    RoutineHandle h = env.host.startRoutine(body(ran));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(env.rt.world().routines().count(), 0u);
}

TEST(Routine, NextFrameResumesInTheFollowingFrameOnly) {
    Env env;
    bool fromOutside = false;
    env.host.startRoutine(nextFrameThenSet(fromOutside));  // between frames: frame 1
    EXPECT_EQ(env.frameWhen(fromOutside), 1);

    bool fromUpdate = false;
    env.host.onUpdateDo = [&] {
        // Cleared first, so that the updates of later frames do not start further routines.
        env.host.onUpdateDo = nullptr;
        env.host.startRoutine(nextFrameThenSet(fromUpdate));
    };
    env.rt.step(0.1);  // frame 2 starts it in its update phase
    // A routine started in the update must not be picked up later in the same frame, although it
    // asks only for the next one.
    EXPECT_FALSE(fromUpdate);
    EXPECT_EQ(env.frameWhen(fromUpdate), 3);
}

TEST(Routine, SecondsCountScaledTime) {
    struct Case {
        float scale;
        double dt;
        float seconds;
        std::int64_t frame;  // the frame it resumes in; started before frame 1
    };
    // A frame adds dt times scale: 0.5 at scale 0.5 adds 0.25, so one second is reached in frame
    // 4, while steps of 0.4 give 0.4, 0.8, 1.2 and so frame 3. In the row with 0.3f, the float
    // widened to double is about 0.30000001, slightly more than three times 0.1, so a bare
    // comparison in double would resume only in frame 4.
    const Case cases[] = {
        {1.0f, 0.5, 1.0f, 2},
        {0.5f, 0.5, 1.0f, 4},  // slowed time lengthens the wait
        {2.0f, 0.5, 1.0f, 1},
        {1.0f, 0.1, 0.3f, 3},   // three frames of 0.1 reach 0.3 despite rounding
        {1.0f, 0.4, 1.0f, 3},   // the first frame at or past the time
        {1.0f, 0.1, 0.0f, 1},   // no time still waits for the next frame
        {0.0f, 0.1, 0.5f, -1},  // a stopped clock never gets there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " dt " << c.dt << " wait " << c.seconds);
        Env env;
        env.rt.time().setTimeScale(c.scale);
        bool done = false;
        env.host.startRoutine(secondsThenSet(c.seconds, done));
        // The limit of 20 steps ends the case with the stopped clock, which then yields -1; the
        // slowest of the others needs 4.
        EXPECT_EQ(env.frameWhen(done, c.dt, 20), c.frame);
    }
}

TEST(Routine, EndOfFrameResumesAfterLateUpdate) {
    struct Case {
        const char* startedIn;
        std::int64_t frame;
    };
    const Case cases[] = {
        {"between frames", 1}, {"update", 1}, {"late update", 1}, {"end of frame", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedIn);
        Env env;
        bool done = false;
        bool lateRan = false;
        // The late update hook looks at this string in each frame, so it decides there whether to
        // start the routine.
        std::string where = c.startedIn;
        auto start = [&] { env.host.startRoutine(endOfFrameThenSet(done)); };
        env.host.onLateDo = [&] {
            lateRan = true;
            EXPECT_FALSE(done);  // never before the late update
            if (where == "late update") start();
        };
        if (where == "between frames") start();
        if (where == "update")
            env.host.onUpdateDo = [&] {
                env.host.onUpdateDo = nullptr;
                start();
            };
        // The starter itself resumes at the end of frame 1 and starts the second routine there.
        // That one must wait for the end of frame 2, so the late update of frame 2 still has to
        // find done unset.
        if (where == "end of frame") {
            auto starter = [](Env& e, bool& d) -> Routine {
                co_await engine::endOfFrame();
                e.host.startRoutine(endOfFrameThenSet(d));
            };
            env.host.startRoutine(starter(env, done));
        }
        EXPECT_EQ(env.frameWhen(done), c.frame);
        // Shows that the hook ran, as otherwise its check of the order would have passed without
        // being made.
        EXPECT_TRUE(lateRan);
        where.clear();
    }
}

TEST(Routine, OperationResumesInTheFirstFrameItIsDone) {
    Env env;
    auto op = std::make_shared<Operation>();
    bool byRef = false;
    bool byShared = false;
    // Waiting by reference keeps no share of the operation; here op in the test keeps it alive.
    // The variant below holds a share in its own frame.
    auto waitRef = [](Operation& o, bool& f) -> Routine {
        co_await o;
        f = true;
    };
    auto waitShared = [](std::shared_ptr<Operation> o, bool& f) -> Routine {
        co_await o;
        f = true;
    };
    env.host.startRoutine(waitRef(*op, byRef));
    env.host.startRoutine(waitShared(op, byShared));
    env.rt.step(0.1);
    env.rt.step(0.1);
    EXPECT_FALSE(byRef);
    env.host.onUpdateDo = [&] {
        // Two frames have passed, so the next update sees a frame count of 3: the count has
        // already moved on when the update runs.
        if (env.rt.time().frameCount() == 3) op->done = true;
    };
    EXPECT_EQ(env.frameWhen(byRef), 3);  // done in frame 3's update: resumes in frame 3
    EXPECT_TRUE(byShared);
}

TEST(Routine, NestedRoutineResumesItsOuterInTheFrameItEnds) {
    Env env;
    std::vector<std::string> log;
    auto inner = [](Env& e, std::vector<std::string>& l) -> Routine {
        l.push_back("inner.begin@" + std::to_string(e.rt.time().frameCount()));
        // With steps of 0.1 the time goes 0.1, 0.2, 0.3, so 0.25 is first passed in frame 3.
        co_await engine::waitSeconds(0.25f);
        l.push_back("inner.end@" + std::to_string(e.rt.time().frameCount()));
    };
    auto quick = [](std::vector<std::string>& l) -> Routine {
        l.push_back("quick");
        co_return;
    };
    // The body reaches quick and inner through the captures of this lambda, so the lambda object
    // must outlive the routine, not just the call that creates it.
    auto outer = [&](Env& e, std::vector<std::string>& l) -> Routine {
        l.push_back("outer.begin");
        co_await quick(l);  // never waits: the outer goes straight on
        l.push_back("outer.afterQuick");
        co_await inner(e, l);
        l.push_back("outer.after@" + std::to_string(e.rt.time().frameCount()));
    };
    RoutineHandle h = env.host.startRoutine(outer(env, log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer.begin", "quick", "outer.afterQuick",
                                             "inner.begin@0"}));
    // One step more than needed: an outer routine resumed a frame late would log outer.after@4 and
    // fail the comparison.
    for (int i = 0; i < 4; ++i) env.rt.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer.begin", "quick", "outer.afterQuick",
                                             "inner.begin@0", "inner.end@3", "outer.after@3"}));
    EXPECT_FALSE(h.running());
}

TEST(Routine, ExceptionFromANestedRoutineReachesItsOuter) {
    Env env;
    std::string caught;
    auto failing = []() -> Routine {
        // The wait puts the throw into a resumption by the runtime, when startRoutine has long
        // returned. The exception must therefore travel through the co_await of the outer routine.
        co_await engine::nextFrame();
        throw std::runtime_error("inner failed");
    };
    auto outer = [&](std::string& c) -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            c = e.what();
        }
    };
    env.host.startRoutine(outer(caught));
    env.rt.step(0.1);
    EXPECT_EQ(caught, "inner failed");
}

TEST(Routine, ExceptionEndingARoutineIsLogged) {
    Env env;
    // Has to exist before the step in which the routine throws, so that the message is captured.
    engine::LogCapture capture;
    auto failing = []() -> Routine {
        co_await engine::nextFrame();
        throw std::runtime_error("routine broke");
    };
    RoutineHandle h = env.host.startRoutine(failing());
    env.rt.step(0.1);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(capture.count("routine broke", engine::LogLevel::Error), 1u);
}

TEST(Routine, EndsWithItsHost) {
    struct Case {
        const char* how;
        std::function<void(Env&)> end;
    };
    const Case cases[] = {
        {"host object destroyed", [](Env& e) { Object::destroy(&e.object); }},
        {"host behaviour destroyed", [](Env& e) { e.rt.world().destroy(&e.host); }},
        {"host destroyed in a frame",
         [](Env& e) {
             // Here the destruction is requested in the middle of a frame, so the whole frame is
             // stepped before the test looks at the result.
             e.host.onUpdateDo = [&e] { Object::destroy(&e.object); };
             e.rt.step(0.1);
         }},
        {"stopped", [](Env& e) { e.host.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Env env;
        bool frameGone = false;
        bool resumed = false;
        auto body = [](bool* gone, bool& r) -> Routine {
            FrameGuard guard(gone);
            co_await engine::waitSeconds(1.0f);
            r = true;
        };
        RoutineHandle h = env.host.startRoutine(body(&frameGone, resumed));
        ASSERT_TRUE(h.running());
        // Apart from the case that steps a frame itself, no time passes in here, so the coroutine
        // frame must be gone as soon as the call returns.
        c.end(env);
        EXPECT_TRUE(frameGone);
        EXPECT_FALSE(h.running());
        // Twenty steps of 0.1 make two seconds, well past the wait of one second, so a wait left
        // behind would have shown itself.
        for (int i = 0; i < 20; ++i) env.rt.step(0.1);
        EXPECT_FALSE(resumed);
    }
}

TEST(Routine, NestedFramesGoWithTheirHost) {
    // Declared outside the block because the guards in the coroutine frames write to them, at the
    // latest when Env is destroyed.
    bool innerGone = false;
    bool outerGone = false;
    {
        Env env;
        auto inner = [](bool* gone) -> Routine {
            FrameGuard guard(gone);
            co_await engine::nextFrame();
            co_await engine::waitSeconds(100.0f);
        };
        auto outer = [&](bool* gone) -> Routine {
            FrameGuard guard(gone);
            co_await inner(&innerGone);
        };
        env.host.startRoutine(outer(&outerGone));
        // Brings the inner routine to its second wait, so the destruction meets a nested pair that
        // has already been resumed once.
        env.rt.step(0.1);
        Object::destroy(&env.object);
        EXPECT_TRUE(innerGone);
        EXPECT_TRUE(outerGone);
    }
}

TEST(Routine, AWaitingRoutineGoesWhenTheRuntimeEnds) {
    bool gone = false;
    {
        Env env;
        auto body = [](bool* g) -> Routine {
            FrameGuard guard(g);
            co_await engine::endOfFrame();
            co_await engine::waitSeconds(100.0f);
        };
        env.host.startRoutine(body(&gone));
        env.rt.step(0.1);
        // The routine has passed its first wait and sits in the long one, so only the end of the
        // runtime can account for the flag being set below.
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(Routine, StoppingOneLeavesTheOthersAndStopsItselfSafely) {
    Env env;
    bool aResumed = false;
    bool bResumed = false;
    RoutineHandle a = env.host.startRoutine(nextFrameThenSet(aResumed));
    env.host.startRoutine(nextFrameThenSet(bResumed));
    // Stopped before any step, so it must not resume although its frame is about to come; the
    // routine started beside it must.
    env.host.stopRoutine(a);
    env.rt.step(0.1);
    EXPECT_FALSE(aResumed);
    EXPECT_TRUE(bResumed);

    // A routine that stops itself, or destroys its own host, finishes its step and goes.
    bool afterStop = false;
    // The routine needs its own handle, which exists only after startRoutine returns. It takes a
    // reference and reads it after its first wait, when the assignment has been made.
    RoutineHandle self;
    auto selfStopping = [](Env& e, RoutineHandle& me, bool& after) -> Routine {
        co_await engine::nextFrame();
        // Stopping does not cut off the running step: the next line still executes, and the
        // routine goes when it suspends at the following co_await.
        e.host.stopRoutine(me);
        after = true;
        co_await engine::nextFrame();
        after = false;  // never reached
    };
    self = env.host.startRoutine(selfStopping(env, self, afterStop));
    env.rt.step(0.1);
    // A routine that had survived its own stop would resume here and set the flag back to false.
    env.rt.step(0.1);
    EXPECT_TRUE(afterStop);
    EXPECT_FALSE(self.running());

    bool stepDone = false;
    auto killsHost = [](Env& e, bool& done) -> Routine {
        // Runs inside startRoutine, before the first wait, so the host disappears while its own
        // call is still in progress. The handle returned must then report a routine that is not
        // running. The references in env dangle from here on.
        Object::destroyImmediate(&e.object);
        done = true;
        co_await engine::nextFrame();
        done = false;
    };
    RoutineHandle k = env.host.startRoutine(killsHost(env, stepDone));
    EXPECT_TRUE(stepDone);
    EXPECT_FALSE(k.running());
}

// Routines resumed in one phase that end, start others or stop others: each that ends goes
// at once with its frame (its parameters with it), whatever the list of routines went through
// meanwhile, and those still waiting resume in the next frame.
TEST(Routine, RoutinesEndingInAPhaseGoWhateverTheOthersStartOrStop) {
    // Shared by all the cases, so later ones work on a list of routines that earlier ones have
    // filled and emptied. Each case must therefore end with a count of 0.
    Env env;
    enum Act { End, StartEndingOne, StartWaitingOne, StopTheNext, StopAnEnded };
    struct Case {
        const char* what;
        std::vector<Act> acts;  // one routine each, started in this order
    };
    const std::vector<Case> cases = {
        {"each ends", {End, End, End}},
        {"one starts a routine that ends at once", {StartEndingOne, End, StartEndingOne}},
        {"one starts a routine that waits", {End, StartWaitingOne, End}},
        {"one stops the next before it resumes", {StopTheNext, End, End}},
        {"one stops a routine that ended", {End, StopAnEnded, StartWaitingOne, StopTheNext, End}},
    };
    using Life = std::shared_ptr<int>;
    // The parameter has no name but is still kept in the coroutine frame, so the shared int lives
    // as long as that frame and a weak pointer tells when it is gone.
    auto waiting = [](Life) -> Routine { co_await engine::nextFrame(); };
    auto ending = [](Life) -> Routine { co_return; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t n = c.acts.size();
        // Each routine's frame, then the frame of the one it starts, gone once expired.
        std::vector<std::weak_ptr<int>> frames(2 * n);
        // Sized in advance, since the bodies hold a reference to the vector. They index it only
        // after their first wait, when the loop below has filled all the handles.
        std::vector<RoutineHandle> handles(n);
        auto body = [](Env& e, Act act, std::size_t i, std::vector<RoutineHandle>& hs, Life,
                       Life started, decltype(waiting) w, decltype(ending) en) -> Routine {
            co_await engine::nextFrame();
            switch (act) {
                case StartEndingOne:
                    // Moved on, so the new routine's frame becomes the sole owner and its end can
                    // be told apart from that of the routine starting it.
                    e.host.startRoutine(en(std::move(started)));
                    break;
                case StartWaitingOne:
                    e.host.startRoutine(w(std::move(started)));
                    break;
                case StopTheNext:
                    // Needs a routine after this one, so a case must not put StopTheNext last.
                    e.host.stopRoutine(hs[i + 1]);
                    break;
                case StopAnEnded:
                    // Counts on routine 0 having ended earlier in the same phase, so its handle is
                    // already stale when it is stopped.
                    e.host.stopRoutine(hs[0]);
                    break;
                case End:
                    break;
            }
        };
        for (std::size_t i = 0; i < n; ++i) {
            Life own = std::make_shared<int>(0);
            Life started = std::make_shared<int>(0);
            // The weak pointers are taken before the shared ones are moved into the routine. After
            // that the test holds no share, and expiry depends on the coroutine frames alone.
            frames[i] = own;
            frames[n + i] = started;
            handles[i] = env.host.startRoutine(body(env, c.acts[i], i, handles, std::move(own),
                                                    std::move(started), waiting, ending));
        }
        env.rt.step(0.1);
        std::size_t left = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Holds for the stopped routines too, which never got past their first wait.
            EXPECT_TRUE(frames[i].expired()) << "routine " << i;
            EXPECT_FALSE(handles[i].running()) << "routine " << i;
            const bool startsWaiting = c.acts[i] == StartWaitingOne;
            // Where nothing was started, the second int went with the frame of routine i; where an
            // ending one was started, it went with that. Only a waiting one keeps it for another
            // frame.
            EXPECT_EQ(frames[n + i].expired(), !startsWaiting)
                << "the one routine " << i << " started";
            left += startsWaiting;
        }
        // Counts just the waiting routines that were started: 1 for the last case, although it
        // began with five.
        EXPECT_EQ(env.rt.world().routines().count(), left);
        env.rt.step(0.1);
        for (const auto& f : frames) EXPECT_TRUE(f.expired()) << "a frame later";
        EXPECT_EQ(env.rt.world().routines().count(), 0u);
    }
}

// Routines started after others ended, however those ended, are routines of their own: a
// new handle, their own waits, and nothing of an ended routine kept (the operation it held
// goes when it ends). Many at once, as the model loads of a crowd start them.
TEST(Routine, RoutinesStartedAfterOthersEndedAreTheirOwn) {
    enum End { Returned, StoppedWaiting, StoppedRunning, Threw };
    struct Case {
        const char* what;
        End end;
    };
    const std::vector<Case> cases = {
        {"the ended ones returned after their operation", Returned},
        {"they were stopped while waiting for it", StoppedWaiting},
        {"they stopped themselves while running", StoppedRunning},
        {"they ended by an exception", Threw},
    };
    constexpr int kCount = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Env env;
        engine::LogCapture capture;
        auto op = std::make_shared<Operation>();
        // Sized in advance because each routine keeps a reference to its element, which growth of
        // the vector would leave dangling.
        std::vector<RoutineHandle> ended(kCount);
        auto first = [](Env& e, std::shared_ptr<Operation> o, End end,
                        RoutineHandle& self) -> Routine {
            co_await o;
            if (end == StoppedRunning) {
                e.host.stopRoutine(self);
                // The routine that stopped itself suspends here and is not resumed, so its frame
                // and its share of the operation go at this point.
                co_await engine::nextFrame();
            }
            if (end == Threw) throw std::runtime_error("ended");
        };
        for (int i = 0; i < kCount; ++i)
            ended[i] = env.host.startRoutine(first(env, op, c.end, ended[i]));
        env.rt.step(0.1);
        if (c.end == StoppedWaiting) {
            // No step follows, so stopping a waiting routine must release its frame and its
            // operation at once.
            for (const RoutineHandle& h : ended) env.host.stopRoutine(h);
        } else {
            op->done = true;
            env.rt.step(0.1);
        }
        for (const RoutineHandle& h : ended) EXPECT_FALSE(h.running());
        EXPECT_EQ(env.rt.world().routines().count(), 0u);
        // Each routine held a share in its parameter; a count of 1 leaves only the test's own.
        EXPECT_EQ(op.use_count(), 1) << "the ended routines hold their operation no more";

        // Each new one waits for an operation of its own, then for the next frame.
        std::vector<std::shared_ptr<Operation>> ops;
        // Sized in advance, as the routines write through references to the elements. The two
        // vectors beside it may grow, since the shared pointers are passed by value.
        std::vector<int> resumedIn(kCount, -1);
        std::vector<RoutineHandle> started;
        auto second = [](Env& e, std::shared_ptr<Operation> o, int& in) -> Routine {
            co_await o;
            co_await engine::nextFrame();
            in = static_cast<int>(e.rt.time().frameCount());
        };
        for (int i = 0; i < kCount; ++i) {
            ops.push_back(std::make_shared<Operation>());
            started.push_back(env.host.startRoutine(second(env, ops.back(), resumedIn[i])));
        }
        for (int i = 0; i < kCount; ++i) {
            EXPECT_TRUE(started[i].running()) << i;
            // A reused handle would let a stop meant for an ended routine hit a new one, so all
            // pairs are compared.
            for (const RoutineHandle& h : ended) EXPECT_NE(h, started[i]);
        }
        EXPECT_EQ(env.rt.world().routines().count(), static_cast<std::size_t>(kCount));
        for (const RoutineHandle& h : ended) EXPECT_FALSE(h.running());
        env.rt.step(0.1);
        for (int i = 0; i < kCount; i += 2) ops[i]->done = true;
        env.rt.step(0.1);  // the even ones' operations are done: they wait for the next frame
        // Taken after the frame in which the operations were found done. If the first routines
        // returned, frames 1 and 2 went to them, 3 and 4 to the new ones, and next is 5.
        const int next = static_cast<int>(env.rt.time().frameCount()) + 1;
        env.rt.step(0.1);
        for (int i = 0; i < kCount; ++i) {
            // The odd ones still wait for their operations, so their entry keeps its initial -1.
            EXPECT_EQ(resumedIn[i], i % 2 == 0 ? next : -1) << i;
            EXPECT_EQ(started[i].running(), i % 2 != 0) << i;
        }
        EXPECT_EQ(env.rt.world().routines().count(), static_cast<std::size_t>(kCount / 2));
        // The new routines do not throw, so the count comes from the first ones alone: 150 where
        // they threw, otherwise 0.
        EXPECT_EQ(capture.count("routine ended by an exception"),
                  c.end == Threw ? static_cast<std::size_t>(kCount) : 0u);
    }
}

TEST(Routine, ADestroyedBehaviourStartsNothing) {
    Env env;
    engine::LogCapture capture;
    bool ran = false;
    // Destroyed inside a frame, so its memory is still there for the call.
    env.host.onUpdateDo = [&] {
        env.host.onUpdateDo = nullptr;
        env.rt.world().destroyImmediate(&env.host);
        RoutineHandle h = env.host.startRoutine(nextFrameThenSet(ran));
        // The refused start hands back an empty handle, which converts to false.
        EXPECT_FALSE(h);
    };
    env.rt.step(0.1);
    // Had the routine been accepted in frame 1, it would resume in frame 2, so one step alone
    // would prove nothing.
    env.rt.step(0.1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.contains("destroyed behaviour"));
}

}  // namespace
