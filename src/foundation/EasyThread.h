#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace foundation {

// One worker thread that runs one routine. Construction, Start and the worker count belong
// to the main thread.
class EasyThread {
public:
    enum class Priority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

    EasyThread(std::function<void()> cb, Priority priority = Priority::Normal);
    ~EasyThread();
    EasyThread(const EasyThread&) = delete;
    EasyThread& operator=(const EasyThread&) = delete;

    void Start();
    // Waits until the routine has returned; called on the worker itself it returns at once.
    void Stop();
    bool IsAlive() const { return alive_.load(); }

    // Workers created so far in the run.
    static int workerId();

private:
    void Run();

    std::function<void()> m_CallBack;
    Priority priority_;
    std::thread m_Thread;
    std::atomic<bool> alive_{false};
    // The worker's id once its routine runs (the thread object belongs to the main thread).
    std::atomic<std::thread::id> worker_{};
};

}  // namespace foundation
