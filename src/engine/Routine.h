#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class Behaviour;
class Time;

// A resumable routine: a C++20 coroutine returning engine::Routine.
//
//     engine::Routine loadThings(MyBehaviour& self) {
//         co_await engine::nextFrame();           // resumes in the next frame
//         co_await engine::waitSeconds(1.5f);     // after 1.5 s of scaled time
//         co_await engine::endOfFrame();          // at the end of a frame
//         co_await operation;                     // an AsyncOperation (reference or shared_ptr)
//         co_await otherRoutine();                // a nested routine, on the same host
//     }
//     RoutineHandle h = host.startRoutine(loadThings(host));
//
// A started routine runs at once, inside startRoutine, up to its first wait. Routines waiting
// for the next frame, for seconds or for an operation resume in the frame's routine phase
// (after the update phase), in the order in which they were started; a wait begun in a frame
// never resumes in the same frame's routine phase, except for an operation that is done by
// then. Routines waiting for the end of the frame resume in the end-of-frame phase, at the
// earliest in the frame after the one whose end-of-frame phase began the wait. A nested
// routine starts at once as part of its outer routine; the outer one resumes the moment the
// inner one ends, so in the same frame. A routine ends when it returns, when it is stopped,
// or when its host behaviour is destroyed; its coroutine frame is destroyed then. An
// exception leaving a routine ends it and is written to the engine log; an exception leaving
// a nested routine is thrown again from the outer routine's co_await.
//
// An operation awaited by reference must outlive the wait; await a shared_ptr to share its
// ownership with the routine. As with every coroutine, what the routine needs belongs in its
// parameters (copied into its frame): a lambda's captures live in the lambda object, which
// must then outlive the routine.
struct NextFrameWait {};
struct SecondsWait {
    float seconds;
};
struct EndOfFrameWait {};

inline NextFrameWait nextFrame() {
    return {};
}
inline SecondsWait waitSeconds(float seconds) {
    return {seconds};
}
inline EndOfFrameWait endOfFrame() {
    return {};
}

class Routine;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Operation };

struct RoutinePromise;

struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* host = nullptr;
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0.0;          // scaled time at which a seconds wait is over
    std::int64_t waitFrame = 0;  // frame in which the wait began
    const AsyncOperation* operation = nullptr;
    std::shared_ptr<const AsyncOperation> heldOperation;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Records the wait on the task; the scheduler resumes `current` when it is over.
void beginWait(RoutineTask& task, std::coroutine_handle<> current, WaitKind kind,
               float seconds = 0.0f, const AsyncOperation* op = nullptr);

template <WaitKind Kind>
struct SimpleAwaiter {
    RoutineTask* task;
    float seconds;
    const AsyncOperation* operation;
    std::shared_ptr<const AsyncOperation> held;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        if (held) task->heldOperation = std::move(held);
        beginWait(*task, h, Kind, seconds, operation);
    }
    void await_resume() const noexcept {}
};

struct NestedAwaiter;

struct RoutinePromise {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the outer routine of a nested one
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
            RoutinePromise& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.task != nullptr) p.task->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    SimpleAwaiter<WaitKind::NextFrame> await_transform(NextFrameWait) {
        return {task, 0.0f, nullptr, {}};
    }
    SimpleAwaiter<WaitKind::Seconds> await_transform(SecondsWait w) {
        return {task, w.seconds, nullptr, {}};
    }
    SimpleAwaiter<WaitKind::EndOfFrame> await_transform(EndOfFrameWait) {
        return {task, 0.0f, nullptr, {}};
    }
    template <class T>
    requires std::derived_from<T, AsyncOperation> SimpleAwaiter<WaitKind::Operation>
    await_transform(T& op) {
        return {task, 0.0f, &op, {}};
    }
    template <class T>
    requires std::derived_from<T, AsyncOperation> SimpleAwaiter<WaitKind::Operation>
    await_transform(std::shared_ptr<T> op) {
        const AsyncOperation* raw = op.get();
        return {task, 0.0f, raw, std::move(op)};
    }
    NestedAwaiter await_transform(Routine inner);
};

}  // namespace detail

// The coroutine type of routines. Until started (by Behaviour::startRoutine or by awaiting
// it in another routine) it holds a suspended coroutine frame, destroyed with the object.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(h_); }
    // Hands over the coroutine frame (the scheduler takes it when starting).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    friend struct detail::RoutinePromise;
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {

inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

struct NestedAwaiter {
    Routine::Handle inner;
    NestedAwaiter(Routine::Handle h) : inner(h) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : inner(o.inner) { o.inner = {}; }
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
        if (inner) inner.destroy();
    }
    bool await_ready() const noexcept { return !inner; }
    std::coroutine_handle<> await_suspend(Routine::Handle outer) noexcept {
        inner.promise().task = outer.promise().task;
        inner.promise().continuation = outer;
        return inner;
    }
    void await_resume() {
        if (inner && inner.promise().error) std::rethrow_exception(inner.promise().error);
    }
};

inline NestedAwaiter RoutinePromise::await_transform(Routine inner) {
    return NestedAwaiter(inner.release());
}

}  // namespace detail

// Names one started routine. It stays valid to test after the routine (or the runtime) ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // True while the routine has not ended (it lives in the current runtime's world).
    bool running() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint64_t id_ = 0;
};

// The routines of one world. The frame loop calls the two resume phases; Behaviour offers
// start and stop to everyone else.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Behaviour& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Behaviour& host);
    bool running(RoutineHandle handle) const;
    std::size_t count() const;

    void resumeWaiting();     // next frame, seconds, operations
    void resumeEndOfFrame();  // end of frame

    const Time& time() const { return time_; }

private:
    friend void detail::beginWait(detail::RoutineTask&, std::coroutine_handle<>, detail::WaitKind,
                                  float, const AsyncOperation*);
    // Resumes the task at that place of the list.
    void resume(detail::RoutineTask& task, std::size_t index);
    void finish(std::size_t index);
    void compact();
    template <class Due>
    void resumeIf(Due due);

    const Time& time_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
