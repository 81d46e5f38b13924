#include "foundation/EasyThread.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace foundation {
namespace {
struct WorkerCount {
    int created = 0;
};
}  // namespace

int EasyThread::workerId() {
    return engine::Runtime::current().singleton<WorkerCount>().created;
}

EasyThread::EasyThread(std::function<void()> cb, Priority priority)
    : m_CallBack(std::move(cb)), priority_(priority) {
    const int id = ++engine::Runtime::current().singleton<WorkerCount>().created;
    engine::Log::info("ThreadId is {}", id);
}

EasyThread::~EasyThread() {
    if (m_Thread.joinable()) {
        if (worker_.load() == std::this_thread::get_id()) {
            m_Thread.detach();
        } else {
            m_Thread.join();
        }
    }
}

void EasyThread::Start() {
    if (m_Thread.joinable()) return;
    alive_.store(true);
    // Scheduling priorities need privileges on this platform; every worker runs at normal.
    m_Thread = std::thread([this] { Run(); });
}

void EasyThread::Stop() {
    // On the worker itself: return at once (its routine goes on to its end).
    if (worker_.load() == std::this_thread::get_id()) return;
    if (m_Thread.joinable()) m_Thread.join();
}

void EasyThread::Run() {
    worker_.store(std::this_thread::get_id());
    if (m_CallBack) m_CallBack();
    alive_.store(false);
}

}  // namespace foundation
