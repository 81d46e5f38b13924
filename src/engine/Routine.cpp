#include "engine/Routine.h"

#include <algorithm>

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

}  // namespace

namespace detail {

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
        std::unique_ptr<detail::RoutineTask> task = std::move(tasks_.back());
        tasks_.pop_back();
        if (task && task->root) task->root.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Behaviour& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host.alive()) {
        h.destroy();
        Log::warn("a routine cannot start on a destroyed behaviour");
        return {};
    }
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextRoutineId();
    task->scheduler = this;
    task->host = &host;
    task->root = h;
    task->current = h;
    h.promise().task = task.get();
    detail::RoutineTask& t = *task;
    RoutineHandle handle(t.id);
    tasks_.push_back(std::move(task));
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
    if ((task.finished || task.stopped) && index < tasks_.size() && tasks_[index].get() == &task)
        finish(index);
    if (iterating_ == 0) compact();
}

void RoutineScheduler::finish(std::size_t index) {
    std::unique_ptr<detail::RoutineTask> task = std::move(tasks_[index]);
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
}

void RoutineScheduler::compact() {
    if (!dirty_) return;
    std::erase_if(tasks_, [](const auto& p) { return !p; });
    dirty_ = false;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        detail::RoutineTask* t = tasks_[i].get();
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
        detail::RoutineTask* t = tasks_[i].get();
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
        detail::RoutineTask* t = tasks_[i].get();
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
