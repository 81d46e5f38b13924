#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work to the main thread: any thread posts, the main thread drains, in posting
// order. Work posted while a drain runs waits for the next drain. When an item throws, the
// exception leaves drain() and the items after it stay queued for the next drain.
class MainThreadQueue {
public:
    using Work = std::function<void()>;

    void post(Work work);
    // Runs everything posted before this call; returns how many ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
    std::vector<Work> running_;
};

}  // namespace engine
