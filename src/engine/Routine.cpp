#include "engine/Routine.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Ids are unique for the whole process, so a handle from an ended runtime names nothing.
std::uint64_t nextRoutineId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Scaled time is a sum of frame times; allow for the rounding of that sum.
constexpr double kTimeTolerance = 1e-6;

// Records a block holds.
constexpr std::size_t kTaskBlock = 64;

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ROUTINE_FRAMES_KEPT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ROUTINE_FRAMES_KEPT 0
#endif
#endif
#ifndef ENGINE_ROUTINE_FRAMES_KEPT
#define ENGINE_ROUTINE_FRAMES_KEPT 1
#endif

// The frames of ended routines this thread keeps, by size rounded up to a grain; larger ones
// go back to the heap at once, and so does a frame whose shelf is full. (Not under the
// address checker, which would no longer see a frame used after its routine ended.) The
// shelf itself needs no tearing down, so a frame given back after the thread's own objects
// went (by an object that outlives them) finds it closed and goes to the heap.
struct FrameShelf {
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 16;
    static constexpr std::size_t kKept = 1024;
    struct Free {
        Free* next;
    };

    Free* heads[kClasses];
    std::size_t counts[kClasses];
    bool closed;

    static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    void* take(std::size_t size) {
        const std::size_t c = classOf(size);
        if (!ENGINE_ROUTINE_FRAMES_KEPT || c >= kClasses || closed) return ::operator new(size);
        if (Free* f = heads[c]) {
            heads[c] = f->next;
            --counts[c];
            return f;
        }
        return ::operator new(c * kGrain);
    }
    void give(void* frame, std::size_t size) noexcept {
        const std::size_t c = classOf(size);
        if (!ENGINE_ROUTINE_FRAMES_KEPT || c >= kClasses || closed || counts[c] >= kKept) {
            ::operator delete(frame);
            return;
        }
        heads[c] = new (frame) Free{heads[c]};
        ++counts[c];
    }
    void close() noexcept {
        closed = true;
        for (Free*& head : heads) {
            while (head != nullptr) {
                Free* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local constinit FrameShelf t_frameShelf{};

// Closes the thread's shelf when the thread's objects go.
struct FrameShelfCloser {
    FrameShelfCloser() = default;
    FrameShelfCloser(const FrameShelfCloser&) = delete;
    FrameShelfCloser& operator=(const FrameShelfCloser&) = delete;
    ~FrameShelfCloser() { t_frameShelf.close(); }
};

FrameShelf& frameShelf() {
    thread_local FrameShelfCloser closer;
    return t_frameShelf;
}

}  // namespace

namespace detail {

void* RoutinePromise::operator new(std::size_t size) {
    return frameShelf().take(size);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    frameShelf().give(frame, size);
}

void beginWait(RoutineTask& task, std::coroutine_handle<> current, WaitKind kind, float seconds,
               const AsyncOperation* op) {
    const Time& time = task.scheduler->time();
    task.current = current;
    task.wait = kind;
    task.waitFrame = time.frameCount();
    task.until = time.time() + static_cast<double>(seconds);
    task.operation = op;
    if (kind != WaitKind::Operation) task.heldOperation.reset();
}

}  // namespace detail

bool RoutineHandle::running() const {
    if (id_ == 0) return false;
    Runtime* rt = Runtime::tryCurrent();
    return rt != nullptr && rt->world().routines().running(*this);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed one at a time, each taken out of the list first, so that a
    // destructor running inside a frame sees a consistent scheduler.
    while (!tasks_.empty()) {
        detail::RoutineTask* task = tasks_.back();
        tasks_.pop_back();
        if (task == nullptr) continue;
        if (task->root) task->root.destroy();
        task->heldOperation.reset();
    }
}

detail::RoutineTask* RoutineScheduler::takeTask() {
    if (spareTasks_.empty()) {
        auto block = std::make_unique<detail::RoutineTask[]>(kTaskBlock);
        // Taken from the back: the block's first record first.
        for (std::size_t i = kTaskBlock; i-- > 0;) spareTasks_.push_back(&block[i]);
        taskBlocks_.push_back(std::move(block));
    }
    detail::RoutineTask* task = spareTasks_.back();
    spareTasks_.pop_back();
    return task;
}

RoutineHandle RoutineScheduler::start(Behaviour& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host.alive()) {
        h.destroy();
        Log::warn("a routine cannot start on a destroyed behaviour");
        return {};
    }
    detail::RoutineTask* task = takeTask();
    task->id = nextRoutineId();
    task->scheduler = this;
    task->host = &host;
    task->root = h;
    task->current = h;
    h.promise().task = task;
    detail::RoutineTask& t = *task;
    RoutineHandle handle(t.id);
    tasks_.push_back(task);
    resume(t, tasks_.size() - 1);
    return handle;
}

void RoutineScheduler::resume(detail::RoutineTask& task, std::size_t index) {
    task.wait = detail::WaitKind::None;
    task.running = true;
    ++iterating_;
    task.current.resume();
    --iterating_;
    task.running = false;
    // The list is closed up only once no resume runs, so the task is still at its place;
    // routines started meanwhile went to the end. A routine stopped while it ran has been
    // taken out of the list already.
    if ((task.finished || task.stopped) && index < tasks_.size() && tasks_[index] == &task)
        finish(index);
    if (iterating_ == 0) compact();
}

void RoutineScheduler::finish(std::size_t index) {
    detail::RoutineTask* task = tasks_[index];
    tasks_[index] = nullptr;
    dirty_ = true;
    if (task->finished && task->root.promise().error) {
        try {
            std::rethrow_exception(task->root.promise().error);
        } catch (...) {
            Log::exception("routine ended by an exception");
        }
    }
    if (task->root) task->root.destroy();
    if (iterating_ == 0) compact();
    // The record ends as it would have gone: what it held goes with it.
    *task = detail::RoutineTask{};
    spareTasks_.push_back(task);
}

void RoutineScheduler::compact() {
    if (!dirty_) return;
    std::erase_if(tasks_, [](const detail::RoutineTask* p) { return p == nullptr; });
    dirty_ = false;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        detail::RoutineTask* t = tasks_[i];
        if (t == nullptr || t->id != handle.id()) continue;
        if (t->running) {
            t->stopped = true;  // its frame goes when it suspends
        } else {
            finish(i);
        }
        return;
    }
}

void RoutineScheduler::stopAll(const Behaviour& host) {
    ++iterating_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        detail::RoutineTask* t = tasks_[i];
        if (t == nullptr || t->host != &host) continue;
        if (t->running) {
            t->stopped = true;
        } else {
            finish(i);
        }
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t && t->id == handle.id()) return !t->finished && !t->stopped;
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (t && !t->finished && !t->stopped) ++n;
    return n;
}

template <class Due>
void RoutineScheduler::resumeIf(Due due) {
    ++iterating_;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineTask* t = tasks_[i];
        if (t == nullptr || t->running || t->finished || t->stopped) continue;
        if (due(*t)) resume(*t, i);
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

void RoutineScheduler::resumeWaiting() {
    const std::int64_t frame = time_.frameCount();
    const double now = time_.time();
    resumeIf([&](const detail::RoutineTask& t) {
        switch (t.wait) {
            case detail::WaitKind::NextFrame:
                return t.waitFrame < frame;
            case detail::WaitKind::Seconds:
                return t.waitFrame < frame && now + kTimeTolerance >= t.until;
            case detail::WaitKind::Operation:
                return t.operation == nullptr || t.operation->isDone();
            default:
                return false;
        }
    });
}

void RoutineScheduler::resumeEndOfFrame() {
    resumeIf([](const detail::RoutineTask& t) { return t.wait == detail::WaitKind::EndOfFrame; });
}

}  // namespace engine
