/*
 * Carries tasks from the threads that post them to the one that calls Drain. A task passes from
 * incoming_ to waiting_, and once its time has come to running_, where it is called.
 */
#include "engine/platform/MainThreadQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace tp {

// A due time of -1 is reached at any game time from zero up, and sorts ahead of tasks timed at
// zero or later.
void MainThreadQueue::Post(Task task) { PostAt(-1.0, std::move(task)); }

void MainThreadQueue::PostAt(double gameTime, Task task) {
    if (!task) return;
    const std::lock_guard lock(mutex_);
    incoming_.push_back({gameTime, nextOrder_++, std::move(task)});
}

size_t MainThreadQueue::Drain(double now) {
    {
        // Released before any task runs, so a task may Post without deadlock; what it posts waits
        // for the next Drain.
        const std::lock_guard lock(mutex_);
        for (Entry& e : incoming_) waiting_.push_back(std::move(e));
        incoming_.clear();
    }
    // Due tasks move to the running list, the rest close up in order; no scratch buffer is made.
    running_.clear();
    size_t kept = 0;
    // With now = 2 and due times 5, 1, 7, the 1 moves out, 7 shifts to index 1 and kept ends at 2.
    for (size_t i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].due <= now) running_.push_back(std::move(waiting_[i]));
        else if (kept++ != i) waiting_[kept - 1] = std::move(waiting_[i]);
    }
    waiting_.resize(kept);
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
