#include "engine/platform/MainThreadQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace tp {

void MainThreadQueue::Post(Task task) { PostAt(-1.0, std::move(task)); }

void MainThreadQueue::PostAt(double gameTime, Task task) {
    if (!task) return;
    const std::lock_guard lock(mutex_);
    incoming_.push_back({gameTime, nextOrder_++, std::move(task)});
}

size_t MainThreadQueue::Drain(double now) {
    {
        const std::lock_guard lock(mutex_);
        for (Entry& e : incoming_) waiting_.push_back(std::move(e));
        incoming_.clear();
    }
    running_.clear();
    auto due = std::stable_partition(waiting_.begin(), waiting_.end(), [now](const Entry& e) { return e.due > now; });
    std::move(due, waiting_.end(), std::back_inserter(running_));
    waiting_.erase(due, waiting_.end());
    std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    for (Entry& e : running_) {
        try {
            e.task();
        } catch (const std::exception& ex) {
            Log::Error("platform: an answer failed on the main thread: ", ex.what());
        } catch (...) {
            Log::Error("platform: an answer failed on the main thread");
        }
    }
    const size_t ran = running_.size();
    running_.clear();
    return ran;
}

size_t MainThreadQueue::Pending() const {
    const std::lock_guard lock(mutex_);
    return incoming_.size() + waiting_.size();
}

void MainThreadQueue::Clear() {
    const std::lock_guard lock(mutex_);
    incoming_.clear();
    waiting_.clear();
}

}  // namespace tp
