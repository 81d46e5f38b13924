#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        batch.swap(queue_);
        // Give the queue the spare buffer so steady posting does not allocate every frame.
        queue_.swap(running_);
    }
    std::size_t ran = 0;
    try {
        for (auto& work : batch) {
            ++ran;
            work();
        }
    } catch (...) {
        // Work after the failing item is not lost: it goes back to the front of the queue.
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + ran),
                      std::make_move_iterator(batch.end()));
        throw;
    }
    batch.clear();
    std::lock_guard lock(mutex_);
    if (running_.capacity() < batch.capacity()) running_.swap(batch);
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
